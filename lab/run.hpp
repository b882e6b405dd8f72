// The run of a lab program: read the problem, parse it, compute.
#ifndef SUITE_LAB_RUN_HPP
#define SUITE_LAB_RUN_HPP

#include <flint/flint.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "end_of_run.hpp"
#include "lab_texts.hpp"
#include "problem.hpp"

namespace lab {

// Writes the one line of a refused problem:
//     <program>: line L, column C: <what was expected>
//     <program>: 第 L 行第 C 列：<what was expected>
inline void report(const ProblemError& error) {
  const std::string where = say(Text::position, {std::to_string(error.line), std::to_string(error.column)});
  std::fprintf(stderr, "%s: %s%s\n", SUITE_PROGRAM_NAME, where.c_str(), error.what());
}

// GMP's and MPFR's memory, from the C heap: where none is left the run ends
// as end_of_run ends it for operator new (status and message), not by GMP's
// abort.
inline void* allocate_numbers(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) end_of_run::end_for_want_of_memory();
  return block;
}
inline void* reallocate_numbers(void* block, std::size_t, std::size_t size) {
  void* moved = std::realloc(block, size);
  if (moved == nullptr) end_of_run::end_for_want_of_memory();
  return moved;
}
inline void free_numbers(void* block, std::size_t) { std::free(block); }

// FLINT's and Arb's memory (the spectral radius) by the same rule.
inline void* allocate_flint_zeroed(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  if (block == nullptr) end_of_run::end_for_want_of_memory();
  return block;
}
inline void* reallocate_flint(void* block, std::size_t size) {
  void* moved = std::realloc(block, size);
  if (moved == nullptr) end_of_run::end_for_want_of_memory();
  return moved;
}
inline void free_flint(void* block) { std::free(block); }

// Routes GMP's, MPFR's, FLINT's and Arb's allocation through the functions
// above.
inline void route_number_memory() {
  mp_set_memory_functions(allocate_numbers, reallocate_numbers, free_numbers);
  __flint_set_memory_functions(allocate_numbers, allocate_flint_zeroed, reallocate_flint, free_flint);
}

// Reads the problem from standard input, parses it with fields (and
// language_field(), its language taken first by language_asked) and hands it
// to compute(problem), which checks all it needs before it writes anything.
// A refused problem (ProblemError, from the parser or from compute) gives
// the line of report() and bad_problem_status, nothing on standard output; a
// failed read ends the run with nothing computed. Returns the exit status
// (end_of_run's, which reports a failed stream).
//
// Memory that runs out ends the run as end_of_run ends it (status 3, its
// message, the output so far flushed) wherever it runs out: operator new
// calls end_of_run's new-handler, GMP and MPFR call allocate_numbers, and a
// library that allocates from the C heap itself and throws std::bad_alloc
// where that fails (Eigen's matrices of the spectral radius) is caught here.
template <typename Compute>
int run(const std::vector<Field>& fields, Compute&& compute) {
  route_number_memory();
  std::string text;
  try {
    if (!read_problem_text(std::cin, text)) return end_of_run::exit_status(0);
    text_language = language_asked(text);
    std::vector<Field> all_fields = fields;
    all_fields.push_back(language_field());
    const Problem problem = parse_problem(text, all_fields);
    compute(problem);
  } catch (const ProblemError& error) {
    report(error);
    return end_of_run::exit_status(bad_problem_status);
  } catch (const std::bad_alloc&) {
    end_of_run::end_for_want_of_memory();
  }
  return end_of_run::exit_status(0);
}

}  // namespace lab

#endif
