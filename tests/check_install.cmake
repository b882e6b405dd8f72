# Installs the build into a fresh prefix and checks that the programs' folder
# (<prefix>/bin, or the build's SUITE_PROGRAM_INSTALL_DIR) holds exactly the
# programs of the table, and that the installed programs pass the build's
# golden cases: each golden test's command is run again with the installed
# program in place of the built one (GoldenRerun.cmake).
#   cmake -DBUILD_DIR=... -DPREFIX=... -DTABLE=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ProgramTable.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/GoldenRerun.cmake")
suite_read_program_table("${TABLE}")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

# The programs' folder under the prefix: bin, unless the build sets another.
file(STRINGS "${BUILD_DIR}/CMakeCache.txt" program_dir REGEX "^SUITE_PROGRAM_INSTALL_DIR:[A-Z]+=")
string(REGEX REPLACE "^[^=]*=" "" program_dir "${program_dir}")
if(program_dir STREQUAL "")
  set(program_dir bin)
endif()
file(GLOB installed RELATIVE "${PREFIX}/${program_dir}" "${PREFIX}/${program_dir}/*")
list(SORT installed)
set(expected ${SUITE_TABLE_PROGRAMS})
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed into ${program_dir}/: ${installed}\nexpected: ${expected}")
endif()

suite_rerun_golden_cases(golden TREE "${BUILD_DIR}" PROGRAMS ${SUITE_TABLE_PROGRAMS}
                         PROGRAM_DIR "${PREFIX}/${program_dir}" WORK "${PREFIX}-golden")
if(golden_UNRUN)
  message(FATAL_ERROR "no golden case runs the installed ${golden_UNRUN}")
endif()
set(failed "")
foreach(name IN LISTS golden_MISSING)
  string(APPEND failed "golden case ${name}: no installed ${golden_${name}_PROGRAM} in ${program_dir}/\n")
endforeach()
foreach(name IN LISTS golden_FAILED)
  string(APPEND failed "golden case ${name} with the installed ${golden_${name}_PROGRAM}:\n${golden_${name}_OUTPUT}\n")
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
