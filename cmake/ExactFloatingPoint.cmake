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
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${_suite_build_type}}")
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
if(NOT SUITE_COMPILER_KEEPS_IEEE_SEMANTICS)
  message(FATAL_ERROR
    "The compiler, with the flags given, either defines __FAST_MATH__ (-ffast-math, -Ofast or a "
    "flag that implies them) or evaluates float and double in a wider type (FLT_EVAL_METHOD != 0). "
    "Both change the digits the programs of this suite print. Build without such flags.")
endif()
