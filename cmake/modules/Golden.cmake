# Golden cases: each program run on a fixed standard input, its standard
# output compared byte for byte with a file of expected bytes, its exit status
# and its silence on standard error checked, by the golden harness
# python/suitetools/golden_cases.py (which says where the cases and their files are).
#
# The harness is told what the target's programs write: in a cross build they
# run under CMAKE_CROSSCOMPILING_EMULATOR (qemu-user, wine); on Windows the
# text-mode standard output ends lines with CRLF; x86 makes the default NaN
# with its sign bit set ("-nan"), ARM with it clear ("nan"), and MinGW's printf
# writes "nan" for either sign, so there the two texts count as equal; and the
# build's text encoding.
#
# SUITE_GOLDEN_COMMAND is the harness's command line for this build, less
# --programs and --case; it is also written into <build>/GoldenHarness.cmake,
# which the install and package checks include. SUITE_BUILD_OPTIONS are the
# options the tests of tests/ share with it (encoding, emulator, line end,
# NaN rule). Nothing of this when BUILD_TESTING is off.

string(JOIN " " SUITE_GOLDEN_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
# The line end the target's programs write.
if(WIN32)
  set(SUITE_LINE_END CRLF)
else()
  set(SUITE_LINE_END LF)
endif()

# The suite's Python package, for the tests and the book's scripts.
set(SUITE_PYTHON_PATH "${PROJECT_SOURCE_DIR}/python")

if(BUILD_TESTING)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # A version manager's shim (pyenv's python3 is a shell script) looks for
  # the interpreter again on every start: a tenth of a second, six times the
  # interpreter's own start, for each of the tests. The tests, and the book
  # and web folders' find_package below, take the interpreter it stands for.
  execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import sys; print(sys.executable)"
                  OUTPUT_VARIABLE suite_python_itself OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE suite_python_failed ERROR_QUIET)
  if(suite_python_failed EQUAL 0 AND IS_ABSOLUTE "${suite_python_itself}" AND EXISTS "${suite_python_itself}"
     AND NOT suite_python_itself STREQUAL Python3_EXECUTABLE)
    file(READ "${Python3_EXECUTABLE}" suite_python_head LIMIT 2)
    if(suite_python_head MATCHES "^#!")
      message(STATUS "Python for the tests: ${suite_python_itself} (behind the script ${Python3_EXECUTABLE})")
      set(Python3_EXECUTABLE "${suite_python_itself}")
    endif()
  endif()
  string(TOLOWER "${SUITE_TEXT_ENCODING}" _suite_encoding)
  string(TOLOWER "${SUITE_LINE_END}" _suite_line_end)
  set(SUITE_BUILD_OPTIONS --encoding ${_suite_encoding} --line-end ${_suite_line_end})
  if(SUITE_GOLDEN_EMULATOR)
    list(APPEND SUITE_BUILD_OPTIONS "--emulator=${SUITE_GOLDEN_EMULATOR}")
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64|arm.*)$" OR WIN32)
    list(APPEND SUITE_BUILD_OPTIONS --nan-sign-free)
  endif()
  set(SUITE_GOLDEN_COMMAND "${Python3_EXECUTABLE}" -m suitetools.golden_cases ${SUITE_BUILD_OPTIONS})
  if(CMAKE_EXECUTABLE_SUFFIX)
    list(APPEND SUITE_GOLDEN_COMMAND --suffix "${CMAKE_EXECUTABLE_SUFFIX}")
  endif()

  # A hostile-input test (tests/hostile_input.py, lab/tests/problem_fuzz.py)
  # runs a program on a few hundred inputs, each in a process of its own.
  # Under node, qemu-user and wine a start costs a hundred times a native
  # one, so there the inputs go as one batch to one start
  # (python/suitetools/batch_runs.py): one node process giving each input a
  # fresh instance of the program (tests/batch_node.js), one start of the
  # program under qemu (and natively) with a preloaded library that forks
  # once per input before main (tests/batch_fork.cpp), one wine session for
  # all (wine-run.sh --batch). SUITE_BATCH_OPTIONS are those tests' --batch.
  set(SUITE_BATCH_OPTIONS "")
  if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    set(SUITE_BATCH_OPTIONS --batch "node:${PROJECT_SOURCE_DIR}/tests/batch_node.js")
  elseif(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(SUITE_BATCH_OPTIONS --batch wine)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize="
         AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-static")
    # Natively too: a fork costs a tenth of Python starting a program. Not
    # under AddressSanitizer, whose runtime must be the first library loaded,
    # nor for programs linked statically, which load no library.
    add_library(suite_batch_fork MODULE "${PROJECT_SOURCE_DIR}/tests/batch_fork.cpp")
    set(SUITE_BATCH_OPTIONS --batch "preload:$<TARGET_FILE:suite_batch_fork>")
  endif()

  set(_suite_harness_file "# The golden harness of this build (cmake/modules/Golden.cmake).\n")
  string(APPEND _suite_harness_file "set(SUITE_GOLDEN_COMMAND")
  foreach(_suite_argument IN LISTS SUITE_GOLDEN_COMMAND)
    string(APPEND _suite_harness_file " [==[${_suite_argument}]==]")
  endforeach()
  string(APPEND _suite_harness_file ")\n")
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/GoldenHarness.cmake" CONTENT "${_suite_harness_file}" @ONLY)
endif()

# suite_add_golden_case(<case> <program>)
#
# The CTest test golden.<case>: the harness runs the case on the built
# <program>.
function(suite_add_golden_case case_name program)
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_test(NAME golden.${case_name}
           COMMAND ${SUITE_GOLDEN_COMMAND} --programs $<TARGET_FILE_DIR:${program}> --case ${case_name})
  set_tests_properties(golden.${case_name} PROPERTIES TIMEOUT 120 LABELS golden)
endfunction()

# suite_set_python_test_environment()
#
# CTest's own environment holds the suite's Python package (python/suitetools:
# the golden harness, the tables' reader, the source readers, the DevTools
# client) on PYTHONPATH, with no bytecode written into the source tree, so
# every test inherits it: the Python tests, and the cmake -P scripts that
# start Python. Each folder's CTestTestfile includes the one file that sets
# it, so that ctest run in any folder of the build has it. Called once, after
# every folder has been added.
function(suite_set_python_test_environment)
  if(NOT BUILD_TESTING)
    return()
  endif()
  set(environment_file "${PROJECT_BINARY_DIR}/PythonTestEnvironment.cmake")
  file(CONFIGURE OUTPUT "${environment_file}" CONTENT
       "set(ENV{PYTHONPATH} [==[${SUITE_PYTHON_PATH}]==])\nset(ENV{PYTHONDONTWRITEBYTECODE} 1)\n")
  set(folders "${PROJECT_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    set_property(DIRECTORY "${folder}" APPEND PROPERTY TEST_INCLUDE_FILES "${environment_file}")
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()
