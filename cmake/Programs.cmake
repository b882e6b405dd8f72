# The table of the suite's programs, programs.tsv at the top of the tree,
# read once for the build (see ProgramTable.cmake for what it sets). The
# build makes every program and its main golden case from it; a folder's
# CMakeLists.txt names a program only where it adds a further case.

include(ProgramTable)

set(SUITE_PROGRAM_TABLE "${CMAKE_SOURCE_DIR}/programs.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SUITE_PROGRAM_TABLE}")
suite_read_program_table("${SUITE_PROGRAM_TABLE}")

# suite_add_table_programs()
#
# Called once in a subsystem folder's CMakeLists.txt, after its kernel
# target <folder>_kernels. For every program the table places in the folder:
# bin/<name> from <name>.cpp, linked with the kernels, and the golden case
# <name>, whose expected output is golden/<name>.out and whose standard input
# is the table's sample input, written into the build tree (an empty input
# for a program that reads nothing). A golden/<name>.in beside it would be a
# second copy of the sample and is refused.
function(suite_add_table_programs)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(NOT TARGET ${folder}_kernels)
    message(FATAL_ERROR "${folder}/CMakeLists.txt: define ${folder}_kernels, the target its programs link, "
                        "before calling suite_add_table_programs()")
  endif()
  foreach(name IN LISTS SUITE_TABLE_PROGRAMS)
    if(NOT SUITE_PROGRAM_${name}_FOLDER STREQUAL folder)
      continue()
    endif()
    add_suite_program(${name} ${name}.cpp LINK ${folder}_kernels)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/golden/${name}.in")
      message(FATAL_ERROR "${folder}/golden/${name}.in: the input of the case ${name} is the sample input "
                          "of programs.tsv; give a further input a case name of its own")
    endif()
    suite_sample_input(${name} sample)
    if(sample STREQUAL "")
      add_golden_case(${name} PROGRAM ${name})
    else()
      set(input "${CMAKE_CURRENT_BINARY_DIR}/golden/${name}.sample.in")
      file(WRITE "${input}" "${sample}")
      add_golden_case(${name} PROGRAM ${name} INPUT "${input}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SUITE_FOLDERS_WITH_PROGRAMS ${folder})
endfunction()

# Every folder of the table is a subsystem, and every configured subsystem
# made its programs.
function(suite_check_program_table)
  foreach(name IN LISTS SUITE_TABLE_PROGRAMS)
    if(NOT SUITE_PROGRAM_${name}_FOLDER IN_LIST SUITE_ALL_SUBSYSTEMS)
      message(FATAL_ERROR "programs.tsv places ${name} in ${SUITE_PROGRAM_${name}_FOLDER}/, "
                          "which is not a subsystem (have: ${SUITE_ALL_SUBSYSTEMS})")
    endif()
  endforeach()
  get_property(made GLOBAL PROPERTY SUITE_FOLDERS_WITH_PROGRAMS)
  foreach(folder IN LISTS SUITE_SUBSYSTEMS)
    if(NOT folder IN_LIST made)
      message(FATAL_ERROR "${folder}/CMakeLists.txt does not call suite_add_table_programs()")
    endif()
  endforeach()
endfunction()
