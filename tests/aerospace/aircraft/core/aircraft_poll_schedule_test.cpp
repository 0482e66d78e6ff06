// The poller's pure timing, query area and source order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aerospace/aircraft/core/aircraft_poll_schedule.h"

namespace orvane::aerospace {
namespace {

using Kind = AircraftSourceKind;

// With the idle choices, 25 lies 5 away from both 20 and 30 and snaps to 20, the earlier. Values
// outside the list go to its nearest end, such as 100 to 30 and -5 to 6. The two extreme rows
// guard the distance calculation: subtracting even 1 from the smallest long long overflows.
TEST(AircraftPollSchedule, SnapsToTheNearestChoiceTheEarlierOnATie) {
  struct Case {
    long long value;
    bool idle;
    int expected;
  };
  const std::vector<Case> table{
      {7, true, 6},   {25, true, 20},  {6, true, 6},    {30, true, 30},  {100, true, 30}, {-5, true, 6},
      {0, false, 1},  {4, false, 4},   {9, false, 6},   {std::numeric_limits<long long>::min(), false, 1},
      {std::numeric_limits<long long>::max(), true, 30},
  };
  for (const Case& c : table) {
    EXPECT_EQ(snapPollSeconds(c.value, c.idle ? std::span<const int>(kIdlePollChoices)
                                              : std::span<const int>(kActivePollChoices)),
              c.expected)
        << c.value;
  }
  // Without choices there is nothing to snap to, so the value is only held between 3 and 60.
  EXPECT_EQ(snapPollSeconds(1, {}), 3);
  EXPECT_EQ(snapPollSeconds(100, {}), 60);
  EXPECT_EQ(snapPollSeconds(10, {}), 10);
}

// The flag picks the first or the second period, and the custom minimum can then only raise it. A
// minimum of 30 therefore slows even the 3-second mode, while a minimum of 8 leaves a period of 10
// alone.
TEST(AircraftPollSchedule, ACustomMinimumHoldsInBothModes) {
  EXPECT_EQ(pollPeriodSeconds(6, 3, false, std::nullopt), 6);
  EXPECT_EQ(pollPeriodSeconds(6, 3, true, std::nullopt), 3);
  EXPECT_EQ(pollPeriodSeconds(6, 3, false, 30), 30);
  EXPECT_EQ(pollPeriodSeconds(6, 3, true, 30), 30);
  EXPECT_EQ(pollPeriodSeconds(10, 3, false, 8), 10);
}

// Builds a result that holds nothing but a best prediction. The tolerance is fixed at 0.5 degrees,
// and the separation limits expected by the callers depend on it.
TransitPredictionResult bestAt(double secondsAhead, double separation, std::optional<double> targetAltitude,
                               SkyTargetKind target = SkyTargetKind::sun) {
  TransitPredictionResult result;
  AircraftTransitPrediction best;
  best.target = target;
  best.secondsAhead = secondsAhead;
  best.separationDeg = separation;
  best.targetAltitudeDeg = targetAltitude;
  best.toleranceDeg = 0.5;
  result.set.best = best;
  return result;
}

// Three things must hold together: the transit is at most 120 seconds ahead, the separation is
// within the target's limit, and the target's altitude is known and above 0. Each false case
// breaks just one of them, apart from the last, which has no prediction at all.
TEST(AircraftPollSchedule, FastPollingNearATransitOnBothSidesOfItsLimits) {
  EXPECT_TRUE(needsFastPolling(bestAt(119, 3.0, 30)));
  EXPECT_TRUE(needsFastPolling(bestAt(120, 3.064, 30))) << "both limits inclusive";
  EXPECT_FALSE(needsFastPolling(bestAt(121, 3.0, 30)));
  EXPECT_FALSE(needsFastPolling(bestAt(60, 3.07, 30))) << "the Sun's limit is 3.064";
  EXPECT_FALSE(needsFastPolling(bestAt(60, 1.0, -2))) << "target below the horizon";
  EXPECT_FALSE(needsFastPolling(bestAt(60, 1.0, 0)));
  EXPECT_FALSE(needsFastPolling(bestAt(60, 1.0, std::nullopt)));
  // Comparisons with NaN are false, so an unknown time must not slip through a check written the
  // other way round, such as "not later than the limit".
  EXPECT_FALSE(needsFastPolling(bestAt(std::nan(""), 1.0, 30)));
  EXPECT_FALSE(needsFastPolling(TransitPredictionResult{}));
  // A sundog's radius is the tolerance alone: clamp(4 x 0.5, 2, 15) = 2.
  EXPECT_TRUE(needsFastPolling(bestAt(60, 2.0, 20, SkyTargetKind::sundog)));
  // 2.1 degrees would pass the Sun's limit of 3.064, so this shows that the sundog has a limit of
  // its own.
  EXPECT_FALSE(needsFastPolling(bestAt(60, 2.1, 20, SkyTargetKind::sundog)));
}

// The radius is 13 divided by the tangent of the lowest altitude, divided by 1.852 to turn
// kilometres into nautical miles, plus 20. For 10 degrees that is 13 / 0.1763 = 73.7, then 39.8,
// then 59.8. Adding a target at 40 degrees changes nothing because the lower one needs the wider
// circle.
TEST(AircraftPollSchedule, QueryRadiusFollowsTheLowestTargetUp) {
  EXPECT_NEAR(queryRadiusNm({10}, false, false), 59.8, 0.05);
  EXPECT_NEAR(queryRadiusNm({40, 10}, false, false), 59.8, 0.05);
  EXPECT_EQ(queryRadiusNm({10}, true, false), 80);
  EXPECT_NEAR(queryRadiusNm({10}, true, true), 59.8, 0.05) << "no floor while a transit page is open";
  // 30 is the answer when no altitude counts, not a lower limit: the 89.9 degree case below gives
  // about 20.07.
  EXPECT_EQ(queryRadiusNm({}, false, false), 30);
  EXPECT_EQ(queryRadiusNm({}, true, false), 80);
  EXPECT_EQ(queryRadiusNm({90}, false, false), 30) << "only altitudes below 90 count";
  // The formula alone would give over 800 here; the result is capped at 120.
  EXPECT_EQ(queryRadiusNm({0.5}, false, false), 120);
  // The real tangent of 89.9 degrees is about 573, but the expected value divides by 100, the
  // largest tangent used.
  EXPECT_NEAR(queryRadiusNm({89.9}, false, false), 13 / 100.0 / 1.852 + 20, 1e-9);
}

// The pair is the distance to the query's centre and its radius. Above 45 degrees they are 80 cos
// and 80 sin of the angle: 51.4 and 61.3 for 50 degrees. Below, both are 40 divided by the cosine:
// 42.6 for 20 degrees. At 45 degrees both forms give 56.6, so the result does not jump there.
TEST(AircraftPollSchedule, ViewOffsetOnBothSidesOfFortyFiveDegrees) {
  const auto high = viewQueryOffset(50, 80);
  ASSERT_TRUE(high);
  EXPECT_NEAR(high->first, 51.4, 0.05);
  EXPECT_NEAR(high->second, 61.3, 0.05);
  const auto low = viewQueryOffset(20, 80);
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->first, 42.6, 0.05);
  EXPECT_NEAR(low->second, 42.6, 0.05);
  const auto negative = viewQueryOffset(-10, 80);
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->first, 40) << "a negative angle counts as 0";
  // No offset is given for an angle of 90 degrees, an angle that is not finite, or a range of 0.
  EXPECT_FALSE(viewQueryOffset(90, 80));
  EXPECT_FALSE(viewQueryOffset(std::numeric_limits<double>::infinity(), 80));
  EXPECT_FALSE(viewQueryOffset(std::nan(""), 80));
  EXPECT_FALSE(viewQueryOffset(30, 0));
}

