cmake_minimum_required(VERSION 3.25)  # new policies: no @VAR@ expansion in quoted text
# Runs the built converter as a user would and checks its status, standard output and
# standard error:
#   cmake -DCLI=... [-DEMULATOR=...] [-DFORMAT=...] [-DBEFORE=<arguments>] -DREPORT=...
#         -DSTATUS=... -DOUT=<file or empty> -DERR=<text> -P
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
# Standard output goes to a file of its own, compared byte for byte: a binary format has NUL
# bytes, which no CMake string holds.
string(SHA1 run "${CLI};${FORMAT};${BEFORE};${REPORT};${COPY_AS}")
set(out_file "${CMAKE_CURRENT_BINARY_DIR}/cli-binary-${run}.out")
execute_process(COMMAND ${EMULATOR} "${CLI}" ${format_option} ${BEFORE} "${REPORT}"
                OUTPUT_FILE "${out_file}"
                ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; stderr: ${err}")
endif()
file(SIZE "${out_file}" out_size)
if(OUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${out_file}" "${OUT}"
                  RESULT_VARIABLE differs)
else()
  set(differs ${out_size})
endif()
if(differs)
  file(READ "${out_file}" out LIMIT 2000)
  message(FATAL_ERROR "standard output differs from '${OUT}':\n${out}")
endif()
file(REMOVE "${out_file}")
if(NOT err STREQUAL ERR)
  message(FATAL_ERROR "standard error was '${err}', expected '${ERR}'")
endif()
