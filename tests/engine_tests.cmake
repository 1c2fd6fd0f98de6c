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
