# Runs the built converter as a user would and checks its status, standard output and
# standard error:
#   cmake -DCLI=... [-DFORMAT=...] -DREPORT=... -DSTATUS=... -DOUT=<file or empty> -DERR=<text> -P
set(format_option "")
if(FORMAT)
  set(format_option --format ${FORMAT})
endif()
execute_process(COMMAND "${CLI}" ${format_option} "${REPORT}" OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; stderr: ${err}")
endif()
set(expected_out "")
if(OUT)
  file(READ "${OUT}" expected_out)
endif()
if(NOT out STREQUAL expected_out)
  message(FATAL_ERROR "standard output differs from '${OUT}':\n${out}")
endif()
if(NOT err STREQUAL ERR)
  message(FATAL_ERROR "standard error was '${err}', expected '${ERR}'")
endif()
