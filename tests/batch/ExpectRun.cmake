# Runs PROGRAM with the ;-separated ARGS and checks its exit code, its standard output against
# OUT_REGEX and its standard error against ERR_REGEX (each optional). Exact output (the
# calculator's padding) is matched by the regular expressions.
execute_process(COMMAND ${PROGRAM} ${ARGS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED OUT_REGEX AND NOT out MATCHES "${OUT_REGEX}")
  message(FATAL_ERROR "stdout does not match ${OUT_REGEX}:\n${out}")
endif()
if(DEFINED ERR_REGEX AND NOT err MATCHES "${ERR_REGEX}")
  message(FATAL_ERROR "stderr does not match ${ERR_REGEX}:\n${err}")
endif()
if(DEFINED OUT_LINES)
  string(REGEX MATCHALL "\n" newlines "${out}")
  list(LENGTH newlines count)
  if(NOT count EQUAL OUT_LINES)
    message(FATAL_ERROR "${count} lines, expected ${OUT_LINES}:\n${out}")
  endif()
endif()
