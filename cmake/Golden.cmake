# Golden cases: a program run on a fixed standard input, its standard output
# compared byte for byte with a file of expected bytes, its exit status and
# its silence on standard error checked.
#
#   add_golden_case(<case> PROGRAM <target> [EXIT_CODE <status>])
#
# The expected output is golden/<case>.out beside the calling CMakeLists.txt;
# golden/<case>.in, when it exists, is the standard input (otherwise the
# program reads an empty input). The status is what the shell sees: 255 for a
# program whose main returns -1.

#
# In a cross build the program runs under CMAKE_CROSSCOMPILING_EMULATOR
# (qemu-user, wine). The expected files hold the bytes with line feeds; on
# Windows the text-mode standard output writes each as a carriage return and
# a line feed, so there the expected bytes are compared with CRLF line ends
# (and elsewhere a carriage return is a difference like any other).
# The one other difference allowed is the text of a not-a-number where the
# platform's library writes it otherwise: x86 makes the default NaN with its
# sign bit set ("-nan"), ARM with it clear ("nan"), and MinGW's printf writes
# "nan" for either sign; there the two texts count as equal.

set(SUITE_GOLDEN_RUNNER "${CMAKE_CURRENT_LIST_DIR}/run_golden_case.cmake")

string(JOIN " " SUITE_GOLDEN_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64|arm.*)$" OR WIN32)
  set(SUITE_GOLDEN_NAN_SIGN_FREE ON)
else()
  set(SUITE_GOLDEN_NAN_SIGN_FREE OFF)
endif()
if(WIN32)
  set(SUITE_GOLDEN_LINE_END CRLF)
else()
  set(SUITE_GOLDEN_LINE_END LF)
endif()

function(add_golden_case case_name)
  cmake_parse_arguments(PARSE_ARGV 1 GOLDEN "" "PROGRAM;EXIT_CODE" "")
  if(NOT GOLDEN_PROGRAM)
    message(FATAL_ERROR "add_golden_case(${case_name}): PROGRAM is required")
  endif()
  if(NOT DEFINED GOLDEN_EXIT_CODE)
    set(GOLDEN_EXIT_CODE 0)
  endif()
  set(expected "${CMAKE_CURRENT_SOURCE_DIR}/golden/${case_name}.out")
  set(input "${CMAKE_CURRENT_SOURCE_DIR}/golden/${case_name}.in")
  if(NOT EXISTS "${expected}")
    message(FATAL_ERROR "add_golden_case(${case_name}): ${expected} is missing")
  endif()
  if(NOT EXISTS "${input}")
    set(input "")
  endif()
  add_test(NAME golden.${case_name}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:${GOLDEN_PROGRAM}>
                   -DINPUT=${input}
                   -DEXPECTED=${expected}
                   -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/golden/${case_name}.actual
                   -DEXIT_CODE=${GOLDEN_EXIT_CODE}
                   "-DEMULATOR=${SUITE_GOLDEN_EMULATOR}"
                   -DNAN_SIGN_FREE=${SUITE_GOLDEN_NAN_SIGN_FREE}
                   -DLINE_END=${SUITE_GOLDEN_LINE_END}
                   -DTEXT_ENCODING=${SUITE_TEXT_ENCODING}
                   -P ${SUITE_GOLDEN_RUNNER})
  set_tests_properties(golden.${case_name} PROPERTIES TIMEOUT 120 LABELS golden)
endfunction()
