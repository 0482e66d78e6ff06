/*
 * Works out a hyperlapse: the number of frames, the shooting time, the clip length, the spacing
 * between frames and the walking speed. One mode starts from the shooting time and the interval,
 * the other from the route and the distance moved per frame; either way the frame count comes
 * first and the rest follows from it. The tests also cover the limits of that count, the distance
 * texts and the reading of typed numbers.
 */
#include "planning/exposure/core/hyperlapse_plan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(HyperlapsePlanTest, DefaultsInBothModes) {
  HyperlapseInputs in;
  auto r = computeHyperlapse(in);
  EXPECT_EQ(r.frames, 720);
  EXPECT_DOUBLE_EQ(r.shootSeconds, 3600);
  EXPECT_DOUBLE_EQ(r.clipSeconds, 24);
  // 720 frames have 719 gaps between them, so the 1000 m are divided by 719.
  EXPECT_NEAR(r.spacingMeters, 1000.0 / 719, 1e-12);
  EXPECT_DOUBLE_EQ(r.speedKmh, 1);

  in.mode = HyperlapseMode::moveDistance;
  r = computeHyperlapse(in);
  EXPECT_EQ(r.frames, 200);
  // In this mode the time is counted over gaps too: 199 · 5 s = 995 s.
  EXPECT_DOUBLE_EQ(r.shootSeconds, 995);
  EXPECT_NEAR(r.clipSeconds, 6.67, 0.005);
  EXPECT_NEAR(r.spacingMeters, 5.03, 0.005);
  EXPECT_NEAR(r.speedKmh, 3.62, 0.005);
}

TEST(HyperlapsePlanTest, FrameCountIsClampedToOneFrameAndAMillion) {
  HyperlapseInputs in{.mode = HyperlapseMode::moveDistance, .distanceKm = 0.004, .moveMeters = 5};
  // 4 m at 5 m per move is less than one frame, so the count is raised to 1. One frame has no
  // gaps: time and speed become 0 instead of dividing by zero, and the spacing is the whole route.
  auto r = computeHyperlapse(in);
  EXPECT_EQ(r.frames, 1);
  EXPECT_DOUBLE_EQ(r.shootSeconds, 0);
  EXPECT_DOUBLE_EQ(r.speedKmh, 0);
  EXPECT_DOUBLE_EQ(r.spacingMeters, 4);
  EXPECT_DOUBLE_EQ(r.clipSeconds, 1.0 / 30);

  in = {.mode = HyperlapseMode::moveDistance, .distanceKm = 10000, .moveMeters = 0.001};
  EXPECT_EQ(computeHyperlapse(in).frames, 1000000);
  in = {.mode = HyperlapseMode::shootingTime, .intervalSec = 0.0001, .durationMin = 1e6};
  EXPECT_EQ(computeHyperlapse(in).frames, 1000000);
}

TEST(HyperlapsePlanTest, OneMinuteAtOneFramePerMinute) {
  const auto r = computeHyperlapse({.intervalSec = 60, .durationMin = 1});
  EXPECT_EQ(r.frames, 1);
  // When the time is given, it stays 60 s even for a single frame, so 1 km in a minute gives 60
  // km/h.
  EXPECT_DOUBLE_EQ(r.speedKmh, 60);
  EXPECT_DOUBLE_EQ(r.spacingMeters, 1000);
}

TEST(HyperlapsePlanTest, MoveDistanceTextInBothUnitSystems) {
  struct Case {
    double metres;
    bool us;
    const char* text;
  };
  // The unit is chosen before rounding, which is why 0.999 m reads 100 cm and 0.3047 m reads 12.0
  // in.
  const Case cases[] = {
      {5, true, "16.4 ft"},   {0.2, true, "7.9 in"},  {100, true, "328.1 ft"}, {200, true, "0.12 mi"},
      {500, true, "0.31 mi"}, {0.5, false, "50 cm"},  {5, false, "5.0 m"},     {150, false, "0.15 km"},
      {0.999, false, "100 cm"}, {1, false, "1.0 m"}, {99.9, false, "99.9 m"}, {100, false, "0.10 km"},
      // 12 inches and 528 feet: the boundaries, on both sides.
      {0.3047, true, "12.0 in"}, {0.3048, true, "1.0 ft"}, {160.9, true, "527.9 ft"}, {160.94, true, "0.10 mi"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatMoveDistance(c.metres, c.us), c.text) << c.metres << " " << c.us;
}

TEST(HyperlapsePlanTest, PlainNumbersAndPositiveEntries) {
  EXPECT_EQ(formatPlainNumber(5), "5");
  EXPECT_EQ(formatPlainNumber(23.976), "23.976");
  EXPECT_EQ(formatPlainNumber(0.5), "0.5");
  EXPECT_EQ(formatPlainNumber(29.97), "29.97");
  // The text is the shortest that reads back as the same double, so the binary remainder of the
  // sum stays visible.
  EXPECT_EQ(formatPlainNumber(0.1 + 0.2), "0.30000000000000004");

  EXPECT_EQ(parsePositiveNumber(" 2.5 "), 2.5);
  EXPECT_EQ(parsePositiveNumber("10"), 10);
  EXPECT_EQ(parsePositiveNumber(".5"), 0.5);
  // The whole text has to be one finite number above zero; 1e999 has the right form but overflows
  // a double.
  for (const char* bad : {"", "  ", "0", "-1", "abc", "1.2.3", "5 km", "inf", "nan", "1e999"}) {
    EXPECT_FALSE(parsePositiveNumber(bad)) << bad;
  }
}

}  // namespace
}  // namespace orvane::planning
