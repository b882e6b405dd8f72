// Test probe: reads up to N numbers from standard input exactly as the
// programs do (std::cin >> double into a variable that keeps its value when a
// read stores nothing) and writes one line per read:
//   <ok|failed> <stored|kept> <the variable after the read, as a hexadecimal float>
// "kept": the read stored nothing (the stream had failed already, or held
// only white space before its end). A failed read that stores writes 0 (no
// number) or the largest double of the sign (a number out of range).
//
// The probe is the oracle of the programs' reader (common/number_input.hpp):
// it must read with GCC's libstdc++. A build whose library is another
// (libc++, emscripten), and a cross build, builds it for the build machine
// with SUITE_READ_PROBE_HOST_CXX (tests/CMakeLists.txt).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

#ifndef __GLIBCXX__
#error "read-doubles reads by libstdc++'s rule: build it with GCC's library (set SUITE_READ_PROBE_HOST_CXX)"
#endif

namespace {

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

int main(int argc, char** argv) {
  const int reads = argc > 1 ? std::atoi(argv[1]) : 0;
  // Extraction never stores a NaN, so a NaN left in place means nothing was stored.
  const double untouched = std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  for (int read = 0; read < reads; ++read) {
    double extracted = untouched;
    std::cin >> extracted;
    const bool stored = bits_of(extracted) != bits_of(untouched);
    if (stored) {
      value = extracted;
    }
    std::printf("%s %s %a\n", std::cin ? "ok" : "failed", stored ? "stored" : "kept", value);
  }
  return 0;
}
