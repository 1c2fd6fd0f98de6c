# Compiles SOURCE with -DCASE=CASE and passes when the compiler refuses it with
# a message that matches EXPECTED.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DCASE=${CASE} -I${INCLUDE} ${SOURCE}
  RESULT_VARIABLE result ERROR_VARIABLE messages OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "case ${CASE} compiled")
endif()
if(NOT messages MATCHES "${EXPECTED}")
  message(FATAL_ERROR "case ${CASE} refused for another reason:\n${messages}")
endif()
