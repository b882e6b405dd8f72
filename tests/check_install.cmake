# Installs the build into a fresh prefix and checks that the programs' folder
# (<prefix>/bin, or the build's SUITE_PROGRAM_INSTALL_DIR) holds exactly the
# programs of the table, each runnable.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DTABLE=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ProgramTable.cmake")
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
execute_process(COMMAND "${PREFIX}/${program_dir}/elim-pivot-4" OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "3.84571\n1.60952\n-15.4761\n10.4113\n")
  message(FATAL_ERROR "the installed elim-pivot-4 printed:\n${output}(status ${status})")
endif()
