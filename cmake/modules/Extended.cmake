# The type `extended` of the six programs that compute in the x87 extended
# format (64-bit significand, 15-bit exponent).
#
#   -DSUITE_EXTENDED=auto      the hardware long double where it is that format
#                              (x86), the software type elsewhere (default)
#   -DSUITE_EXTENDED=hardware  the hardware long double; refused where it is
#                              another format
#   -DSUITE_EXTENDED=software  soft_extended (common/soft_extended.*), the
#                              format computed with MPFR, on any machine
#
# Included right after suite_common is made: the software type is linked into
# it, so every program and test that includes floating_point.hpp gets it.

set(SUITE_EXTENDED auto CACHE STRING "The extended type: auto, hardware or software")
set_property(CACHE SUITE_EXTENDED PROPERTY STRINGS auto hardware software)
if(NOT SUITE_EXTENDED MATCHES "^(auto|hardware|software)$")
  message(FATAL_ERROR "SUITE_EXTENDED must be auto, hardware or software, not '${SUITE_EXTENDED}'")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)
unset(SUITE_LONG_DOUBLE_IS_X87 CACHE)
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::radix == 2 &&
              std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384 &&
              std::numeric_limits<long double>::min_exponent == -16381, "");
int main() { return 0; }
]] SUITE_LONG_DOUBLE_IS_X87)
unset(CMAKE_REQUIRED_QUIET)

if(SUITE_EXTENDED STREQUAL "hardware" AND NOT SUITE_LONG_DOUBLE_IS_X87)
  message(FATAL_ERROR
    "SUITE_EXTENDED=hardware: on this platform long double is not the x87 extended format "
    "(64-bit significand, 15-bit exponent), so the extended-precision programs would print other "
    "digits than the exercises show. Configure with -DSUITE_EXTENDED=auto or software instead.")
endif()

if(SUITE_EXTENDED STREQUAL "software" OR (SUITE_EXTENDED STREQUAL "auto" AND NOT SUITE_LONG_DOUBLE_IS_X87))
  set(SUITE_EXTENDED_TYPE software)
else()
  set(SUITE_EXTENDED_TYPE hardware)
endif()
message(STATUS "extended: ${SUITE_EXTENDED_TYPE} (SUITE_EXTENDED=${SUITE_EXTENDED})")

# MPFR and GMP as pkg-config describes them for the target: the shared
# libraries by default, as a distribution links them. A packager who wants
# the programs to load no shared library for the type (a static program, or
# a machine without the MPFR runtime) configures with
#   -DSUITE_EXTENDED_STATIC_MPFR=ON
# and gets the static archives (libmpfr.a, libgmp.a, Debian's -dev packages
# ship them) with the libraries pkg-config --static names for them. A cross
# build's toolchain file points pkg-config at the target's .pc files.
option(SUITE_EXTENDED_STATIC_MPFR "Link the software extended type and the lab with the static MPFR and GMP archives" OFF)

# suite_link_mpfr(<target> <prefix>)
#
# Links <target> PUBLIC with the MPFR and GMP that pkg_check_modules(<prefix>
# IMPORTED_TARGET mpfr gmp) found: the shared libraries, or with
# SUITE_EXTENDED_STATIC_MPFR the static archives of the libraries pkg-config
# --static names.
function(suite_link_mpfr target prefix)
  if(SUITE_EXTENDED_STATIC_MPFR)
    target_include_directories(${target} SYSTEM PUBLIC ${${prefix}_STATIC_INCLUDE_DIRS})
    foreach(library IN LISTS ${prefix}_STATIC_LIBRARIES)
      find_library(SUITE_STATIC_${library} NAMES lib${library}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
      if(NOT SUITE_STATIC_${library})
        message(FATAL_ERROR "SUITE_EXTENDED_STATIC_MPFR: no static archive lib${library}.a for the target.")
      endif()
      target_link_libraries(${target} PUBLIC "${SUITE_STATIC_${library}}")
    endforeach()
  else()
    target_link_libraries(${target} PUBLIC PkgConfig::${prefix})
  endif()
endfunction()

if(SUITE_EXTENDED_TYPE STREQUAL "software")
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(MPFR QUIET IMPORTED_TARGET mpfr gmp)
  endif()
  if(NOT MPFR_FOUND)
    message(FATAL_ERROR
      "The software extended type needs pkg-config and the MPFR and GMP libraries for the target "
      "machine (Debian: pkg-config and libmpfr-dev, which brings libgmp-dev).")
  endif()

  add_library(soft_extended STATIC "${CMAKE_CURRENT_SOURCE_DIR}/common/soft_extended.cpp")
  target_include_directories(soft_extended PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/common")
  suite_link_mpfr(soft_extended MPFR)

  target_compile_definitions(suite_common INTERFACE SUITE_EXTENDED_SOFTWARE)
  target_link_libraries(suite_common INTERFACE soft_extended)
endif()

# Unit tests of the software type. The fixed cases run wherever it is built;
# the property test compares it with the hardware format, so it needs an x87
# long double beside it (x86 with SUITE_EXTENDED=software).
if(TARGET soft_extended)
  add_suite_test(soft_extended_test "${CMAKE_CURRENT_SOURCE_DIR}/common/tests/soft_extended_test.cpp")
  if(SUITE_LONG_DOUBLE_IS_X87)
    add_suite_test(soft_extended_property_test
                   "${CMAKE_CURRENT_SOURCE_DIR}/common/tests/soft_extended_property_test.cpp")
  endif()
endif()
