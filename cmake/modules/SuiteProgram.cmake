# add_suite_program(<name> <source> [LINK <libraries>...])
#
# One console program of the suite: built from one source into bin/<name>.
# Its messages on standard error begin with <name> (SUITE_PROGRAM_NAME), the
# same on every platform.
#
# In the wasm build the source is compiled once, into the object library
# <name>-main with its main renamed suite_main_<name> and its name for its
# messages the module's (web/running_program.hpp): bin/<name> (the program
# under node) links it with a main that calls it (web/program_main.cpp), and
# the page's module links the same object (web/CMakeLists.txt). The objects
# are compiled for size (SUITE_WEB_OPTIMISATION): a page loads, decodes and
# compiles the module on every visit. The modules are linked for size too;
# bin/<name>, which only the tests run, is linked at -O1
# (SUITE_TEST_PROGRAM_LINK_OPTIMISATION), without binaryen's passes that
# shrink the code and take ten times as long (the golden cases run through
# the modules as well: web.node_command). Only the optimisation level
# changes, never the arithmetic.
set(SUITE_PROGRAM_DIR "${CMAKE_BINARY_DIR}/bin")
set(SUITE_WEB_OPTIMISATION -Oz)
set(SUITE_TEST_PROGRAM_LINK_OPTIMISATION -O1)

function(add_suite_program name source)
  cmake_parse_arguments(PARSE_ARGV 2 PROGRAM "" "" "LINK")
  if(EMSCRIPTEN)
    string(MAKE_C_IDENTIFIER "suite_main_${name}" entry)
    add_library(${name}-main OBJECT ${source})
    target_link_libraries(${name}-main PUBLIC suite_common ${PROGRAM_LINK})
    target_compile_definitions(${name}-main PRIVATE main=${entry} SUITE_PROGRAM_NAME=suite_web::running_program)
    target_compile_options(${name}-main PRIVATE ${SUITE_WEB_OPTIMISATION}
                           -include "${CMAKE_SOURCE_DIR}/web/running_program.hpp")
    add_executable(${name} "${CMAKE_SOURCE_DIR}/web/program_main.cpp")
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/web")
    target_compile_definitions(${name} PRIVATE SUITE_PROGRAM_ENTRY=${entry} SUITE_PROGRAM_TEXT="${name}")
    target_link_libraries(${name} PRIVATE ${name}-main)
    target_link_options(${name} PRIVATE ${SUITE_TEST_PROGRAM_LINK_OPTIMISATION})
  else()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE suite_common ${PROGRAM_LINK})
    target_compile_definitions(${name} PRIVATE SUITE_PROGRAM_NAME="${name}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SUITE_PROGRAM_DIR}")
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
endfunction()

# suite_kernel_library(<name> [LINK <libraries>...])
#
# A folder's kernels as header templates: an interface library <name> whose
# headers are the calling folder's, linked with suite_common and LINK.
function(suite_kernel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 KERNEL "" "" "LINK")
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} INTERFACE suite_common ${KERNEL_LINK})
endfunction()

# add_suite_test(<name> <sources>... [LINK <libraries>...])
#
# A GoogleTest executable of unit tests, each test registered with CTest.
# Nothing when the unit tests are switched off (SUITE_UNIT_TESTS, which
# BUILD_TESTING=OFF switches off too).
function(add_suite_test name)
  if(NOT SUITE_UNIT_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 UNIT "" "" "LINK")
  add_executable(${name} ${UNIT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE suite_common ${UNIT_LINK} GTest::gtest_main)
  # Listing the tests runs the executable at build time, under the emulator in
  # a cross build, whose first start (a fresh wine prefix) takes seconds.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." PROPERTIES LABELS unit DISCOVERY_TIMEOUT 120)
endfunction()
