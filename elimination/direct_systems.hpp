// The two built-in linear systems of the direct solvers.
//
// S4 (4x4) is held in extended precision. Its leading entry a00 = e * 0.3 is
// about 3e-16, tiny beside 5.291, 11.2 and 1 below it, so that elimination
// without row interchanges divides by it and loses the solution. Every other
// entry is the double nearest its decimal, widened exactly: 59.14 is held as
// 59.14000000000000056843..., not as the extended value nearest 59.14. a00 is
// the extended product of two widened doubles, rounded once to extended; it is
// not a double.
//
// S3 (3x3, augmented with its right-hand side) is held in double.
#ifndef SUITE_ELIMINATION_DIRECT_SYSTEMS_HPP
#define SUITE_ELIMINATION_DIRECT_SYSTEMS_HPP

#include "floating_point.hpp"

namespace direct_systems {

// The 15 entries of the S4 matrix after a00, row-major.
inline constexpr double s4_entries[15] = {
    /* row 0, after a00 */ 59.14, 3, 1,
    /* row 1 */ 5.291, -6.13, -1, 2,
    /* row 2 */ 11.2, 9, 5, 2,
    /* row 3 */ 1, 2, 1, 1,
};

// The two right-hand sides of S4; they differ only in entry 1. The 46.78 one
// is always column 4 of an augmented array, the 49.78 one a separate vector.
inline constexpr double s4_rhs_46_78[4] = {59.17, 46.78, 1, 2};
inline constexpr double s4_rhs_49_78[4] = {59.17, 49.78, 1, 2};

// The double nearest 1e-15, 1.00000000000000007770539987666e-15.
inline constexpr double literal_factor = 1e-15;

// S3 augmented with its right-hand side in column 3.
inline constexpr double s3[3][4] = {
    {0.101, 2.304, 3.555, 1.183},
    {-1.347, 3.712, 4.623, 2.137},
    {-2.835, 1.072, 5.643, 3.035},
};

// 10 to the power -15 as pow(10, -15) comes out of the C library of the
// platform the exercises were written for, whose pow forms a negative whole
// power by repeated squaring: the base becomes 1/10 rounded to double, and
// the result is built over the bits of 15, each product rounded to double.
// Gives 1.0000000000000017e-15, eight units in the last place above the
// double nearest 1e-15, on every machine with IEEE double arithmetic,
// whatever the machine's own pow returns (glibc's, for one, returns the
// nearest double).
double power_factor();

// a00 = e * 0.3: both doubles widened exactly, the product rounded once to
// extended. With the literal factor 3.00000000000000012218e-16, with the power
// factor 3.00000000000000485516e-16.
extended form_a00(double e);

// S4's matrix with a00 formed from e, widened into a 4x4 extended array.
void fill_s4_matrix(extended (&a)[4][4], double e);

// S4 augmented with the 46.78 right-hand side in column 4.
void fill_s4_augmented(extended (&a)[4][5], double e);

// The 49.78 right-hand side, widened.
void fill_s4_rhs_49_78(extended (&b)[4]);

// S3 copied into a 3x4 double array.
void fill_s3(double (&a)[3][4]);

}  // namespace direct_systems

#endif