// The network entry is replaced in place by its three members, and the second argument chooses
// which comes first: 4 leaves remainder 1 when divided by 3, so adsbFi leads. Sources beside the
// network entry do not rotate.
TEST(AircraftPollSchedule, NetworkExpandsAndRotates) {
  EXPECT_EQ(expandAircraftSources({Kind::adsbNetwork, Kind::fr24}, 4),
            (std::vector<Kind>{Kind::adsbFi, Kind::adsbLol, Kind::airplanesLive, Kind::fr24}));
  EXPECT_EQ(expandAircraftSources({Kind::adsbNetwork, Kind::fr24}, 0),
            (std::vector<Kind>{Kind::airplanesLive, Kind::adsbFi, Kind::adsbLol, Kind::fr24}));
  // A negative counter works by its size, not by wrapping round: -2 starts at index 2, adsbLol.
  EXPECT_EQ(expandAircraftSources({Kind::adsbNetwork}, -2),
            (std::vector<Kind>{Kind::adsbLol, Kind::airplanesLive, Kind::adsbFi}));
  // The smallest long long has no positive counterpart, so simply negating it would overflow; all
  // three members must still come out.
  EXPECT_EQ(expandAircraftSources({Kind::adsbNetwork}, std::numeric_limits<long long>::min()).size(), 3u);
  // A source keeps the first place it is given. adsbFi is already listed, so the expansion adds
  // only the other two, and the later repeat is dropped.
  EXPECT_EQ(expandAircraftSources({Kind::adsbFi, Kind::adsbNetwork, Kind::adsbFi}),
            (std::vector<Kind>{Kind::adsbFi, Kind::airplanesLive, Kind::adsbLol}));
  EXPECT_EQ(expandAircraftSources({Kind::custom}, 7), (std::vector<Kind>{Kind::custom}));
}

