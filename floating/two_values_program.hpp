// The output of the single-precision programs: two values, the first ended
// by a line end, the second not, so that the output ends without a newline.
#ifndef SUITE_FLOATING_TWO_VALUES_PROGRAM_HPP
#define SUITE_FLOATING_TWO_VALUES_PROGRAM_HPP

#include <ostream>

namespace floating {

// Both values arrive as doubles: a single is widened (exactly) by the caller
// and printed with the stream's default six significant digits.
inline void print_two_values(double first, double second, std::ostream& out) {
  out << first << std::endl;
  out << second;
}

}  // namespace floating

#endif
