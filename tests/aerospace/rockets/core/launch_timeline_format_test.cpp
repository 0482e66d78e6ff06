/*
 * Feeds fixed offsets and events to the launch timeline helpers and compares the clock text, the
 * event classes and the filtered list with expected values. The edge cases sit in tables, whose
 * loops add the current input to a failure message. The tests share no state.
 */
#include "aerospace/rockets/core/launch_timeline_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::aerospace {
namespace {

// Seconds are rounded before they are split, so 59.5 becomes 60 and reads T+1:00. The sign follows
// the rounded value: -0.4 gives 0 and a plus. Hours do not roll over into days: 90061 s is 25 h, 1
// min and 1 s.
TEST(LaunchTimelineFormat, FlightClockOfAnOffset) {
  const std::vector<std::pair<double, std::string>> cases{
      {0, "T+0:00"},         {59.5, "T+1:00"},          {754, "T+12:34"},    {3599.4, "T+59:59"},
      {3600, "T+1:00:00"},   {3725, "T+1:02:05"},       {-90, "T\u22121:30"}, {-0.5, "T\u22120:01"},
      {-0.4, "T+0:00"},      {90061, "T+25:01:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTimelineOffset(seconds), text) << seconds;
  EXPECT_EQ(formatTimelineOffset(std::numeric_limits<double>::infinity()), "T+0:00");
}

TEST(LaunchTimelineFormat, KeyEvents) {
  struct Case {
    int typeId;
    std::string abbrev;
    bool meco, stage2, highlighted;
  };
  // With type id -1 the name decides, whatever its letter case, while ids 12 and 13 decide despite
  // an unrelated name. Extra words, as in the "burn" row, break the match.
  const std::vector<Case> cases{
      {-1, "meco", true, false, true},
      {-1, "MECO", true, false, true},
      {12, "Engine cutoff", true, false, true},
      {-1, "Stage 2 Separation", false, true, true},
      {-1, "Stage 2 separation burn", false, false, false},
      {13, "Fairing", false, true, true},
      {10, "Max-Q", false, false, true},
      {15, "Payload deploy", false, false, true},
      {11, "SECO", false, false, false},
  };
  for (const Case& c : cases) {
    const LaunchTimelineEvent event{c.typeId, c.abbrev, 100};
    EXPECT_EQ(isMecoEvent(event), c.meco) << c.abbrev;
    EXPECT_EQ(isStage2SeparationEvent(event), c.stage2) << c.abbrev;
    EXPECT_EQ(isHighlightedTimelineEvent(event), c.highlighted) << c.abbrev;
  }
}

// An offset of exactly 0 is kept, and NaN is dropped like a negative offset.
TEST(LaunchTimelineFormat, OnlyEventsFromLiftoffAreShown) {
  const std::vector<LaunchTimelineEvent> events{{-1, "Fuel load", -2400},
                                                {-1, "Liftoff", 0},
                                                {-1, "Odd", std::numeric_limits<double>::quiet_NaN()},
                                                {12, "MECO", 150}};
  const auto shown = timelineEventsFromLiftoff(events);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].abbrev, "Liftoff");
  EXPECT_EQ(shown[1].abbrev, "MECO");
  EXPECT_TRUE(timelineEventsFromLiftoff({{-1, "Fuel load", -2400}, {-1, "Poll", -60}}).empty());
}

}  // namespace
}  // namespace orvane::aerospace
