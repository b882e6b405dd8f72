// What the four elimination programs do with their array: eliminate, report a
// zero pivot, substitute back, print the unknowns.
#ifndef SUITE_ELIMINATION_ELIMINATION_PROGRAM_HPP
#define SUITE_ELIMINATION_ELIMINATION_PROGRAM_HPP

#include <ostream>

#include "gaussian_elimination.hpp"
#include "texts.hpp"

namespace elimination {

// A zero pivot writes "求解失败!" with no line end and leaves the forward
// elimination; back substitution and output still run on the partly reduced
// array, so the first unknown follows the message on the same line. The
// unknowns are written x[0] first, one per line, each line ended by endl.
template <typename Multiplier = double, typename Solution = double, typename Real, int n>
void solve_and_print(Real (&a)[n][n + 1], pivoting::Choice choice, std::ostream& out) {
  if (forward_eliminate<Multiplier>(a, choice).info != 0) out << texts::solve_failed;
  Solution x[n];
  back_substitute(a, x);
  for (const Solution& unknown : x) out << unknown << std::endl;
}

}  // namespace elimination

#endif
