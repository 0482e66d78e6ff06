/*
 * Checks how the line-up search divides a day into windows, steps through them, filters the hits
 * and reports progress. SineSky stands in for the sky and terrain solver with a simple curve, so
 * the expected times can be worked out by hand, and it counts how often it is called. The sky and
 * progress tests set its day start to that of the request, so that the curve's noon is the
 * request's local noon. Sun and moon windows are checked against their true motion instead.
 */
#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// A sky in which the body climbs from -20 degrees at the request day's local
// midnight to +20 degrees at noon and sinks back, with a terrain solver that
// finds a spot at every step and lets the test decide which clear the terrain.
struct SineSky {
  // Set by a test to the request's day start when the curve has to match the local day; left at 0
  // the curve follows the UTC day.
  std::int64_t dayStart = 0;
  int directionCalls = 0;
  int solved = 0;
  std::function<bool(std::int64_t)> clears = [](std::int64_t) { return true; };

  // With phase 0 at the day start the altitude is -20, at 06:00 it is 0 and at 12:00 it is +20. A
  // limit of 10 degrees is reached at 08:00, where the cosine is -0.5.
  double altitudeAt(std::int64_t t) const {
    const double phase = 2 * std::numbers::pi * static_cast<double>(t - dayStart) / static_cast<double>(kDayMs);
    return -20 * std::cos(phase);
  }

  // The solver refers to this object and counts into it, so the sky has to outlive the search.
  AlignmentLineUpSolver solver() {
    return {.targetDirectionAt =
                [this](const AlignmentTargetChoice&, const common::GeoPoint&, std::int64_t t) {
                  ++directionCalls;
                  return TargetDirection{180, altitudeAt(t), 0.25};
                },
            .lineUpHit = [this](const AlignmentSearchRequest&, const AlignmentTargetChoice&,
                                const TargetDirection& direction, std::int64_t t) -> std::optional<AlignmentHit> {
              ++solved;
              // Each call gives a hit whose altitude is that of the body, so a hit missing from
              // the result was dropped by the search and not by the solver.
              return AlignmentHit{.spot = {47, 11}, .azimuth = direction.azimuth,
                                  .apparentAltitude = direction.altitude, .distance = 1000, .timeMs = t,
                                  .angularRadius = 0.25, .visibleFraction = 1, .clearsTerrain = clears(t)};
            }};
  }
};

// A star request for a place at UTC+2, rising only. The date carries a time, 15:00 UTC or 17:00
// local, which must not affect which day is searched.
AlignmentSearchRequest skyRequest(double maxAltitude = 10) {
  AlignmentSearchRequest request;
  request.target = {47.0, 11.0};
  request.date = base::DateTime::utc(2026, 6, 21, 15);
  request.utcOffsetHours = 2;
  request.targetKind = AlignmentTarget::sky;
  request.maxAltitude = maxAltitude;
  request.rising = true;
  request.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, 0.03};
  return request;
}

TEST(AlignmentLineUpSearchTest, DayStartsAtLocalMidnightOfTheRequestDate) {
  const AlignmentSearchRequest request = skyRequest();
  // 2026-06-21 00:00 at UTC+2 is 2026-06-20 22:00 UTC.
  EXPECT_EQ(alignmentDayStartMs(request), base::DateTime::utc(2026, 6, 20, 22).millisecondsSinceEpoch());
}

TEST(AlignmentLineUpSearchTest, TargetsThatCannotBeSearchedGiveNoHitsWithoutComputing) {
  // Three separate reasons to give up: a latitude too close to the pole, a sky target without its
  // object, and a kind that has no search.
  AlignmentSearchRequest polar = skyRequest();
  polar.target.latitude = 86;
  AlignmentSearchRequest noObject = skyRequest();
  noObject.skyObject.reset();
  AlignmentSearchRequest track = skyRequest();
  track.targetKind = AlignmentTarget::track;
  for (const AlignmentSearchRequest& request : {polar, noObject, track}) {
    SineSky sky;
    EXPECT_TRUE(runAlignmentSearch(sky.solver(), request, {}).empty());
    // The solver must not be asked at all, so the refusal comes before any stepping.
    EXPECT_EQ(sky.directionCalls, 0);
  }
}

