// The verdict line of an iteration in the lab, the same for the sweeps and
// for the root finders' steps (unit "sweep" or "step"):
//     overflowed to inf or nan at <unit> k   a value was not finite at step k first
//     settled at <unit> k                    the stopping rule ended it at step k
//     <unit> limit reached after k <unit>s   the limit did
#ifndef SUITE_LAB_VERDICT_HPP
#define SUITE_LAB_VERDICT_HPP

#include <ostream>

#include "bounded_loop.hpp"

namespace lab {

inline void write_verdict(std::ostream& out, int overflowed_at, const bounded_loop::Outcome& outcome,
                          const char* unit) {
  if (overflowed_at != 0) {
    out << "overflowed to inf or nan at " << unit << ' ' << overflowed_at << '\n';
  } else if (outcome.settled) {
    out << "settled at " << unit << ' ' << outcome.steps << '\n';
  } else {
    out << unit << " limit reached after " << outcome.steps << ' ' << unit << "s\n";
  }
}

}  // namespace lab

#endif
