# The table of the suite's programs, programs.tsv at the top of the tree,
# read once: for each program <name> it sets
#   SUITE_PROGRAM_<name>_FOLDER, _INPUT, _ROUNDS, _SAMPLE, _SHOWS
# and SUITE_TABLE_PROGRAMS, the names in table order.

set(SUITE_PROGRAM_TABLE "${CMAKE_SOURCE_DIR}/programs.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SUITE_PROGRAM_TABLE}")
file(STRINGS "${SUITE_PROGRAM_TABLE}" _suite_table_lines ENCODING UTF-8)
set(SUITE_TABLE_PROGRAMS "")
foreach(_line IN LISTS _suite_table_lines)
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" _fields "${_line}")
  list(LENGTH _fields _count)
  if(NOT _count EQUAL 6)
    message(FATAL_ERROR "programs.tsv: expected 6 tab-separated fields, got ${_count}: ${_line}")
  endif()
  list(GET _fields 0 _name)
  list(GET _fields 1 SUITE_PROGRAM_${_name}_FOLDER)
  list(GET _fields 2 SUITE_PROGRAM_${_name}_INPUT)
  list(GET _fields 3 SUITE_PROGRAM_${_name}_ROUNDS)
  list(GET _fields 4 SUITE_PROGRAM_${_name}_SAMPLE)
  list(GET _fields 5 SUITE_PROGRAM_${_name}_SHOWS)
  list(APPEND SUITE_TABLE_PROGRAMS ${_name})
endforeach()

# Every program the folders build is in the table, and every program of the
# table that belongs to a configured folder is built.
function(suite_check_program_table)
  get_property(built GLOBAL PROPERTY SUITE_PROGRAMS)
  foreach(name IN LISTS built)
    if(NOT name IN_LIST SUITE_TABLE_PROGRAMS)
      message(FATAL_ERROR "program ${name} is built but missing from programs.tsv")
    endif()
  endforeach()
  foreach(name IN LISTS SUITE_TABLE_PROGRAMS)
    if(SUITE_PROGRAM_${name}_FOLDER IN_LIST SUITE_SUBSYSTEMS AND NOT name IN_LIST built)
      message(FATAL_ERROR "programs.tsv lists ${name} in ${SUITE_PROGRAM_${name}_FOLDER}/, which does not build it")
    endif()
  endforeach()
endfunction()