TEST(AlignmentLineUpSearchTest, SkyTargetsSearchTheWholeDayUpToTheLimitAboveTheMaximum) {
  const AlignmentSearchRequest request = skyRequest(10);
  SineSky sky;
  const auto windows = alignmentSearchWindows(request, {AlignmentTarget::sky, 2, request.skyObject}, sky.solver());
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].startMs, alignmentDayStartMs(request));
  EXPECT_EQ(windows[0].endMs, alignmentDayStartMs(request) + kDayMs);
  // One degree above the requested maximum of 10.
  EXPECT_DOUBLE_EQ(windows[0].altitudeLimit, 11);
}

TEST(AlignmentLineUpSearchTest, OnlyRisingStepsInTheBandAreSolvedAndHitsAboveTheMaximumDropped) {
  AlignmentSearchRequest request = skyRequest(10);
  SineSky sky;
  sky.dayStart = alignmentDayStartMs(request);
  const auto hits = runAlignmentSearch(sky.solver(), request, {});
  ASSERT_FALSE(hits.empty());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_LE(hits[i].apparentAltitude, 10);
    EXPECT_GE(hits[i].apparentAltitude, -3);
    // The curve climbs only in the first half of the day, so later hits would belong to the
    // sinking body.
    EXPECT_LT(hits[i].timeMs, sky.dayStart + kDayMs / 2) << "a rising search keeps morning steps only";
    if (i > 0) {
      EXPECT_GT(hits[i].timeMs, hits[i - 1].timeMs);
    }
  }
  // Steps between 10 and 11 degrees are solved (the window's limit) but dropped.
  EXPECT_GT(sky.solved, static_cast<int>(hits.size()));
}

