# Exact IEEE-754 arithmetic for every target of the suite.
#
# The programs print the digits that round-to-nearest arithmetic gives when
# each operation is rounded on its own, in the order the source writes it.
# Contraction into fused multiply-adds is switched off for every compiler and
# build type (Clang contracts within expressions by default, GCC with -march
# for an FMA machine), and flags that let the compiler change values are
# refused here, at configure time, with the reason.

# Evaluation of float and double in their own types (FLT_EVAL_METHOD == 0,
# SSE arithmetic on x86) is checked below and again in floating_point.hpp.
add_compile_options(-ffp-contract=off)

# The flags are GCC's and Clang's, and so is the check of what they do.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" OR MSVC)
  message(FATAL_ERROR
    "The compiler ${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}) is not supported. The suite "
    "builds with GCC or Clang on Linux and with MinGW-w64 GCC for Windows (cmake/x86_64-w64-mingw32.cmake, "
    "cmake/i686-w64-mingw32.cmake, or an MSYS2 MinGW shell). Visual C++ is not one of them: its "
    "long double is a double, so the extended-precision programs would need the software type on MPFR.")
endif()

# 32-bit x86 evaluates float and double in the x87 unit's 80-bit registers by
# default (FLT_EVAL_METHOD 2), rounding to the type only when a value is
# stored: other digits than every other build. SSE2 rounds each operation to
# its type, as on x86-64; long double stays the x87 format.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#if !defined(__i386__)
#error not 32-bit x86
#endif
int main() { return 0; }
]] SUITE_TARGET_IS_X86_32)
unset(CMAKE_REQUIRED_QUIET)
set(_suite_sse2_flags "")
if(SUITE_TARGET_IS_X86_32)
  set(_suite_sse2_flags -msse2 -mfpmath=sse)
  add_compile_options(${_suite_sse2_flags})
endif()

set(_suite_refused_flags
    -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math -freciprocal-math
    -ffinite-math-only -fno-signed-zeros -ffp-contract=fast -ffp-contract=on -ffp-model=fast
    -mfpmath=387 -mfpmath=both -mfpmath=sse+387)

string(TOUPPER "${CMAKE_BUILD_TYPE}" _suite_build_type)
set(_suite_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_suite_build_type}}")
separate_arguments(_suite_flag_list NATIVE_COMMAND "${_suite_flags}")
foreach(_flag IN LISTS _suite_flag_list)
  if(_flag IN_LIST _suite_refused_flags)
    message(FATAL_ERROR
      "The compiler flag ${_flag} is refused: it lets the compiler change floating-point results "
      "(reassociating sums, fusing a*b+c, dropping NaNs or signed zeros, or evaluating in a wider "
      "type), and the programs of this suite exist to print the digits of exact IEEE-754 rounding. "
      "Remove it from CMAKE_CXX_FLAGS or CXXFLAGS.")
  endif()
endforeach()

# Anything else that defines __FAST_MATH__ (a toolchain file, a compiler
# wrapper, a spelling not listed above) is caught by asking the compiler.
string(JOIN " " CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${_suite_build_type}}" ${_suite_sse2_flags})
set(CMAKE_REQUIRED_QUIET ON)
unset(SUITE_COMPILER_KEEPS_IEEE_SEMANTICS CACHE)
check_cxx_source_compiles([[
#include <cfloat>
#if defined(__FAST_MATH__)
#error fast-math
#endif
#if FLT_EVAL_METHOD != 0
#error wide evaluation
#endif
int main() { return 0; }
]] SUITE_COMPILER_KEEPS_IEEE_SEMANTICS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_QUIET)
if(NOT SUITE_COMPILER_KEEPS_IEEE_SEMANTICS AND SUITE_TARGET_IS_X86_32)
  message(FATAL_ERROR
    "On 32-bit x86 the build computes float and double in SSE2 (-msse2 -mfpmath=sse), but with "
    "the flags given the compiler still evaluates them in the x87 unit's wider format "
    "(FLT_EVAL_METHOD != 0) or defines __FAST_MATH__, and the programs would print other digits. "
    "Add -msse2 -mfpmath=sse at the end of CMAKE_CXX_FLAGS (or of the compiler wrapper's flags), "
    "after the flag that undoes them, and no fast-math flag.")
elseif(NOT SUITE_COMPILER_KEEPS_IEEE_SEMANTICS)
  message(FATAL_ERROR
    "The compiler, with the flags given, either defines __FAST_MATH__ (-ffast-math, -Ofast or a "
    "flag that implies them) or evaluates float and double in a wider type (FLT_EVAL_METHOD != 0). "
    "Both change the digits the programs of this suite print. Build without such flags.")
endif()