// Rainbows and sundogs count as Sun targets because their place in the sky follows from the Sun's.
// The first latency sample is taken as it is; later ones move the estimate by three tenths of the
// difference, so 1.0 and 2.0 give 1.3.
TEST(AircraftPollSchedule, SunTargetsAndLatency) {
  EXPECT_TRUE(hasSunTarget({SkyTargetKind::moon, SkyTargetKind::rainbow}));
  EXPECT_TRUE(hasSunTarget({SkyTargetKind::sundog}));
  EXPECT_FALSE(hasSunTarget({SkyTargetKind::moon}));
  EXPECT_FALSE(hasSunTarget({}));
  EXPECT_EQ(smoothLatencyEstimate(std::nullopt, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(smoothLatencyEstimate(1.0, 2.0), 1.3);
}

// A body that no target needs leaves its fields unset, so readers must check them before use. The
// samples start at the given time and lie one second apart.
TEST(AircraftPollSchedule, SkySamplesHoldOnlyTheBodiesTheTargetsNeed) {
  const long long noon = 1'798'545'600'000;  // 2026-12-29 12:00 UTC
  const auto moonOnly = targetSkySamples(0, 0, noon, 3, {SkyTargetKind::moon});
  ASSERT_EQ(moonOnly.size(), 3u);
  EXPECT_FALSE(moonOnly[0].sunAltitude);
  EXPECT_TRUE(moonOnly[0].moonAltitude);
  const auto sun = targetSkySamples(0, 0, noon, 2, {SkyTargetKind::sun});
  ASSERT_TRUE(sun[0].sunAltitude);
  EXPECT_FALSE(sun[0].moonAzimuth);
  // In late December the Sun stands about 23 degrees south of the equator, so at latitude 0 and
  // longitude 0 it is roughly 67 degrees high at noon UTC.
  EXPECT_GT(*sun[0].sunAltitude, 60) << "near the subsolar point at noon";
  EXPECT_NE(*sun[0].sunAzimuth, *sun[1].sunAzimuth) << "one second apart";
}

}  // namespace
}  // namespace orvane::aerospace
