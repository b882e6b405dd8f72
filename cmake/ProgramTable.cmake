# Reading programs.tsv, the table of the suite's programs: one program a
# line, six tab-separated fields (name, folder, input, rounds, sample input,
# what its output shows); lines starting with # are comments.
#
#   suite_read_program_table(<file>)
#
# sets, in the caller's scope, SUITE_TABLE_PROGRAMS (the names in table
# order) and for each name SUITE_PROGRAM_<name>_FOLDER, _INPUT, _ROUNDS,
# _SAMPLE and _SHOWS. Works in a build and in a cmake -P script alike.
macro(suite_read_program_table _suite_table_file)
  file(STRINGS "${_suite_table_file}" _suite_table_lines ENCODING UTF-8)
  set(SUITE_TABLE_PROGRAMS "")
  foreach(_suite_line IN LISTS _suite_table_lines)
    if(_suite_line MATCHES "^#" OR _suite_line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" _suite_fields "${_suite_line}")
    list(LENGTH _suite_fields _suite_count)
    if(NOT _suite_count EQUAL 6)
      message(FATAL_ERROR "programs.tsv: expected 6 tab-separated fields, got ${_suite_count}: ${_suite_line}")
    endif()
    list(GET _suite_fields 0 _suite_name)
    list(GET _suite_fields 1 SUITE_PROGRAM_${_suite_name}_FOLDER)
    list(GET _suite_fields 2 SUITE_PROGRAM_${_suite_name}_INPUT)
    list(GET _suite_fields 3 SUITE_PROGRAM_${_suite_name}_ROUNDS)
    list(GET _suite_fields 4 SUITE_PROGRAM_${_suite_name}_SAMPLE)
    list(GET _suite_fields 5 SUITE_PROGRAM_${_suite_name}_SHOWS)
    list(APPEND SUITE_TABLE_PROGRAMS ${_suite_name})
  endforeach()
endmacro()

# suite_sample_input(<name> <variable>)
#
# sets <variable> to the standard input of <name>'s sample run: the numbers
# of its sample input field, one a line, or to "" for a program that reads
# nothing.
function(suite_sample_input name variable)
  set(sample "${SUITE_PROGRAM_${name}_SAMPLE}")
  if(sample STREQUAL "")
    set(${variable} "" PARENT_SCOPE)
  else()
    string(REPLACE " " "\n" lines "${sample}")
    set(${variable} "${lines}\n" PARENT_SCOPE)
  endif()
endfunction()
