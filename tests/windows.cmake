# The Windows build's tests: the engine's and the form's tests, cross-built
# with GoogleTest from Debian's source package and run under Wine, and checks
# of the program itself.

# GoogleTest without Google Mock and without install rules, built only as far
# as the tests need it. SYSTEM: its headers are not held to our warnings.
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)

# One Wine session (prefix, home, Xvfb display, wineserver) for the whole
# ctest run: made before the first test that needs it, removed after the last.
set(wine_session ${CMAKE_CURRENT_BINARY_DIR}/wine-session)
add_test(NAME wine_session_start
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/session start ${wine_session})
add_test(NAME wine_session_stop
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/session stop ${wine_session})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)

# The test programs run through Wine: add_test(COMMAND target) goes through it.
# One ctest test per program, not per GoogleTest case: listing the cases would
# take a Wine boot of its own before the session exists.
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/run ${wine_session})
function(add_wine_test name)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS wine)
endfunction()

include(engine_tests.cmake)
add_wine_test(core_tests)
add_wine_test(form_tests)

# The window, in-process: clicks, keys and texts through its real controls.
add_subdirectory(windows)
# The program as its users meet it: real input through Wine's X11 windows.
add_subdirectory(windows_e2e)

# What Windows users are given (windows/installer/): an x86-64 GUI program
# needing only Windows' own DLLs, the zip, and the installer's round trip.
set(shipped_program ${PROJECT_BINARY_DIR}/yomisuke.exe)
set(package ${PROJECT_BINARY_DIR}/yomisuke-${PROJECT_VERSION}-windows-x64)
add_test(NAME windows_executable
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_executable_test.sh
          ${CMAKE_OBJDUMP} ${shipped_program})
add_test(NAME windows_zip
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh
          ${package}.zip ${shipped_program} ${PROJECT_VERSION})
add_test(NAME windows_installer
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/installer_test.sh
          ${wine_session} ${package}-setup.exe ${shipped_program} ${PROJECT_VERSION})
# Alone in the prefix: it checks that nothing else changed there.
set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED wine
                     LABELS "wine;end-to-end" RUN_SERIAL TRUE)

# The packages again from a copy of the sources elsewhere, compared byte for
# byte with this build's (about a minute: the program is compiled again).
add_test(NAME windows_reproducible
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_reproducible_test.sh
          ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${SOURCE_DATE_EPOCH})
set_tests_properties(windows_reproducible PROPERTIES TIMEOUT 1200)
