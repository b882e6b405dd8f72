# Every golden case of a wasm build tree run once more through the node
# command, `node run.js <program>`, which runs the program from the module the
# page loads: the same bytes, the same status, nothing on standard error.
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
if(failed OR golden_RAN EQUAL 0)
  message(FATAL_ERROR "the node command does not print the golden bytes")
endif()
