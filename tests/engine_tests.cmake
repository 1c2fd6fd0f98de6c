# The engine's and the form's tests: the same programs in the Linux and the
# Windows build, each registered as its build runs them.

# Random event storms, run against the engine and against the window.
add_library(storm STATIC storm.cpp)
target_link_libraries(storm PUBLIC draw history)

add_executable(core_tests
  board_test.cpp
  random_source_test.cpp
  tick_test.cpp
  stop_test.cpp
  stop_equivalence_test.cpp
  history_test.cpp
  storm_core_test.cpp
)
target_link_libraries(core_tests PRIVATE draw history storm GTest::gtest_main)

# The form's design and the maximum field's rules, which both windows build on.
add_executable(form_tests form_test.cpp)
target_link_libraries(form_tests PRIVATE form GTest::gtest_main)
target_sources(form_tests PRIVATE form_design_golden_test.cpp)

# Mistakes in naming a component that the compiler must refuse, each for its
# own reason, beside the same uses made rightly, which it must take.
set(component_ids_source ${CMAKE_CURRENT_SOURCE_DIR}/compile_checks/component_ids.cpp)
add_test(NAME component_ids_compile_rightly
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}
          ${component_ids_source})
set(component_id_mistakes
  "1|componentOfAnotherKind"
  "2|componentOfAnotherKind"
  "3|Label31"
  "4|not a constant expression|not usable in a constant expression")
foreach(mistake IN LISTS component_id_mistakes)
  string(REPLACE "|" ";" parts "${mistake}")
  list(POP_FRONT parts case)
  list(JOIN parts "|" expected)
  add_test(NAME component_ids_refuse_${case}
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DCASE=${case}
            -DSOURCE=${component_ids_source} -DINCLUDE=${PROJECT_SOURCE_DIR}
            -DEXPECTED=${expected} -P ${CMAKE_CURRENT_SOURCE_DIR}/compile_checks/refused_for.cmake)
endforeach()
