#include <gtest/gtest.h>

#include "expression.hpp"

TEST(Expression, Placeholder) { SUCCEED(); }
