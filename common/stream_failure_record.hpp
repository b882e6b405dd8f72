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
//
// A bad token: the first read of standard input that met a token that is not
// a number, or a number beyond the double range, is noted by the number
// reader through note_bad_token(), with the program's round and the token as
// the message shows it (number_input.hpp). The stream stays failed, so no
// later read meets another.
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

// A message shows at most the first 40 bytes of a bad token, each at most a
// four-character escape, in quotes, with "..." after them where the token is
// longer (number_input.hpp gives the rule).
inline constexpr int shown_token_bytes = 40;
inline constexpr int shown_token_capacity = 2 + 4 * shown_token_bytes + 3 + 1;

struct BadToken {
  bool happened = false;
  bool out_of_range = false;  // a number beyond the double range; else not a number
  int round = 0;
  char shown[shown_token_capacity] = {};
};

inline BadToken& bad_token() {
  static BadToken token;
  return token;
}

// Records the first bad token; shown is NUL-terminated and fits the capacity.
inline void note_bad_token(int round, bool out_of_range, const char* shown) {
  BadToken& token = bad_token();
  if (token.happened) return;
  token.happened = true;
  token.out_of_range = out_of_range;
  token.round = round;
  int i = 0;
  for (; shown[i] != '\0' && i + 1 < shown_token_capacity; ++i) token.shown[i] = shown[i];
  token.shown[i] = '\0';
}

}  // namespace stream_failure_record

#endif
