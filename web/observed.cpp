// The kernels' observers for the run panels' drawings, exported from the
// programs' module: what a program computes but does not print, for the
// numbers a student typed.
//
//   web_trace_sweeps(program, tolerance, factor, changes, capacity)
//     one round of an iterative program (simult-*, succ-*, relax-4) with that
//     tolerance (and relax-4's relaxation factor): sweep_until_settled with
//     the program's sweep and system, changes[k] the largest change of sweep
//     k + 1 (at most capacity of them). Returns the sweep count the program
//     prints for that round, or -1 for a program that is not iterative.
//   web_trace_steps(program, start, iterates, capacity, count)
//     one round of tangent-prompt or heron-prompt from that start value
//     (observed_newton.cpp, observed_heron.cpp), iterates[k] the iterate after
//     step k + 1. Returns the number of iterates written and sets *count to
//     the step count the program prints; -1 for another program.
#include <cstring>

#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

namespace {

template <int n, typename Sweep>
int trace(Sweep&& sweep, double tolerance, double* changes, int capacity) {
  double x[n];
  double y[n];
  return iterative::sweep_until_settled(sweep, tolerance, x, y, [&](int sweeps, double change, const double (&)[n]) {
    if (sweeps <= capacity) changes[sweeps - 1] = change;
  }).steps;
}

template <int n, void (*method)(const double (&)[n][n], const double (&)[n], const double (&)[n], double (&)[n])>
int trace_method(const double (&a)[n][n], const double (&b)[n], double tolerance, double* changes, int capacity) {
  return trace<n>([&](const double (&x)[n], double (&y)[n]) { method(a, b, x, y); }, tolerance, changes, capacity);
}

}  // namespace

extern "C" int web_trace_sweeps(const char* program, double tolerance, double factor, double* changes,
                                int capacity) {
  namespace s = iteration_systems;
  using iterative::gauss_seidel_sweep;
  using iterative::jacobi_sweep;
  const auto is = [program](const char* name) { return std::strcmp(program, name) == 0; };
  if (is("simult-3a")) return trace_method<3, jacobi_sweep<3>>(s::t3a_matrix, s::t3a_rhs, tolerance, changes, capacity);
  if (is("simult-3b")) return trace_method<3, jacobi_sweep<3>>(s::t3b_matrix, s::t3b_rhs, tolerance, changes, capacity);
  if (is("simult-3c")) return trace_method<3, jacobi_sweep<3>>(s::t3c_matrix, s::t3c_rhs, tolerance, changes, capacity);
  if (is("simult-3d")) return trace_method<3, jacobi_sweep<3>>(s::t3d_matrix, s::t3d_rhs, tolerance, changes, capacity);
  if (is("simult-4")) return trace_method<4, jacobi_sweep<4>>(s::t4_matrix, s::t4_rhs, tolerance, changes, capacity);
  if (is("succ-3a")) return trace_method<3, gauss_seidel_sweep<3>>(s::t3c_matrix, s::t3c_rhs, tolerance, changes, capacity);
  if (is("succ-3b")) return trace_method<3, gauss_seidel_sweep<3>>(s::t3a_matrix, s::t3a_rhs, tolerance, changes, capacity);
  if (is("succ-3c")) return trace_method<3, gauss_seidel_sweep<3>>(s::t3d_matrix, s::t3d_rhs, tolerance, changes, capacity);
  if (is("succ-4")) return trace_method<4, gauss_seidel_sweep<4>>(s::t4_matrix, s::t4_rhs, tolerance, changes, capacity);
  if (is("relax-4")) {
    return trace<4>(
        [factor](const double (&x)[4], double (&y)[4]) {
          iterative::relaxation_sweep(s::t4_matrix, s::t4_rhs, factor, x, y);
        },
        tolerance, changes, capacity);
  }
  return -1;
}

int web_trace_newton(double start, double* iterates, int capacity, int* count);
int web_trace_heron(double start, double* iterates, int capacity, int* count);

extern "C" int web_trace_steps(const char* program, double start, double* iterates, int capacity, int* count) {
  if (std::strcmp(program, "tangent-prompt") == 0) return web_trace_newton(start, iterates, capacity, count);
  if (std::strcmp(program, "heron-prompt") == 0) return web_trace_heron(start, iterates, capacity, count);
  return -1;
}
