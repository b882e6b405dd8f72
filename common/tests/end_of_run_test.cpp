// end_of_run::exit_status where both standard streams have failed: each line
// gives its stream's own first reason, and the failed input is told without
// another read, which would take characters that belong to whoever reads the
// input next.
#define SUITE_PROGRAM_NAME "end_of_run_test"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "end_of_run.hpp"
#include "number_input.hpp"
#include "texts.hpp"

namespace {

// Puts the descriptor in place of `target` (0 or 1) and closes it.
void put_in_place(int descriptor, int target) {
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(dup2(descriptor, target), target);
  close(descriptor);
}

TEST(EndOfRun, BothReasonsAndNoReadAfterAFailedInput) {
  const int saved_input = dup(0);
  const int saved_output = dup(1);
  std::fflush(stdout);

  // A read of a directory fails with EISDIR; then a pipe holding a number
  // takes its place, and a write to the full device fails with ENOSPC.
  put_in_place(open("/", O_RDONLY), 0);
  double value = 1;
  number_input::read(std::cin, value, 1);
  ASSERT_NE(std::ferror(stdin), 0);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const std::string waiting = "0.001\n";
  ASSERT_EQ(write(pipe_ends[1], waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
  close(pipe_ends[1]);
  put_in_place(pipe_ends[0], 0);
  put_in_place(open("/dev/full", O_WRONLY), 1);
  std::cout << "lost" << std::flush;

  testing::internal::CaptureStderr();
  const int status = end_of_run::exit_status(0);
  const std::string messages = testing::internal::GetCapturedStderr();

  put_in_place(saved_output, 1);
  std::clearerr(stdout);
  std::cout.clear();
  char left[16] = {};
  const ssize_t left_bytes = read(0, left, sizeof left);
  put_in_place(saved_input, 0);
  std::clearerr(stdin);
  std::cin.clear();

  EXPECT_EQ(status, end_of_run::output_failure);
  EXPECT_EQ(messages, std::string("end_of_run_test: ") + texts::output_failed + ": No space left on device\n" +
                          "end_of_run_test: " + texts::input_failed + ": Is a directory\n");
  EXPECT_EQ(std::string(left, left_bytes > 0 ? static_cast<std::size_t>(left_bytes) : 0), waiting);
}

// A token that is not a number: the read's round and the token, shown from
// where the read began up to the white space after it, with status 2.
TEST(EndOfRun, ABadTokenIsNamedWithItsRound) {
  const int saved_input = dup(0);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const std::string waiting = "0.5 1.5e+x\x01 2\n";
  ASSERT_EQ(write(pipe_ends[1], waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
  close(pipe_ends[1]);
  put_in_place(pipe_ends[0], 0);
  double value = 1;
  number_input::read(std::cin, value, 1);
  number_input::read(std::cin, value, 2);
  number_input::read(std::cin, value, 3);

  testing::internal::CaptureStderr();
  const int status = end_of_run::exit_status(0);
  const std::string messages = testing::internal::GetCapturedStderr();
  put_in_place(saved_input, 0);
  std::clearerr(stdin);
  std::cin.clear();

  EXPECT_EQ(value, 0);
  EXPECT_EQ(status, end_of_run::input_failure);
  EXPECT_EQ(messages, std::string("end_of_run_test: ") + texts::input_round_prefix + "2" + texts::input_round_suffix +
                          ": " + texts::not_a_number + ": \"1.5e+x\\x01\"\n");
}

}  // namespace
