# Every golden case of a wasm build tree run once more through the node
# command, `node run.js <program>`, which runs the program from the module the
# page loads: the same bytes, the same status, nothing on standard error.
# And every program with its output on a full device (/dev/full): status 1
# and one line on standard error that begins with the program's own name.
#   cmake -DTREE=<build tree> -DRUN_JS=<run.js> -DPROGRAMS=<names> -DWORK=<folder>
#         -DMODULE_DIR=<folder of GoldenRerun.cmake> -P node_command.cmake
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH "${MODULE_DIR}")
include(GoldenRerun)
suite_rerun_golden_cases(golden TREE "${TREE}" PROGRAMS ${PROGRAMS} SUFFIX ".js" PROGRAM_DIR "${TREE}/bin"
                         WORK "${WORK}" LAUNCHER "node ${RUN_JS}")
set(failed OFF)
foreach(name IN LISTS golden_FAILED)
  message("golden case ${name} through run.js failed:\n${golden_${name}_OUTPUT}")
  set(failed ON)
endforeach()
foreach(program IN LISTS golden_UNRUN)
  message("no golden case runs ${program}")
  set(failed ON)
endforeach()
message("${golden_RAN} golden cases run through node run.js")

foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND node "${RUN_JS}" ${program} INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                  ERROR_VARIABLE message RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT message MATCHES "^${program}: [^\n]+\n$")
    message("${program} on a full device: status ${status}, standard error '${message}'")
    set(failed ON)
  endif()
endforeach()
if(failed OR golden_RAN EQUAL 0)
  message(FATAL_ERROR "the node command does not print the golden bytes")
endif()
