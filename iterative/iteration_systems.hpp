// The five built-in systems A x = b of the iterative solvers, all in double.
//
//   T3a  strictly dominant diagonal in every row; solution (1, 2, -1).
//   T3b  T3a with the order of its equations and of its unknowns reversed;
//        solution (-1, 2, 1).
//   T3c  Jacobi reaches the solution (-1, 2, 1) at its second sweep,
//        Gauss-Seidel grows without bound.
//   T3d  Jacobi grows without bound, Gauss-Seidel converges to
//        (-1/3, -5/3, 0).
//   T4   -4 on the diagonal, 1 elsewhere; solution (-1, -1, -1, -1).
//
// No diagonal entry is zero; the sweeps divide by them untested.
#ifndef SUITE_ITERATIVE_ITERATION_SYSTEMS_HPP
#define SUITE_ITERATIVE_ITERATION_SYSTEMS_HPP

#include "floating_point.hpp"

namespace iteration_systems {

inline constexpr double t3a_matrix[3][3] = {{5, 2, 1}, {2, 8, -3}, {1, -3, -6}};
inline constexpr double t3a_rhs[3] = {8, 21, 1};

inline constexpr double t3b_matrix[3][3] = {{-6, -3, 1}, {-3, 8, 2}, {1, 2, 5}};
inline constexpr double t3b_rhs[3] = {1, 21, 8};

inline constexpr double t3c_matrix[3][3] = {{1, 2, -2}, {1, 1, 1}, {2, 2, 1}};
inline constexpr double t3c_rhs[3] = {1, 2, 3};

inline constexpr double t3d_matrix[3][3] = {{2, -1, 1}, {2, 2, 2}, {-1, -1, 2}};
inline constexpr double t3d_rhs[3] = {1, -4, 2};

inline constexpr double t4_matrix[4][4] = {{-4, 1, 1, 1}, {1, -4, 1, 1}, {1, 1, -4, 1}, {1, 1, 1, -4}};
inline constexpr double t4_rhs[4] = {1, 1, 1, 1};

}  // namespace iteration_systems

#endif
