cmake_minimum_required(VERSION 3.25)  # new policies: no @VAR@ expansion in quoted text
# Runs the built converter as a user would and checks its status, standard output and
# standard error:
#   cmake -DCLI=... [-DEMULATOR=...] [-DFORMAT=...] -DREPORT=... -DSTATUS=...
#         -DOUT=<file or empty> -DERR=<text> -P
# EMULATOR runs a CLI built for another system (wine for Windows). With -DCOPY_AS=<path> the
# report is copied to that path (below the current folder) first, and "@REPORT@" in ERR stands
# for the copy's path.
if(COPY_AS)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/${COPY_AS}")
  get_filename_component(folder "${copy}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${REPORT}" "${copy}")
  set(REPORT "${copy}")
  string(REPLACE "@REPORT@" "${copy}" ERR "${ERR}")
endif()
set(format_option "")
if(FORMAT)
  set(format_option --format ${FORMAT})
endif()
execute_process(COMMAND ${EMULATOR} "${CLI}" ${format_option} "${REPORT}" OUTPUT_VARIABLE out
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
