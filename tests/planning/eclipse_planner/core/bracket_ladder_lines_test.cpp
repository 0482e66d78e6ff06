#include "planning/eclipse_planner/core/bracket_ladder_lines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(BracketLadderFrames, FiveFramesOneEvApart) {
  const auto frames = bracketLadderFrames(5, 1.0, 12.0, 1.0 / 125, std::nullopt);
  ASSERT_EQ(frames.size(), 5u);
  const double evs[] = {14, 13, 12, 11, 10};
  const double shutters[] = {1.0 / 500, 1.0 / 250, 1.0 / 125, 1.0 / 60, 1.0 / 30};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].k, static_cast<int>(i) - 2);
    EXPECT_DOUBLE_EQ(frames[i].ev, evs[i]);
    EXPECT_NEAR(frames[i].shutterSeconds, shutters[i], 1e-9) << i;
    EXPECT_EQ(frames[i].emphasised, i == 2);
    EXPECT_FALSE(frames[i].overLimit);
  }
}

TEST(BracketLadderFrames, OverTheLimitBeyondASixthOfAStop) {
  // Reference 1 s: the frames are 1/2, 1 and 2 s (step 1), or 0.8, 1, 1.3 s (step ⅓).
  const auto third = bracketLadderFrames(3, 1.0 / 3, 5.0, 1.0, 1.0);
  EXPECT_NEAR(third[2].shutterSeconds, 1.3, 1e-9);
  EXPECT_TRUE(third[2].overLimit);   // 1.3 s > 1.1225 s
  EXPECT_FALSE(third[1].overLimit);  // 1 s, the limit itself
  EXPECT_FALSE(third[0].overLimit);
  const auto free = bracketLadderFrames(3, 1.0 / 3, 5.0, 1.0, std::nullopt);
  for (const auto& frame : free) EXPECT_FALSE(frame.overLimit);
  // 1.1225 × 1 s lies between the standard 1 s and 1.3 s: a limit of 1.2 s lets 1.3 s pass.
  EXPECT_FALSE(bracketLadderFrames(3, 1.0 / 3, 5.0, 1.0, 1.2)[2].overLimit);
}

TEST(BracketLadderFrames, ThirdStepsSnapToStandardSpeeds) {
  const auto frames = bracketLadderFrames(7, 2.0 / 3, 8.0, 1.0 / 60, std::nullopt);
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_NEAR(frames.front().ev, 10.0, 1e-12);
  EXPECT_NEAR(frames.back().ev, 6.0, 1e-12);
  EXPECT_NEAR(frames.front().shutterSeconds, 1.0 / 250, 1e-9);  // 2^−2 / 60 = 1/240
  EXPECT_NEAR(frames.back().shutterSeconds, 1.0 / 15, 1e-9);    // 2^2 / 60 = 1/15
}

}  // namespace
}  // namespace orvane::planning