TEST(AlignmentLineUpSearchTest, ClearViewKeepsOnlyHitsThatClearTheTerrain) {
  for (const bool requireClearView : {false, true}) {
    SCOPED_TRACE(requireClearView);
    AlignmentSearchRequest request = skyRequest(10);
    request.requireClearView = requireClearView;
    SineSky sky;
    sky.dayStart = alignmentDayStartMs(request);
    // Clear and blocked half minutes alternate, so a day's steps meet both kinds.
    sky.clears = [](std::int64_t t) { return (t / 30'000) % 2 == 0; };
    const auto hits = runAlignmentSearch(sky.solver(), request, {});
    const auto blocked = std::count_if(hits.begin(), hits.end(), [](const auto& hit) { return !hit.clearsTerrain; });
    if (requireClearView) {
      EXPECT_EQ(blocked, 0);
    } else {
      // Without the requirement blocked hits are kept and only marked, so the caller can tell them
      // apart.
      EXPECT_GT(blocked, 0);
    }
    EXPECT_FALSE(hits.empty());
  }
}

TEST(AlignmentLineUpSearchTest, ProgressRisesOncePerPercentAndIsSilentWhenNothingCounts) {
  AlignmentSearchRequest request = skyRequest(10);
  SineSky sky;
  sky.dayStart = alignmentDayStartMs(request);
  std::vector<double> sent;
  runAlignmentSearch(sky.solver(), request, [&](double fraction) { sent.push_back(fraction); });
  ASSERT_FALSE(sent.empty());
  // Strictly greater, so a repeated percentage fails as well as a falling one.
  for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_GT(sent[i], sent[i - 1]);
  EXPECT_LE(sent.back(), 1.0);

  // A maximum of 0 degrees makes the total 0 although steps near the horizon are still evaluated.
  request.maxAltitude = 0;
  // A fresh sky, so that its count of solved steps starts at 0.
  SineSky flat;
  flat.dayStart = alignmentDayStartMs(request);
  sent.clear();
  runAlignmentSearch(flat.solver(), request, [&](double fraction) { sent.push_back(fraction); });
  // Shows that the search did run; otherwise the silence checked next would prove nothing.
  EXPECT_GT(flat.solved, 0);
  EXPECT_TRUE(sent.empty());
}

TEST(AlignmentLineUpSearchTest, ProgressReporterSendsWholePercentsOnlyWhenTheyChange) {
  std::vector<double> sent;
  AlignmentProgressReporter reporter([&](double fraction) { sent.push_back(fraction); });
  // A total of 0 sends nothing. 1/300 is rounded down to 0 percent and sent, 2/300 is still 0 and
  // is not; 3/300 gives 0.01, 4/300 repeats it, 6/300 gives 0.02, and 400/300 is held at 1.0.
  for (const auto& [done, total] : std::vector<std::pair<long long, long long>>{
           {1, 0}, {1, 300}, {2, 300}, {3, 300}, {4, 300}, {6, 300}, {400, 300}}) {
    reporter.reportProgress(done, total);
  }
  EXPECT_EQ(sent, (std::vector<double>{0.0, 0.01, 0.02, 1.0}));
}

TEST(AlignmentLineUpSearchTest, SunWindowsFollowTheDayAndVanishInPolarNight) {
  // The day start stays 0 here, which puts the curve's own rise at 06:00 UTC, 8 hours into the
  // local day. The window expected at about 5.2 hours therefore has to come from the sun's motion.
  SineSky sky;
  AlignmentSearchRequest summer = skyRequest(10);
  summer.targetKind = AlignmentTarget::sun;
  const auto day = alignmentSearchWindows(summer, {AlignmentTarget::sun, 2, {}}, sky.solver());
  ASSERT_EQ(day.size(), 1u);
  const std::int64_t dayStart = alignmentDayStartMs(summer);
  // Munich-like place at midsummer: sunrise about 05:15, sunset about 21:15 local.
  EXPECT_NEAR(static_cast<double>(day[0].startMs - dayStart) / 3'600'000.0, 5.2, 0.5);
  EXPECT_NEAR(static_cast<double>(day[0].endMs - dayStart) / 3'600'000.0, 21.2, 0.5);
  EXPECT_DOUBLE_EQ(day[0].altitudeLimit, 11);

  AlignmentSearchRequest polarNight = summer;
  // At 80 degrees north on 21 December the sun stays below the horizon all day, so there is no
  // rise to open a window.
  polarNight.target = {80, 15};
  polarNight.date = base::DateTime::utc(2026, 12, 21, 12);
  polarNight.utcOffsetHours = 1;
  EXPECT_TRUE(alignmentSearchWindows(polarNight, {AlignmentTarget::sun, 1, {}}, sky.solver()).empty());
  EXPECT_TRUE(runAlignmentSearch(sky.solver(), polarNight, {}).empty());
}

TEST(AlignmentLineUpSearchTest, MoonSearchKeepsOneWindowNearTheDay) {
  AlignmentSearchRequest request = skyRequest(30);
  request.targetKind = AlignmentTarget::moon;
  request.skyObject.reset();
  SineSky sky;
  sky.dayStart = alignmentDayStartMs(request);
  const auto windows = alignmentSearchWindows(request, {AlignmentTarget::moon, 2, {}}, sky.solver());
  ASSERT_EQ(windows.size(), 1u);
  ASSERT_TRUE(windows[0].riseMs.has_value());
  EXPECT_LT(windows[0].startMs, windows[0].endMs);
  // The moon's limit lies 15 degrees above the maximum of 30 here, not one degree as for the sky
  // and the sun.
  EXPECT_DOUBLE_EQ(windows[0].altitudeLimit, 45);
  // The window may cross midnight, so it is only required to end later than a day before the day
  // start and to begin within two days after it.
  EXPECT_GT(windows[0].endMs, sky.dayStart - kDayMs);
  EXPECT_LT(windows[0].startMs, sky.dayStart + 2 * kDayMs);
}

}  // namespace
}  // namespace orvane::map
