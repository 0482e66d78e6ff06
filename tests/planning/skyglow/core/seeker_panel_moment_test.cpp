// The moment the Milky Way seeker's sky dome shows.
#include "planning/skyglow/core/seeker_panel_moment.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

constexpr std::int64_t kTwentyHundred = 1'782'590'400'000;  // some day at 20:00 UTC
constexpr std::int64_t kReference = 1'782'600'000'000;

TEST(SeekerPanelMomentTest, TheSliderSpansOneSiderealDayWhileItIsDraggedOrPlays) {
  // Half way: 11 h 58 min 2.046 s, rounded to whole milliseconds.
  EXPECT_EQ(seekerPanelMoment(kReference, kTwentyHundred, 0.5, true), kTwentyHundred + 43'082'046);
  EXPECT_EQ(seekerPanelMoment(kReference, kTwentyHundred, 0, true), kTwentyHundred);
  EXPECT_EQ(seekerPanelMoment(kReference, kTwentyHundred, 1, true), kTwentyHundred + kSiderealDayMs);
}

TEST(SeekerPanelMomentTest, AnIdleSliderFollowsTheReferenceTimeWhereverItStands) {
  for (double fraction : {0.0, 0.25, 0.5, 1.0}) {
    EXPECT_EQ(seekerPanelMoment(kReference, kTwentyHundred, fraction, false), kReference);
  }
}

}  // namespace
}  // namespace orvane::planning
