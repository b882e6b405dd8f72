// The step budget of the root finders' loops, and how a loop ended.
#ifndef SUITE_ROOTS_STEP_BUDGET_HPP
#define SUITE_ROOTS_STEP_BUDGET_HPP

#include <optional>

#include "bounded_loop.hpp"

namespace roots {

// At most this many steps, or no_step_limit: then only the stopping rule ends
// the loop, and the caller answers for its holding (in fewer than INT_MAX
// steps, the range of the count).
using StepLimit = std::optional<int>;
inline constexpr std::nullopt_t no_step_limit = std::nullopt;

// How a loop ended (bounded_loop.hpp); when the step limit was reached first,
// steps is the limit, or 0 for a limit below 1.
using bounded_loop::Outcome;

}  // namespace roots

#endif
