#include "planning/deep_sky/core/visibility_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "planning/deep_sky/core/night_sky_geometry.h"
#include "planning/deep_sky/core/night_target_ranking.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMinute = 60000;

// A target usable from 10:20.3 to 40:00.7 (minutes), the Moon up from
// 25:30 to the end; the separation grows one degree a minute and the
// illumination gives away the instant it was taken at.
NightVisibilitySample scripted(std::int64_t t) {
  NightVisibilitySample sample;
  sample.usable = t >= 620300 && t < 2400700;
  sample.moonUp = t >= 1530000;
  sample.moonSeparation = static_cast<double>(t) / kMinute;
  sample.moonIllumination = static_cast<double>(t) / 1e9;
  return sample;
}

TEST(VisibilitySpans, BoundariesAreBisectedToHalfASecond) {
  int calls = 0;
  const auto segments = scanVisibilitySpans(0, 50 * kMinute + 15000, [&](std::int64_t t) {
    ++calls;
    return scripted(t);
  });
  ASSERT_EQ(segments.size(), 2u);
  const auto near = [](std::int64_t found, std::int64_t truth) { return found >= truth && found - truth <= 500; };
  EXPECT_TRUE(near(segments[0].startMs, 620300)) << segments[0].startMs;
  EXPECT_TRUE(near(segments[0].endMs, 1530000)) << segments[0].endMs;
  EXPECT_FALSE(segments[0].moonlit);
  EXPECT_TRUE(segments[1].moonlit);
  EXPECT_EQ(segments[1].startMs, segments[0].endMs);
  EXPECT_TRUE(near(segments[1].endMs, 2400700)) << segments[1].endMs;
  // The illumination of the segment's middle; separations over the samples
  // inside, the opening one included.
  EXPECT_DOUBLE_EQ(segments[0].moonIllumination,
                   static_cast<double>(segments[0].startMs + (segments[0].endMs - segments[0].startMs) / 2) / 1e9);
  EXPECT_DOUBLE_EQ(segments[0].minSeparation, static_cast<double>(segments[0].startMs) / kMinute);
  EXPECT_DOUBLE_EQ(segments[0].maxSeparation, 25.0);
  // 52 grid samples, three bisections of 7 halvings each (60 s to under
  // 0.5 s) and one middle per segment.
  EXPECT_EQ(calls, 52 + 3 * 7 + 2);
}

TEST(VisibilitySpans, TwoChangesWithinOneStepAreBothFound) {
  // Observable from 30 s; the Moon rises at 45 s; the grid sees 0 → 2 in one step.
  const auto segments = scanVisibilitySpans(0, 5 * kMinute, [](std::int64_t t) {
    NightVisibilitySample sample;
    sample.usable = t >= 30000;
    sample.moonUp = t >= 45000;
    return sample;
  });
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NEAR(static_cast<double>(segments[0].startMs), 30000, 500);
  EXPECT_FALSE(segments[0].moonlit);
  EXPECT_NEAR(static_cast<double>(segments[1].startMs), 45000, 500);
  EXPECT_TRUE(segments[1].moonlit);
  EXPECT_EQ(segments[1].endMs, 5 * kMinute);
}

TEST(VisibilitySpans, EmptySpansAndNothingUsable) {
  const auto always = [](std::int64_t) { return NightVisibilitySample{.usable = true}; };
  EXPECT_TRUE(scanVisibilitySpans(kMinute, kMinute, always).empty());
  EXPECT_TRUE(scanVisibilitySpans(kMinute, 0, always).empty());
  EXPECT_TRUE(scanVisibilitySpans(0, kMinute, [](std::int64_t) { return NightVisibilitySample{}; }).empty());
  // The last step is cut at the end.
  const auto whole = scanVisibilitySpans(0, 90500, always);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].endMs, 90500);
}

TEST(VisibilitySpans, PlanLeavesMoonlitSpansOutWhenTheyAreNotAllowed) {
  const std::vector<VisibilitySpan> spans = {
      {.startMs = 0, .endMs = 1000, .moonlit = false},
      {.startMs = 1000, .endMs = 4000, .moonlit = true},
      {.startMs = 6000, .endMs = 6500, .moonlit = false},
  };
  EXPECT_EQ(spansForPlan(spans, true).size(), 3u);
  EXPECT_EQ(totalSpanDuration(spansForPlan(spans, true)), 4500);
  const std::vector<VisibilitySpan> moonless = spansForPlan(spans, false);
  ASSERT_EQ(moonless.size(), 2u);
  EXPECT_FALSE(moonless[0].moonlit || moonless[1].moonlit);
  EXPECT_EQ(totalSpanDuration(moonless), 1500);
  EXPECT_EQ(totalSpanDuration({}), 0);
}

TEST(VisibilitySpans, UsableAllNightWithTheMoonDownIsOneSpan) {
  const auto dark = [](std::int64_t) { return NightVisibilitySample{.usable = true, .moonUp = false}; };
  const auto spans = scanVisibilitySpans(0, 600 * kMinute, dark);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].startMs, 0);
  EXPECT_EQ(spans[0].endMs, 600 * kMinute);
  EXPECT_FALSE(spans[0].moonlit);
}

TEST(VisibilitySpans, UnknownSeparationStaysUnknownForTheWholeSpan) {
  // One step meets a NaN separation: both extremes of the span keep it.
  const auto spans = scanVisibilitySpans(0, 10 * kMinute, [](std::int64_t t) {
    NightVisibilitySample sample{.usable = true};
    sample.moonSeparation = t == 3 * kMinute ? std::nan("") : 40.0;
    return sample;
  });
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_TRUE(std::isnan(spans[0].minSeparation));
  EXPECT_TRUE(std::isnan(spans[0].maxSeparation));
}

TEST(VisibilitySpans, AltitudeLimitIsExclusiveOnBothSidesAndTheSunLimitLikewise) {
  // The real sampler: usable when the Sun is below the threshold and the
  // target above the larger of the limit and the terrain. A target standing
  // exactly at the limit is not usable; a hair above it is.
  common::DeepSkyObject polaris;
  polaris.id = "P";
  polaris.raDeg = 37.95;
  polaris.decDeg = 89.26;
  constexpr std::int64_t kMidnight = 1768863600000;  // 2026-01-19T23:00Z, Paris: Sun far below -18°
  const double altitude = targetHorizontalAt(kMidnight, polaris.raDeg, polaris.decDeg, 48.85, 2.35).altitude;
  const double sun = sunAltitudeAt(kMidnight, 48.85, 2.35);
  struct Case {
    double minAltitude;
    double sunThreshold;
    std::vector<double> terrain;
    bool usable;
  };
  const std::vector<Case> cases = {
      {altitude - 0.01, -18, {}, true},              // just below the target: usable
      {altitude, -18, {}, false},                    // at the target's altitude: not above it
      {altitude + 0.01, -18, {}, false},             // above the target
      {0, -18, std::vector<double>(360, altitude), false},  // terrain as high as the target
      {0, -18, std::vector<double>(360, altitude - 0.01), true},
      {0, sun, {}, false},                           // the Sun exactly at the threshold is not below it
      {0, sun + 0.01, {}, true},
  };
  for (const Case& c : cases) {
    const VisibilitySampler sampler =
        visibilitySampler(polaris, c.terrain, c.sunThreshold, 48.85, 2.35, c.minAltitude);
    EXPECT_EQ(sampler(kMidnight).usable, c.usable) << c.minAltitude << " " << c.sunThreshold;
  }
}

TEST(VisibilitySpans, AltitudeCrossingsOfASettingAndRisingObject) {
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
