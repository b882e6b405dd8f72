// Gaussian elimination with column pivoting on the 3x3 system, in double;
// -2.835 becomes the first pivot. Prints the same digits as the plain run.
#include <iostream>

#include "elimination_program.hpp"
#include "end_of_run.hpp"
#include "direct_systems.hpp"

int main() {
  double a[3][4];
  direct_systems::fill_s3(a);
  elimination::solve_and_print(a, pivoting::column, std::cout);
  return end_of_run::exit_status(0);
}
