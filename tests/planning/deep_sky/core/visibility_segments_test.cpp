#include "planning/deep_sky/core/visibility_segments.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMinute = 60000;

// A target observable from 10:20.3 to 40:00.7 (minutes), the Moon up from
// 25:30 to the end; the separation grows one degree a minute and the
// illumination gives away the instant it was taken at.
NightVisibilitySample scripted(std::int64_t t) {
  NightVisibilitySample sample;
  sample.observable = t >= 620300 && t < 2400700;
  sample.moonUp = t >= 1530000;
  sample.separation = static_cast<double>(t) / kMinute;
  sample.illumination = static_cast<double>(t) / 1e9;
  sample.moonAltitude = -static_cast<double>(t) / kMinute;
  return sample;
}

TEST(VisibilitySegments, BoundariesAreBisectedToHalfASecond) {
  int calls = 0;
  const auto segments = scanVisibilitySegments(0, 50 * kMinute + 15000, [&](std::int64_t t) {
    ++calls;
    return scripted(t);
  });
  ASSERT_EQ(segments.size(), 2u);
  const auto near = [](std::int64_t found, std::int64_t truth) { return found >= truth && found - truth <= 500; };
  EXPECT_TRUE(near(segments[0].startMs, 620300)) << segments[0].startMs;
  EXPECT_TRUE(near(segments[0].endMs, 1530000)) << segments[0].endMs;
  EXPECT_FALSE(segments[0].moonUp);
  EXPECT_TRUE(segments[1].moonUp);
  EXPECT_EQ(segments[1].startMs, segments[0].endMs);
  EXPECT_TRUE(near(segments[1].endMs, 2400700)) << segments[1].endMs;
  // The illumination of the segment's middle; separations over the samples
  // inside, the opening one included.
  EXPECT_DOUBLE_EQ(segments[0].illumination,
                   static_cast<double>(segments[0].startMs + (segments[0].endMs - segments[0].startMs) / 2) / 1e9);
  EXPECT_DOUBLE_EQ(segments[0].minSeparation, static_cast<double>(segments[0].startMs) / kMinute);
  EXPECT_DOUBLE_EQ(segments[0].maxSeparation, 25.0);
  EXPECT_DOUBLE_EQ(segments[0].minMoonAltitude, -25.0);
  EXPECT_DOUBLE_EQ(segments[0].maxMoonAltitude, -static_cast<double>(segments[0].startMs) / kMinute);
  // 52 grid samples, three bisections of 7 halvings each (60 s to under
  // 0.5 s) and one middle per segment.
  EXPECT_EQ(calls, 52 + 3 * 7 + 2);
}

TEST(VisibilitySegments, TwoChangesWithinOneStepAreBothFound) {
  // Observable from 30 s; the Moon rises at 45 s; the grid sees 0 → 2 in one step.
  const auto segments = scanVisibilitySegments(0, 5 * kMinute, [](std::int64_t t) {
    NightVisibilitySample sample;
    sample.observable = t >= 30000;
    sample.moonUp = t >= 45000;
    return sample;
  });
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NEAR(static_cast<double>(segments[0].startMs), 30000, 500);
  EXPECT_FALSE(segments[0].moonUp);
  EXPECT_NEAR(static_cast<double>(segments[1].startMs), 45000, 500);
  EXPECT_TRUE(segments[1].moonUp);
  EXPECT_EQ(segments[1].endMs, 5 * kMinute);
}

TEST(VisibilitySegments, EmptySpansAndNothingObservable) {
  const auto always = [](std::int64_t) { return NightVisibilitySample{.observable = true}; };
  EXPECT_TRUE(scanVisibilitySegments(kMinute, kMinute, always).empty());
  EXPECT_TRUE(scanVisibilitySegments(kMinute, 0, always).empty());
  EXPECT_TRUE(scanVisibilitySegments(0, kMinute, [](std::int64_t) { return NightVisibilitySample{}; }).empty());
  // The last step is cut at the end.
  const auto whole = scanVisibilitySegments(0, 90500, always);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].endMs, 90500);
}

TEST(VisibilitySegments, CountedDurationLeavesMoonTimeOutWhenItDoesNotCount) {
  const std::vector<VisibilitySegment> segments = {
      {.startMs = 0, .endMs = 1000, .moonUp = false},
      {.startMs = 1000, .endMs = 4000, .moonUp = true},
      {.startMs = 6000, .endMs = 6500, .moonUp = false},
  };
  const CountedSegments all = countedSegmentDuration(segments, true);
  EXPECT_EQ(all.segments.size(), 3u);
  EXPECT_EQ(all.durationMs, 4500);
  const CountedSegments moonless = countedSegmentDuration(segments, false);
  ASSERT_EQ(moonless.segments.size(), 2u);
  EXPECT_EQ(moonless.durationMs, 1500);
  EXPECT_EQ(countedSegmentDuration({}, true).durationMs, 0);
}

TEST(VisibilitySegments, AltitudeCrossingsOfASettingAndRisingObject) {
  // The Orion Nebula seen from Paris over a day: it rises and sets once.
  common::DeepSkyObject nebula;
  nebula.raDeg = 83.82;
  nebula.decDeg = -5.39;
  constexpr std::int64_t kStart = 1768910400000;  // 2026-01-20T12:00Z
  const auto crossings = altitudeCrossings(kStart + 24 * 60 * kMinute, nebula, kStart, 20, 48.85, 2.35);
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_TRUE(crossings[0].above);
  EXPECT_FALSE(crossings[1].above);
  for (const AltitudeCrossing& crossing : crossings) {
    const double after = targetHorizontalAt(crossing.timeMs, nebula.raDeg, nebula.decDeg, 48.85, 2.35).altitude;
    const double before = targetHorizontalAt(crossing.timeMs - 500, nebula.raDeg, nebula.decDeg, 48.85, 2.35).altitude;
    EXPECT_EQ(after >= 20, crossing.above);
    EXPECT_EQ(before >= 20, !crossing.above);
  }
  EXPECT_TRUE(altitudeCrossings(kStart, nebula, kStart, 20, 48.85, 2.35).empty());
}

}  // namespace
}  // namespace orvane::planning
