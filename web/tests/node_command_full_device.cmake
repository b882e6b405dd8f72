# Every program run through the node command, `node run.js <program>`, with
# its output on a full device (/dev/full): status 1 and one line on standard
# error that begins with the program's own name (the module supplies the name
# of the program that runs, not of the first one linked). A program that
# reads a problem (the lab) gets its sample problem, which it computes: it
# refuses an empty one and then writes nothing.
#   cmake -DRUN_JS=<run.js> -DPROGRAMS=<names> -DTABLE=<programs.tsv> -DWORK_DIR=<dir>
#         -P node_command_full_device.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/modules/ProgramTable.cmake")
suite_read_program_table("${TABLE}")
set(failed OFF)
foreach(program IN LISTS PROGRAMS)
  set(input /dev/null)
  if(SUITE_PROGRAM_${program}_INPUT STREQUAL "problem")
    suite_sample_input(${program} sample)
    set(input "${WORK_DIR}/${program}.problem")
    file(WRITE "${input}" "${sample}")
  endif()
  execute_process(COMMAND node "${RUN_JS}" ${program} INPUT_FILE "${input}" OUTPUT_FILE /dev/full
                  ERROR_VARIABLE message RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT message MATCHES "^${program}: [^\n]+\n$")
    message("${program} on a full device: status ${status}, standard error '${message}'")
    set(failed ON)
  endif()
endforeach()
if(failed OR NOT PROGRAMS)
  message(FATAL_ERROR "the node command does not report a failed write as the program's")
endif()
