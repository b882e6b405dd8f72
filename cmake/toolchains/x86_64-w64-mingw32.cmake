# 64-bit Windows with MinGW-w64 GCC:
#
#   cmake --workflow --preset test-windows-x64
#
# cross-built on Linux (g++-mingw-w64-x86-64, wine64) or built in an MSYS2
# MINGW64 shell. See mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SUITE_MINGW_TRIPLET x86_64-w64-mingw32)
set(SUITE_WINE_LOADER_NAME wine64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
