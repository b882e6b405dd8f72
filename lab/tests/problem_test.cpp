#include <gtest/gtest.h>

#include "problem.hpp"

TEST(Problem, Placeholder) { SUCCEED(); }
