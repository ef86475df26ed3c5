cmake_minimum_required(VERSION 3.25)  # new policies: no @VAR@ expansion in quoted text
# Runs the built converter as a user would and checks its status, standard output and
# standard error:
#   cmake -DCLI=... [-DEMULATOR=...] [-DFORMAT=...] [-DBEFORE=<arguments>] -DREPORT=...
#         -DSTATUS=... -DOUT=<file or empty> -DERR=<text> -P
# EMULATOR runs a CLI built for another system (wine for Windows). With -DCOPY_AS=<path> the
# report is copied to that path (below a scratch folder) first, and "@REPORT@" in ERR stands
# for the copy's path. Everything the check writes is in its scratch folder, removed at the end
# whatever the outcome.
string(SHA1 run "${CLI};${FORMAT};${BEFORE};${REPORT};${COPY_AS}")
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/cli-binary-${run}")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")

if(COPY_AS)
  set(copy "${scratch}/${COPY_AS}")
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
# Standard output goes to a file, compared byte for byte: a binary format has NUL bytes, which
# no CMake string holds.
set(out_file "${scratch}/standard-output")
execute_process(COMMAND ${EMULATOR} "${CLI}" ${format_option} ${BEFORE} "${REPORT}"
                OUTPUT_FILE "${out_file}"
                ERROR_VARIABLE err RESULT_VARIABLE status
                WORKING_DIRECTORY "${scratch}")

set(failure "")
if(NOT status EQUAL STATUS)
  set(failure "exit status ${status}, expected ${STATUS}; stderr: ${err}")
else()
  file(SIZE "${out_file}" out_size)
  if(OUT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${out_file}" "${OUT}"
                    RESULT_VARIABLE differs)
  else()
    set(differs ${out_size})
  endif()
  if(differs)
    file(READ "${out_file}" out LIMIT 2000)
    set(failure "standard output differs from '${OUT}':\n${out}")
  elseif(NOT err STREQUAL ERR)
    set(failure "standard error was '${err}', expected '${ERR}'")
  endif()
endif()
file(REMOVE_RECURSE "${scratch}")
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
