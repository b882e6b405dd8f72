# Runs one golden case (see Golden.cmake). Called as
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DACTUAL=... -DEXIT_CODE=...
#         [-DEMULATOR="qemu-aarch64 -L ..."] [-DNAN_SIGN_FREE=ON] [-DTEXT_ENCODING=UTF-8]
#         [-DLINE_END=CRLF] -P run_golden_case.cmake
# EMULATOR, when set, is the command line the program runs under; with
# NAN_SIGN_FREE a "-nan" and a "nan" in the same place count as equal.
# The expected files hold GBK texts with line feeds; for a build whose texts
# are UTF-8 (TEXT_ENCODING=UTF-8), or whose platform ends lines with CRLF
# (LINE_END=CRLF), the expected bytes are converted before comparing.
# On a mismatch it prints a unified diff of the two outputs decoded to UTF-8,
# so that the Chinese texts are readable on a UTF-8 console.

cmake_minimum_required(VERSION 3.25)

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
  if(CMAKE_HOST_WIN32)
    set(input_file NUL)
  endif()
endif()

separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} "${PROGRAM}"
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

set(output_encoding GBK)
if(TEXT_ENCODING STREQUAL "UTF-8")
  set(output_encoding UTF-8)
  execute_process(COMMAND iconv -f GBK -t UTF-8 "${EXPECTED}"
                  OUTPUT_FILE "${ACTUAL}.expected" RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "${EXPECTED} is not GBK text")
  endif()
  set(EXPECTED "${ACTUAL}.expected")
endif()

if(LINE_END STREQUAL "CRLF")
  file(READ "${EXPECTED}" expected_text)
  string(REPLACE "\n" "\r\n" expected_text "${expected_text}")
  file(WRITE "${ACTUAL}.expected-crlf" "${expected_text}")
  set(EXPECTED "${ACTUAL}.expected-crlf")
elseif(NOT LINE_END STREQUAL "LF" AND DEFINED LINE_END)
  message(FATAL_ERROR "run_golden_case: LINE_END is LF or CRLF, not '${LINE_END}'")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${ACTUAL}"
                RESULT_VARIABLE different)
if(different AND NAN_SIGN_FREE)
  # A '-' is never the second byte of a GBK character, so "-nan" is text.
  file(READ "${EXPECTED}" expected_text)
  file(READ "${ACTUAL}" actual_text)
  string(REPLACE "-nan" "nan" expected_text "${expected_text}")
  string(REPLACE "-nan" "nan" actual_text "${actual_text}")
  if(expected_text STREQUAL actual_text)
    set(different 0)
  endif()
endif()
if(different)
  # Decode both sides for the reader; -c drops bytes that are not text of the
  # encoding, so a broken text still shows as a difference, not a failed diff.
  foreach(side expected actual)
    if(side STREQUAL "expected")
      set(source "${EXPECTED}")
    else()
      set(source "${ACTUAL}")
    endif()
    execute_process(COMMAND iconv -c -f ${output_encoding} -t UTF-8 "${source}"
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
