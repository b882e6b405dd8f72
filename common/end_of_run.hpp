// The last step of every program: flush the output, and turn a write error, a
// read error or memory exhausted inside a read into a message and a status of
// its own, so that a failed run is not taken for a good one.
//
//     return end_of_run::exit_status(0);
//
// Output. std::cout writes through C's stdout; a failed write sets the
// stream's badbit and ferror(stdout), and every later insertion does nothing,
// so errno still holds the reason when main ends. A failure of the final
// flush is reported with the errno that flush left. SIGPIPE and SIGXFSZ keep
// their default action, which ends the program at the failing write as it
// ends any filter; only where they are ignored do EPIPE and EFBIG reach here.
//
// Input. A read error (EISDIR, EBADF, EIO, EAGAIN) ends the extraction just as
// the end of the input does (eofbit and failbit), so the rounds have already
// run as at end of input; only ferror(stdin) tells the two apart. Memory
// exhausted while an extraction gathers a long token leaves badbit, with the
// std::bad_alloc swallowed. A non-number or an overflowing number sets
// failbit alone and is no failure.
//
// The message is one line on standard error,
//     <program>: <texts::output_failed or texts::input_failed>: <strerror>
// or without ": <strerror>" where the reason is not known. Both lines are
// written when both streams failed. When they did, errno holds the reason of
// whichever failed last: the input's reason is then found again by one more
// read (a read error repeats), and the output's is given only if it differs.
//
// Status: output_failure (the output is incomplete) over input_failure (the
// output is complete, the output of a run whose input ended there) over the
// status main computed.
#ifndef SUITE_COMMON_END_OF_RUN_HPP
#define SUITE_COMMON_END_OF_RUN_HPP

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "texts.hpp"

#ifndef SUITE_PROGRAM_NAME
#error "SUITE_PROGRAM_NAME (the program's name for its messages) is set by add_suite_program"
#endif

namespace end_of_run {

inline constexpr int output_failure = 1;
inline constexpr int input_failure = 2;

inline void report(const char* text, int reason) {
  if (reason != 0) {
    std::fprintf(stderr, "%s: %s: %s\n", SUITE_PROGRAM_NAME, text, std::strerror(reason));
  } else {
    std::fprintf(stderr, "%s: %s\n", SUITE_PROGRAM_NAME, text);
  }
}

inline int exit_status(int status) {
  const int last_reason = errno;
  const bool output_failed_before = !std::cout || std::ferror(stdout);
  errno = 0;
  const bool output_failed = output_failed_before || !std::cout.flush() || std::ferror(stdout);
  const int flush_reason = errno;
  const bool read_error = std::ferror(stdin) != 0;
  const bool input_failed = read_error || std::cin.bad();

  int input_reason = read_error ? last_reason : ENOMEM;
  if (input_failed && read_error && output_failed_before) {
    std::clearerr(stdin);
    errno = 0;
    input_reason = (std::getc(stdin) == EOF && std::ferror(stdin)) ? errno : 0;
  }
  int output_reason = output_failed_before ? last_reason : flush_reason;
  if (output_failed_before && input_failed && (input_reason == 0 || output_reason == input_reason)) {
    output_reason = 0;
  }

  if (output_failed) report(texts::output_failed, output_reason);
  if (input_failed) report(texts::input_failed, input_reason);
  if (output_failed) return output_failure;
  if (input_failed) return input_failure;
  return status;
}

}  // namespace end_of_run

#endif
