// Test probe: reads up to N numbers from standard input exactly as the
// programs do (>> double into a variable that keeps its value when a read
// stores nothing) and writes one line per read:
//   <ok|failed> <stored|kept> <the variable after the read, as a hexadecimal float> <token>
// "kept": the read stored nothing (the stream had failed already, or held
// only white space before its end). A failed read that stores writes 0 (no
// number) or the largest double of the sign (a number out of range), and
// the token it failed on: the input's characters from where the read began,
// after the white space, to the white space after them, at most 64, in
// hexadecimal (two digits a byte); "-" for every other read.
//
// Standard input is read whole through std::cin, so the characters are those
// a program reads (on Windows, as its text mode gives them), and the reads
// are made on a string stream of them: the same extraction, and the place
// where a read began can be told.
//
// The probe is the oracle of the programs' reader (common/number_input.hpp):
// it must read with GCC's libstdc++. A build whose library is another
// (libc++, emscripten), and a cross build, builds it for the build machine
// with SUITE_READ_PROBE_HOST_CXX (tests/CMakeLists.txt).
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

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
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::istringstream in(text);
  double value = 0;
  for (int read = 0; read < reads; ++read) {
    double extracted = untouched;
    // White space skipped first (as the extraction would) to know where the read begins.
    if (in.good()) in >> std::ws;
    const std::size_t start = text.size() - static_cast<std::size_t>(in.rdbuf()->in_avail());
    in >> extracted;
    const bool stored = bits_of(extracted) != bits_of(untouched);
    if (stored) {
      value = extracted;
    }
    std::string token = "-";
    if (!in && stored) {
      token.clear();
      for (std::size_t i = start; i < text.size() && i < start + 64 && !std::isspace(static_cast<unsigned char>(text[i]));
           ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(text[i]));
        token += hex;
      }
    }
    std::printf("%s %s %a %s\n", in ? "ok" : "failed", stored ? "stored" : "kept", value, token.c_str());
  }
  return 0;
}
