# The table of the suite's programs, programs.tsv at the top of the tree,
# read once for the build (see ProgramTable.cmake for what it sets).

include(ProgramTable)

set(SUITE_PROGRAM_TABLE "${CMAKE_SOURCE_DIR}/programs.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SUITE_PROGRAM_TABLE}")
suite_read_program_table("${SUITE_PROGRAM_TABLE}")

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
