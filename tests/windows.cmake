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
# A Windows of the program's own architecture: the x86 build's tests run on a
# 32-bit Windows, the x64 build's on a 64-bit one.
add_test(NAME wine_session_start
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/session start ${wine_session}
          ${YOMISUKE_WINDOWS_ARCH})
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

# What Windows users are given (windows/installer/): a GUI program of its
# architecture needing only Windows' own DLLs, the zip, and the installer's
# round trip.
set(shipped_program ${PROJECT_BINARY_DIR}/yomisuke.exe)
set(package_stem ${PROJECT_BINARY_DIR}/yomisuke-${PROJECT_VERSION}-windows)
set(package ${package_stem}-${YOMISUKE_WINDOWS_ARCH})
add_test(NAME windows_executable
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_executable_test.sh
          ${CMAKE_OBJDUMP} ${YOMISUKE_WINDOWS_ARCH} ${shipped_program} ${package}-setup.exe)
add_test(NAME windows_zip
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh
          ${package}.zip ${shipped_program} ${PROJECT_VERSION})
add_test(NAME windows_installer
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/installer_test.sh
          ${wine_session} ${package}-setup.exe ${shipped_program} ${PROJECT_VERSION})
# Alone in the prefix: it checks that nothing else changed there.
set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED wine
                     LABELS "wine;end-to-end" RUN_SERIAL TRUE)

# A DLL named as one of Windows' own, planted beside the program, the
# installer and the uninstaller (a downloads folder), is never loaded.
add_library(planted_dll MODULE windows/planted_dll.cpp)
# Its exports undecorated on x86 too, as Windows' own DLLs name theirs.
target_link_options(planted_dll PRIVATE LINKER:--kill-at)
set_target_properties(planted_dll PROPERTIES PREFIX "")
add_executable(imports_dwmapi windows/imports_dwmapi.cpp)
target_link_libraries(imports_dwmapi PRIVATE dwmapi)
add_test(NAME windows_planted_dlls
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/planted_dlls_test.sh
          ${wine_session} ${CMAKE_OBJDUMP} $<TARGET_FILE:planted_dll>
          $<TARGET_FILE:imports_dwmapi> ${shipped_program} ${package}-setup.exe
          ${PROJECT_VERSION})
# It installs and uninstalls in the session's prefix, as the installer's test does.
set_tests_properties(windows_planted_dlls PROPERTIES FIXTURES_REQUIRED wine
                     LABELS "wine;end-to-end" RUN_SERIAL TRUE)

# The x86 program on a 64-bit Windows, and each installer over the other's
# install there: the x64 packages are the windows-x64 preset's (make test
# builds that first), in a 64-bit session of the test's own.
if(YOMISUKE_WINDOWS_ARCH STREQUAL x86 AND YOMISUKE_OTHER_WINDOWS_BUILD)
  set(x64_package ${YOMISUKE_OTHER_WINDOWS_BUILD}/yomisuke-${PROJECT_VERSION}-windows-x64)
  add_test(NAME windows_installers_one_over_the_other
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_e2e/in_own_session
            ${CMAKE_CURRENT_SOURCE_DIR}/wine/session ${CMAKE_CURRENT_BINARY_DIR}/session-mixed x64
            bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/mixed_install_test.sh @SESSION@
            ${x64_package}-setup.exe ${YOMISUKE_OTHER_WINDOWS_BUILD}/yomisuke.exe
            ${package}-setup.exe ${shipped_program} ${PROJECT_VERSION})
  set_tests_properties(windows_installers_one_over_the_other PROPERTIES
                       LABELS "wine;end-to-end" SKIP_RETURN_CODE 77)
endif()

# The packages again from a copy of the sources elsewhere, compared byte for
# byte with this build's (about a minute: the program is compiled again).
add_test(NAME windows_reproducible
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_reproducible_test.sh
          ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${SOURCE_DATE_EPOCH} ${YOMISUKE_WINDOWS_ARCH})
set_tests_properties(windows_reproducible PROPERTIES TIMEOUT 1200)
