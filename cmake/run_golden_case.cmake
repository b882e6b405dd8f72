# Runs one golden case (see Golden.cmake). Called as
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DACTUAL=... -DEXIT_CODE=... -P run_golden_case.cmake
# On a mismatch it prints a unified diff of the two outputs decoded from GBK,
# so that the Chinese texts are readable on a UTF-8 console.

foreach(variable PROGRAM EXPECTED ACTUAL EXIT_CODE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_golden_case: ${variable} is not set")
  endif()
endforeach()

get_filename_component(actual_dir "${ACTUAL}" DIRECTORY)
file(MAKE_DIRECTORY "${actual_dir}")
if(INPUT)
  set(input_file "${INPUT}")
else()
  set(input_file /dev/null)
endif()

execute_process(COMMAND "${PROGRAM}"
                INPUT_FILE "${input_file}"
                OUTPUT_FILE "${ACTUAL}"
                ERROR_VARIABLE error_output
                RESULT_VARIABLE status
                TIMEOUT 100)

set(failures "")
if(NOT status STREQUAL EXIT_CODE)
  string(APPEND failures "exit status: ${status}, expected ${EXIT_CODE}\n")
endif()
if(NOT error_output STREQUAL "")
  string(APPEND failures "standard error was not empty:\n${error_output}\n")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${ACTUAL}"
                RESULT_VARIABLE different)
if(different)
  # Decode both sides for the reader; -c drops bytes that are not GBK, so a
  # broken text still shows as a difference rather than hiding the diff.
  foreach(side expected actual)
    if(side STREQUAL "expected")
      set(source "${EXPECTED}")
    else()
      set(source "${ACTUAL}")
    endif()
    execute_process(COMMAND iconv -c -f GBK -t UTF-8 "${source}"
                    OUTPUT_FILE "${ACTUAL}.${side}.utf8" RESULT_VARIABLE ignored)
  endforeach()
  execute_process(COMMAND diff -u --label expected --label actual
                          "${ACTUAL}.expected.utf8" "${ACTUAL}.actual.utf8"
                  OUTPUT_VARIABLE readable_diff RESULT_VARIABLE ignored)
  string(APPEND failures "standard output differs from ${EXPECTED}:\n${readable_diff}")
endif()

if(NOT failures STREQUAL "")
  # A plain message is written as it stands; FATAL_ERROR would re-wrap the diff.
  message("${PROGRAM}\n${failures}")
  message(FATAL_ERROR "golden case failed")
endif()
