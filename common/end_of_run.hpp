// The last step of every program: flush the output, and turn a write error, a
// read error, a read that met no number or memory exhausted inside a read
// into a message and a status of its own, so that a failed run is not taken
// for a good one.
//
//     return end_of_run::exit_status(0);
//
// Output. std::cout writes through C's stdout; a failed write leaves the
// stream bad, and every later insertion does nothing. The first failure's
// reason is kept by stream_failure_record as it happened; a failure of the
// final flush is reported with the errno that flush left. SIGPIPE and
// SIGXFSZ keep their default action, which ends the program at the failing
// write as it ends any filter; only where they are ignored do EPIPE and EFBIG
// reach here.
//
// Input. A read error (EISDIR, EBADF, EIO, EAGAIN) ends the read just as the
// end of the input does (eofbit and failbit), so the rounds have already run
// as at end of input; the number reader tells the two apart by ferror(stdin)
// and records the reason when it meets it. Memory exhausted while the reader
// gathers a long token leaves badbit and ENOMEM. A read that met a token
// that is not a number, or a number beyond the double range, sets failbit
// alone, so the rounds run as at the end of the input too; the number reader
// records it with its round and token, and it is reported here as an input
// failure: the output is that of the input read up to there, not of the
// input given. Nothing more is read here.
//
// Memory. Where operator new finds no memory (factor-print's growable
// factors), or GMP and MPFR find none for the software extended type
// (soft_extended.cpp hands that to the new-handler too), the new-handler
// installed here ends the run at once with memory_failure, its line written
// after the output's where that failed too: no std::bad_alloc is thrown,
// since throwing one needs memory as well and, where none is left, ends in
// std::terminate and SIGABRT. The output written before is flushed; it is
// incomplete. Memory exhausted inside a read is the input's failure (above).
//
// The message is one line on standard error,
//     <program>: <texts::output_failed, input_failed or memory_exhausted>: <strerror>
// or without ": <strerror>" where the reason is not known. Both lines are
// written when both streams failed, each with its own reason. A bad token
// has a line of its own, before the input's,
//     <program>: 第<round>轮: <texts::not_a_number or number_out_of_range>: <token>
// the token shown in quotes by number_input.hpp's rule, e.g.
//     relax-4: 第2轮: 不是数字: "1,5"
//
// Status: output_failure (the output is incomplete) over memory_failure (the
// output stops where the memory ran out) over input_failure (a read error or
// a bad token: the output is complete, the output of a run whose input ended
// there) over the status main computed.
#ifndef SUITE_COMMON_END_OF_RUN_HPP
#define SUITE_COMMON_END_OF_RUN_HPP

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "stream_failure_record.hpp"
#include "texts.hpp"

#ifndef SUITE_PROGRAM_NAME
#error "SUITE_PROGRAM_NAME (the program's name for its messages) is set by add_suite_program"
#endif

namespace end_of_run {

inline constexpr int output_failure = 1;
inline constexpr int input_failure = 2;
inline constexpr int memory_failure = 3;

inline void report(const char* text, int reason) {
  if (reason != 0) {
    std::fprintf(stderr, "%s: %s: %s\n", SUITE_PROGRAM_NAME, text, std::strerror(reason));
  } else {
    std::fprintf(stderr, "%s: %s\n", SUITE_PROGRAM_NAME, text);
  }
}

// Reports each failure and gives the run's status; memory_exhausted: the run
// ends because operator new found no memory.
inline int final_status(int status, bool memory_exhausted) {
  stream_failure_record::note_output();
  errno = 0;
  if (!std::cout.flush() || std::ferror(stdout)) stream_failure_record::note_output();
  const stream_failure_record::FirstFailure output = stream_failure_record::output();
  stream_failure_record::FirstFailure input = stream_failure_record::input();
  // A read error or a bad stream of a read made other than by the number reader.
  if (!input.happened && (std::ferror(stdin) || std::cin.bad())) input.happened = true;

  if (output.happened) report(texts::output_failed, output.reason);
  if (memory_exhausted) report(texts::memory_exhausted, ENOMEM);
  const stream_failure_record::BadToken& bad_token = stream_failure_record::bad_token();
  if (bad_token.happened) {
    std::fprintf(stderr, "%s: %s%d%s: %s: %s\n", SUITE_PROGRAM_NAME, texts::input_round_prefix, bad_token.round,
                 texts::input_round_suffix, bad_token.out_of_range ? texts::number_out_of_range : texts::not_a_number,
                 bad_token.shown);
  }
  if (input.happened) report(texts::input_failed, input.reason);
  if (output.happened) return output_failure;
  if (memory_exhausted) return memory_failure;
  if (input.happened || bad_token.happened) return input_failure;
  return status;
}

inline int exit_status(int status) { return final_status(status, false); }

[[noreturn]] inline void end_for_want_of_memory() { std::exit(final_status(0, true)); }

inline const bool new_handler_installed = (std::set_new_handler(end_for_want_of_memory), true);

}  // namespace end_of_run

#endif
