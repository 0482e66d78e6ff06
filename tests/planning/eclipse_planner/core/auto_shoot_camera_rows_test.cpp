#include "planning/eclipse_planner/core/auto_shoot_camera_rows.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvane::planning {
namespace {

using Kind = AutoShootFeedbackRow::Kind;

TEST(AutoShootFeedbackRow, FollowsFeedbackDestinationAndHeldFrames) {
  struct Case {
    bool feedback;
    bool toComputer;
    std::int64_t held;
    AutoShootFeedbackRow expected;
  };
  const Case cases[] = {
      // Metered runs: a card-only camera has nothing to meter, whatever it holds.
      {true, false, 0, {Kind::cardOnlyPlanned}},
      {true, false, 3, {Kind::cardOnlyPlanned}},
      // A host copy: a note, or the queue from its first held frame on.
      {true, true, 0, {Kind::hostCopy}},
      {true, true, 1, {Kind::hostQueue, 1}},
      {true, true, 12, {Kind::hostQueue, 12}},
      // Without feedback a host copy stalls the run and offers card-only saving.
      {false, true, 0, {Kind::sendsToHost, 0, true}},
      {false, true, 1, {Kind::hostQueueStall, 1, true}},
      {false, true, 7, {Kind::hostQueueStall, 7, true}},
      // Frames still held from before stall a card-only camera too.
      {false, false, 0, {}},
      {false, false, 1, {Kind::hostQueueStall, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(autoShootFeedbackRow(c.feedback, c.toComputer, c.held), c.expected)
        << "feedback " << c.feedback << " to computer " << c.toComputer << " held " << c.held;
  }
}

TEST(AutoShootModeRow, TellsALockedApertureFromALockedMode) {
  struct Case {
    bool locked;
    bool controller;
    std::optional<bool> shutter;
    std::optional<bool> aperture;
    AutoShootModeRow expected;
  };
  const Case cases[] = {
      {false, true, true, false, AutoShootModeRow::none},
      {true, true, true, false, AutoShootModeRow::apertureLocked},
      {true, true, false, false, AutoShootModeRow::modeLocked},
      {true, true, true, true, AutoShootModeRow::modeLocked},
      {true, true, true, std::nullopt, AutoShootModeRow::modeLocked},
      {true, true, std::nullopt, false, AutoShootModeRow::modeLocked},
      {true, false, true, false, AutoShootModeRow::modeLocked},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(autoShootModeRow(c.locked, c.controller, c.shutter, c.aperture), c.expected)
        << "locked " << c.locked << " controller " << c.controller << " shutter " << c.shutter.value_or(-1)
        << " aperture " << c.aperture.value_or(-1);
  }
}

}  // namespace
}  // namespace orvane::planning
