/*
 * Checks the header state chosen from whether a frame is firing and the seconds to the next slot.
 * Firing wins over any time; otherwise −0.5 to 10.5 s, ends included, is starting, and the rest or
 * no slot is waiting.
 */
#include "planning/eclipse_planner/core/auto_shoot_header_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::planning {
namespace {

TEST(AutoShootHeaderStateTest, FiringStartingAndWaitingByTheNextSlot) {
  using Kind = AutoShootHeaderState::Kind;
  struct Case {
    bool firing;
    std::optional<double> seconds;
    AutoShootHeaderState expected;
  };
  // The countdown rounds up but stays within 0 to 10: 3.2 shows 4, 10.5 shows 10 and −0.5 shows 0.
  const std::vector<Case> cases = {
      {true, 3.2, {Kind::capturing, 0}},
      {true, std::nullopt, {Kind::capturing, 0}},
      {false, 3.2, {Kind::starting, 4}},
      {false, 12.0, {Kind::waiting, 0}},
      {false, std::nullopt, {Kind::waiting, 0}},
      // The window's edges, each side.
      {false, 10.5, {Kind::starting, 10}},
      {false, 10.51, {Kind::waiting, 0}},
      {false, -0.5, {Kind::starting, 0}},
      {false, -0.51, {Kind::waiting, 0}},
      {false, 0.0, {Kind::starting, 0}},
      {false, 0.01, {Kind::starting, 1}},
      {false, 10.2, {Kind::starting, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds ? std::to_string(*c.seconds) : "none");
    EXPECT_EQ(autoShootHeaderState(c.firing, c.seconds), c.expected);
  }
}

}  // namespace
}  // namespace orvane::planning
