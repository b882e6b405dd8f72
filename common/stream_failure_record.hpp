// The first failure of each standard stream, with its reason (errno) taken
// when it was met, so that a later failure elsewhere (a read error, ERANGE
// from converting a number) does not stand in for it. end_of_run reports
// what is recorded here.
//
// Output: std::cout writes through C's stdout and a failed write leaves the
// stream bad (every later insertion and flush does nothing) with errno its
// reason. The failure is noted by note_output(), which the number reader
// calls before and after it flushes the tied output and end_of_run calls
// when main ends. In between, the programs only compute and insert into
// std::cout, which sets no errno, so the errno seen is that of the write.
//
// Input: the number reader notes a read error (ferror(stdin) when its stream
// buffer reports no more characters) and memory exhausted while it gathers a
// token (ENOMEM) at once, through note_input().
#ifndef SUITE_COMMON_STREAM_FAILURE_RECORD_HPP
#define SUITE_COMMON_STREAM_FAILURE_RECORD_HPP

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace stream_failure_record {

struct FirstFailure {
  bool happened = false;
  int reason = 0;  // errno when it happened; 0 where it is not known
};

inline FirstFailure& output() {
  static FirstFailure failure;
  return failure;
}

inline FirstFailure& input() {
  static FirstFailure failure;
  return failure;
}

inline void note(FirstFailure& failure, int reason) {
  if (!failure.happened) {
    failure.happened = true;
    failure.reason = reason;
  }
}

// Records errno as the output's reason if standard output has failed and no
// failure is recorded yet.
inline void note_output() {
  if (!output().happened && (!std::cout || std::ferror(stdout))) note(output(), errno);
}

inline void note_input(int reason) { note(input(), reason); }

}  // namespace stream_failure_record

#endif
