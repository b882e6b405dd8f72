# WebAssembly build with Debian's emscripten (preset wasm): the programs as
# <name>.js beside <name>.wasm, run under node; GMP and MPFR for the software
# extended type built for wasm inside the build tree (web/build_libraries.sh).
#
#   cmake -S . -B build/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-emscripten.cmake -DSUITE_EXTENDED=software
#
# Needs emscripten, binaryen, nodejs, dpkg-dev (apt-get source) and make.

# emcc's JavaScript passes load acorn and friends, which Debian installs
# into node's global folder; the build steps get the same through launchers.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# node 18 and later has fetch(), which this emscripten then tries for the
# .wasm beside the program instead of reading the file.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Every program writes, reads and exits as a console program does under node
# (node_streams.js), and its exit status is main's. A malloc that finds the
# module's memory full returns null, as a native one does, for the program to
# handle (emscripten's default aborts with "Aborted(OOM)").
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sEXIT_RUNTIME=1 -sABORTING_MALLOC=0 --pre-js ${CMAKE_CURRENT_LIST_DIR}/../../web/node_streams.js")

# GMP and MPFR for wasm: built once into the build tree, found there alone
# (the build machine's MPFR would otherwise be found by pkg-config). A
# try_compile reads this file again in the same process, from another
# folder: it leaves the environment as the build set it.
get_property(suite_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(suite_in_try_compile)
  return()
endif()
set(SUITE_WASM_LIBRARIES "${CMAKE_BINARY_DIR}/wasm-libraries")
if(NOT EXISTS "${SUITE_WASM_LIBRARIES}/prefix/built")
  message(STATUS "Building GMP and MPFR for wasm from Debian's sources (log: ${SUITE_WASM_LIBRARIES}/build.log)")
  file(MAKE_DIRECTORY "${SUITE_WASM_LIBRARIES}")
  cmake_host_system_information(RESULT suite_cores QUERY NUMBER_OF_LOGICAL_CORES)
  if(suite_cores GREATER 4)
    set(suite_cores 4)
  endif()
  execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/../../web/build_libraries.sh" "${SUITE_WASM_LIBRARIES}" ${suite_cores}
                  OUTPUT_FILE "${SUITE_WASM_LIBRARIES}/build.log" ERROR_FILE "${SUITE_WASM_LIBRARIES}/build.log"
                  RESULT_VARIABLE suite_built)
  if(NOT suite_built EQUAL 0)
    file(READ "${SUITE_WASM_LIBRARIES}/build.log" suite_log)
    string(LENGTH "${suite_log}" suite_length)
    if(suite_length GREATER 4000)
      math(EXPR suite_start "${suite_length} - 4000")
      string(SUBSTRING "${suite_log}" ${suite_start} -1 suite_log)
    endif()
    message(FATAL_ERROR "GMP and MPFR for wasm could not be built (${SUITE_WASM_LIBRARIES}/build.log):\n${suite_log}")
  endif()
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SUITE_WASM_LIBRARIES}/prefix")
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(ENV{PKG_CONFIG_LIBDIR} "${SUITE_WASM_LIBRARIES}/prefix/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
