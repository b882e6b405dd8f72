# 32-bit Windows with MinGW-w64 GCC:
#
#   cmake --workflow --preset test-windows-x86
#
# cross-built on Linux (g++-mingw-w64-i686, wine32) or built in an MSYS2
# MINGW32 shell. See mingw-w64.cmake; the build computes double and float in
# SSE2 on 32-bit x86 (ExactFloatingPoint.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SUITE_MINGW_TRIPLET i686-w64-mingw32)
set(SUITE_WINE_LOADER_NAME wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
