# The CMake reader of the suite's tables (python/suitetools/program_table.py is the Python
# one, with the same rule):
#
#   - programs.tsv, one program a line: name, folder, input, rounds, sample
#     input, what its output shows, and the same sentence in Chinese;
#   - <folder>/golden/cases.tsv, one further golden case a line: case, program,
#     exit status (a whole number).
#
# The rule of both: fields are separated by tabs; a line whose first
# character is # is a comment, a line of nothing but blanks (spaces, tabs, a
# carriage return) is empty, and both are skipped; every other line has
# exactly the table's number of fields, or the table is refused. No field
# holds a semicolon (CMake reads a line as a list). Works in a build and in a
# cmake -P script alike.

# suite_table_rows(<file> <fields> <prefix>)
#
# sets <prefix>_ROWS to the number of the table's rows and <prefix>_ROW_<i>
# (i from 0) to the fields of each, as a list.
function(suite_table_rows file fields prefix)
  # file(STRINGS) would drop empty lines silently; the rule drops them itself.
  file(READ "${file}" text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(count 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^#" OR line MATCHES "^[ \t\r]*$")
      continue()
    endif()
    if(line MATCHES ";")
      message(FATAL_ERROR "${file}: a field holds a semicolon: ${line}")
    endif()
    string(REPLACE "\t" ";" row "${line}")
    list(LENGTH row length)
    if(NOT length EQUAL fields)
      message(FATAL_ERROR "${file}: expected ${fields} tab-separated fields, got ${length}: ${line}")
    endif()
    set(${prefix}_ROW_${count} "${row}" PARENT_SCOPE)
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_ROWS ${count} PARENT_SCOPE)
endfunction()

# suite_read_program_table(<file>)
#
# sets, in the caller's scope, SUITE_TABLE_PROGRAMS (the names in table
# order) and for each name SUITE_PROGRAM_<name>_FOLDER, _INPUT, _ROUNDS,
# _SAMPLE, _SHOWS and _SHOWS_ZH.
macro(suite_read_program_table _suite_table_file)
  suite_table_rows("${_suite_table_file}" 7 _suite_table)
  set(SUITE_TABLE_PROGRAMS "")
  set(_suite_row 0)
  while(_suite_row LESS _suite_table_ROWS)
    set(_suite_fields "${_suite_table_ROW_${_suite_row}}")
    math(EXPR _suite_row "${_suite_row} + 1")
    list(GET _suite_fields 0 _suite_name)
    if(_suite_name IN_LIST SUITE_TABLE_PROGRAMS)
      message(FATAL_ERROR "${_suite_table_file} lists ${_suite_name} twice")
    endif()
    list(GET _suite_fields 1 SUITE_PROGRAM_${_suite_name}_FOLDER)
    list(GET _suite_fields 2 SUITE_PROGRAM_${_suite_name}_INPUT)
    list(GET _suite_fields 3 SUITE_PROGRAM_${_suite_name}_ROUNDS)
    list(GET _suite_fields 4 SUITE_PROGRAM_${_suite_name}_SAMPLE)
    list(GET _suite_fields 5 SUITE_PROGRAM_${_suite_name}_SHOWS)
    list(GET _suite_fields 6 SUITE_PROGRAM_${_suite_name}_SHOWS_ZH)
    list(APPEND SUITE_TABLE_PROGRAMS ${_suite_name})
  endwhile()
endmacro()

# suite_further_cases(<folder path> <variable>)
#
# sets <variable> to the further golden cases of a folder, <folder
# path>/golden/cases.tsv: a list of case and program, by turns ("" where
# the folder has no such table); the exit status each case expects is the
# golden harness's to check.
function(suite_further_cases folder_path variable)
  set(cases "")
  if(EXISTS "${folder_path}/golden/cases.tsv")
    suite_table_rows("${folder_path}/golden/cases.tsv" 3 table)
    set(row 0)
    while(row LESS table_ROWS)
      list(SUBLIST table_ROW_${row} 0 2 case_and_program)
      list(APPEND cases "${case_and_program}")
      math(EXPR row "${row} + 1")
    endwhile()
  endif()
  set(${variable} "${cases}" PARENT_SCOPE)
endfunction()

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
