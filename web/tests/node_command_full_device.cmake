# Every program run through the node command, `node run.js <program>`, with
# its output on a full device (/dev/full): status 1 and one line on standard
# error that begins with the program's own name (the module supplies the name
# of the program that runs, not of the first one linked).
#   cmake -DRUN_JS=<run.js> -DPROGRAMS=<names> -P node_command_full_device.cmake
cmake_minimum_required(VERSION 3.25)
set(failed OFF)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND node "${RUN_JS}" ${program} INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                  ERROR_VARIABLE message RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT message MATCHES "^${program}: [^\n]+\n$")
    message("${program} on a full device: status ${status}, standard error '${message}'")
    set(failed ON)
  endif()
endforeach()
if(failed OR NOT PROGRAMS)
  message(FATAL_ERROR "the node command does not report a failed write as the program's")
endif()
