// Gaussian elimination without row interchanges on the 3x3 system, in double.
#include <iostream>

#include "elimination_program.hpp"
#include "test_systems.hpp"

int main() {
  double a[3][4];
  test_systems::fill_s3(a);
  elimination::solve_and_print(a, elimination::Pivoting::none, std::cout);
  return 0;
}
