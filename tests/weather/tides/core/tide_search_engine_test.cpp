/*
 * Tests the tide search from its parts up to the full call. A cosine tide with a known period
 * gives heights, extremes and crossings that can be calculated independently. The parts are the
 * target crossings, the sky tests and the Sun and Moon anchor times; searchTideTimes combines
 * them, limits the hits by time and number, and fills in the altitudes. Further tests cover
 * interpolation between samples and the start of a local day across a clock change.
 */
#include "weather/tides/core/tide_search_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/scoped_time_zone.h"
#include "weather/tides/core/tide_series.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Midnight UTC, so a series starting here holds whole UTC days, which the count of Sun anchors
// below depends on.
const DateTime kStart = DateTime::utc(2025, 3, 18);
constexpr double kPeriodHours = 12.42;  // the principal lunar tide

// A semidiurnal tide sampled every hour: 1 + cos(2 pi t / 12.42 h) metres, its
// highs at 0, 12.42, 24.84 ... hours after kStart and its lows between.
std::vector<TidePoint> harmonicSeries(int hours, int stepMinutes = 60) {
  std::vector<TidePoint> series;
  // Both ends are included: 72 hours give 73 hourly points, and 6999 hours give 7000.
  for (int minutes = 0; minutes <= hours * 60; minutes += stepMinutes) {
    // Dividing by 60.0 keeps the fraction of the hour. Integer division would give all samples
    // within an hour the same height.
    const double phase = 2 * std::numbers::pi * (minutes / 60.0) / kPeriodHours;
    series.push_back({.time = kStart + Duration::minutes(minutes), .height = 1 + std::cos(phase)});
  }
  return series;
}

// The turning points of the same cosine, one every half period of 6.21 hours: even k are highs of
// 2.0, odd k are lows of 0.0. For 72 hours k runs from 0 to 11, since the twelfth half period ends
// at 74.52.
std::vector<TideExtreme> harmonicExtremes(int hours) {
  std::vector<TideExtreme> extremes;
  for (int k = 0; k * kPeriodHours / 2 <= hours; ++k) {
    const auto at = kStart + Duration::milliseconds(std::llround(k * kPeriodHours / 2 * 3'600'000.0));
    extremes.push_back({.time = at, .height = k % 2 == 0 ? 2.0 : 0.0, .isHigh = k % 2 == 0});
  }
  return extremes;
}

// Passes on an empty list, so callers assert the number of hits first.
void expectAltitudesFilled(const std::vector<TideSearchHit>& hits) {
  for (const TideSearchHit& hit : hits) {
    EXPECT_FALSE(std::isnan(hit.sunAltitude));
    EXPECT_FALSE(std::isnan(hit.moonAltitude));
  }
}

TEST(TideSearchEngine, AnyTideAnyTimeGivesTheWatersOfTheWindow) {
  const auto extremes = harmonicExtremes(72);
  // No series and no event are given, so the hits come from the extremes alone. C++ requires
  // designated initialisers in declaration order, which fixes the order of the names here and in
  // the calls below.
  TideSearchInput input{.extremes = extremes, .start = extremes[1].time, .mode = TideTargetMode::any,
                        .end = extremes[5].time};
  const auto hits = searchTideTimes(input);
  ASSERT_EQ(hits.size(), 4u);  // the start is inside, the end outside
  EXPECT_EQ(hits.front().time, extremes[1].time);
  // Index 1 is odd and so a low; index 4 is the high that comes last before the end.
  EXPECT_EQ(hits.front().kind, TideHitKind::low);
  EXPECT_EQ(hits.back().time, extremes[4].time);
  EXPECT_EQ(hits.back().kind, TideHitKind::high);
  expectAltitudesFilled(hits);
}

TEST(TideSearchEngine, CustomCrossings) {
  const auto at = [](int hour) { return kStart + Duration::hours(hour); };
  // Puts height i at hour i, so the index of a sample is also its time.
  const auto series = [&](std::vector<double> heights) {
    std::vector<TidePoint> points;
    for (std::size_t i = 0; i < heights.size(); ++i) points.push_back({.time = at(static_cast<int>(i)), .height = heights[i]});
    return points;
  };
  // A target met exactly at the start of a rise: one crossing there, not two.
  auto candidates = tideCandidates(series({0, 1, 2, 1, 0}), {}, TideTargetMode::custom, TideDir::rising, 1);
  // The target ends one segment and begins the next. Counting both would report the same crossing
  // twice.
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].time, at(1));
  EXPECT_EQ(candidates[0].kind, TideHitKind::rising);
  candidates = tideCandidates(series({0, 1, 2, 1, 0}), {}, TideTargetMode::custom, TideDir::falling, 1);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].time, at(3));
  // Both directions together give the rise at hour 1 and the fall at hour 3.
  EXPECT_EQ(tideCandidates(series({0, 1, 2, 1, 0}), {}, TideTargetMode::custom, TideDir::any, 1).size(), 2u);
  // Two samples both on the target: no crossing. A target outside the range: none.
  EXPECT_TRUE(tideCandidates(series({1, 1}), {}, TideTargetMode::custom, TideDir::any, 1).empty());
  EXPECT_TRUE(tideCandidates(series({0, 2, 0}), {}, TideTargetMode::custom, TideDir::any, 2.5).empty());
  // Between samples: the time by the height fraction, the height the target's.
  candidates = tideCandidates(series({0, 2}), {}, TideTargetMode::custom, TideDir::any, 0.5);
  ASSERT_EQ(candidates.size(), 1u);
  // The target is 0.5 of a rise of 2, a quarter of the segment, hence 15 minutes into the hour.
  EXPECT_EQ(candidates[0].time, at(0) + Duration::minutes(15));
  // Exact equality holds because the height is the target itself, not a value interpolated at the
  // rounded time.
  EXPECT_EQ(candidates[0].height, 0.5);
}

TEST(TideSearchEngine, ThresholdsAreInclusive) {
  const std::vector<TideExtreme> extremes = {
      {.time = kStart + Duration::hours(1), .height = 1.49, .isHigh = true},
      {.time = kStart + Duration::hours(7), .height = 0.2, .isHigh = false},
      {.time = kStart + Duration::hours(13), .height = 1.5, .isHigh = true},
      {.time = kStart + Duration::hours(19), .height = 0.31, .isHigh = false},
  };
  // Of the two highs 1.49 just misses the limit and 1.5 meets it exactly. The lows are left out by
  // the mode, whatever their height.
  const auto highs = searchTideTimes(
      {.extremes = extremes, .start = kStart, .highMin = 1.5, .mode = TideTargetMode::high});
  ASSERT_EQ(highs.size(), 1u);
  EXPECT_EQ(highs[0].height, 1.5);
  EXPECT_EQ(highs[0].kind, TideHitKind::high);
  const auto lows =
      searchTideTimes({.extremes = extremes, .start = kStart, .lowMax = 0.3, .mode = TideTargetMode::low});
  ASSERT_EQ(lows.size(), 1u);
  EXPECT_EQ(lows[0].height, 0.2);
  expectAltitudesFilled(lows);
}

// Golden passes for s from -6 to 6 and blue from -8 to -4, limits included. Day needs s above 0
// and night s below -12, limits excluded. Sunrise and sunset add the sign of ds to a limit on s,
// as moonrise and moonset do with dm and m, where m may run from -4 to 6. Moon up and moon down
// both fail at exactly 0.
TEST(TideSearchEngine, SkyTestsOfTheEvents) {
  struct Case {
    SkyEvent event;
    double s, m, ds, dm;
    bool passes;
  };
  const Case cases[] = {
      {SkyEvent::any, -90, -90, 0, 0, true},
      {SkyEvent::golden, 6, 0, 0, 0, true},     {SkyEvent::golden, -6, 0, 0, 0, true},
      {SkyEvent::golden, 6.1, 0, 0, 0, false},  {SkyEvent::golden, -6.1, 0, 0, 0, false},
      {SkyEvent::blue, -4, 0, 0, 0, true},      {SkyEvent::blue, -8, 0, 0, 0, true},
      {SkyEvent::blue, -3.9, 0, 0, 0, false},   {SkyEvent::blue, -8.1, 0, 0, 0, false},
      {SkyEvent::day, 0.1, 0, 0, 0, true},      {SkyEvent::day, 0, 0, 0, 0, false},
      {SkyEvent::night, -12.1, 0, 0, 0, true},  {SkyEvent::night, -12, 0, 0, 0, false},
      {SkyEvent::sunrise, 3, 0, 0.1, 0, true},  {SkyEvent::sunrise, 3, 0, -0.1, 0, false},
      {SkyEvent::sunrise, 7, 0, 0.1, 0, false}, {SkyEvent::sunset, 3, 0, -0.1, 0, true},
      {SkyEvent::sunset, 3, 0, 0.1, 0, false},  {SkyEvent::moonrise, 0, 6, 0, 0.1, true},
      {SkyEvent::moonrise, 0, -4, 0, 0.1, true}, {SkyEvent::moonrise, 0, -4.1, 0, 0.1, false},
      {SkyEvent::moonrise, 0, 2, 0, -0.1, false}, {SkyEvent::moonset, 0, 2, 0, -0.1, true},
      {SkyEvent::moonset, 0, 6.1, 0, -0.1, false}, {SkyEvent::moonUp, 0, 0.1, 0, 0, true},
      {SkyEvent::moonUp, 0, 0, 0, 0, false},    {SkyEvent::moonDown, 0, -0.1, 0, 0, true},
      {SkyEvent::moonDown, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skyEventMomentPasses(c.event, c.s, c.m, c.ds, c.dm), c.passes)
        << skyEventName(c.event) << " s=" << c.s << " m=" << c.m << " ds=" << c.ds << " dm=" << c.dm;
  }
}

// The instant between a and b at which the Sun's altitude at (0, 0) is 3 degrees.
DateTime sunAtThreeDegrees(DateTime a, DateTime b) {
  // Subtracting 3 turns the search into one for a change of sign. The Sun is the second value of
  // the pair, the Moon the first.
  const auto sun = [](const DateTime& t) { return sunMoonAltitudes(t, 0, 0).second - 3; };
  // Remembering the side at a lets one loop serve a climbing and a sinking Sun. There must be
  // exactly one crossing between a and b.
  const bool risingAtA = sun(a) < 0;
  // Four hours are 1.44e10 microseconds, which 34 halvings bring below one, so 40 use up the
  // resolution of the clock.
  for (int i = 0; i < 40; ++i) {
    // The midpoint replaces whichever end lies on the same side of 3 degrees, so the crossing
    // stays between a and b.
    const DateTime mid = a + Duration::microseconds(b.difference(a).inMicroseconds() / 2);
    ((sun(mid) < 0) == risingAtA ? a : b) = mid;
  }
  // Cut to the whole second, at most one second early. The Sun moves no more than about 0.004
  // degrees in that time, within the 0.01 allowed below.
  return DateTime::fromMillisecondsSinceEpoch(a.millisecondsSinceEpoch() / 1000 * 1000, true);
}

TEST(TideSearchEngine, SunriseEventKeepsALowWaterOnlyWhileTheSunClimbs) {
  const DateTime morning = sunAtThreeDegrees(DateTime::utc(2025, 3, 20, 5), DateTime::utc(2025, 3, 20, 9));
  const DateTime evening = sunAtThreeDegrees(DateTime::utc(2025, 3, 20, 15), DateTime::utc(2025, 3, 20, 19));
  // Both lows have the same height and the same Sun altitude, so only the direction of the Sun can
  // tell them apart.
  const std::vector<TideExtreme> lows = {{.time = morning, .height = 0.3, .isHigh = false},
                                         {.time = evening, .height = 0.3, .isHigh = false}};
  // No place is given. The altitude check below holds only if the search then uses (0, 0), as the
  // helper does.
  const auto sunrise = searchTideTimes({.event = SkyEvent::sunrise, .extremes = lows,
                                        .start = DateTime::utc(2025, 3, 19), .mode = TideTargetMode::low});
  ASSERT_EQ(sunrise.size(), 1u);
  EXPECT_EQ(sunrise[0].time, morning);
  EXPECT_NEAR(sunrise[0].sunAltitude, 3, 0.01);
  const auto sunset = searchTideTimes({.event = SkyEvent::sunset, .extremes = lows,
                                       .start = DateTime::utc(2025, 3, 19), .mode = TideTargetMode::low});
  ASSERT_EQ(sunset.size(), 1u);
  EXPECT_EQ(sunset[0].time, evening);
}

TEST(TideSearchEngine, SunAnchorsOfEachEvent) {
  // The range starts at noon, yet the first anchor is that morning's sunrise. Anchors are made for
  // whole UTC days and are not cut to the range.
  const DateTime from = DateTime::utc(2025, 3, 20, 12);
  const DateTime to = DateTime::utc(2025, 3, 21, 3);  // two UTC days
  const auto golden = sunEventAnchors(SkyEvent::golden, from, to, 46.5, 8.0);
  // The order is sunrise, sunset, sunrise, sunset, which the indexes below rely on.
  ASSERT_EQ(golden.size(), 4u);
  const auto blue = sunEventAnchors(SkyEvent::blue, from, to, 46.5, 8.0);
  ASSERT_EQ(blue.size(), 4u);
  // Blue moves outwards from the golden anchors: 25 minutes before sunrise and 25 after sunset.
  EXPECT_EQ(blue[0], golden[0] - Duration::minutes(25));
  EXPECT_EQ(blue[1], golden[1] + Duration::minutes(25));
  const auto day = sunEventAnchors(SkyEvent::day, from, to, 46.5, 8.0);
  ASSERT_EQ(day.size(), 2u);
  // The day anchor is the middle between sunrise and sunset, one for each day.
  EXPECT_EQ(day[0].millisecondsSinceEpoch(),
            (golden[0].millisecondsSinceEpoch() + golden[1].millisecondsSinceEpoch()) / 2);
  const auto night = sunEventAnchors(SkyEvent::night, from, to, 46.5, 8.0);
  // Night has one anchor a day, five hours after sunset, so index 1 belongs to the second sunset.
  EXPECT_EQ(night[1], golden[3] + Duration::hours(5));
  EXPECT_EQ(sunEventAnchors(SkyEvent::sunrise, from, to, 46.5, 8.0)[1], golden[2]);
  EXPECT_EQ(sunEventAnchors(SkyEvent::sunset, from, to, 46.5, 8.0)[0], golden[1]);
  // Moon events get no anchors from this function; moonEventAnchors supplies those.
  EXPECT_TRUE(sunEventAnchors(SkyEvent::moonUp, from, to, 46.5, 8.0).empty());
  // Sunrise near 05:35 UTC in Switzerland at the equinox.
  EXPECT_EQ(golden[0].hour(), 5);
}

TEST(TideSearchEngine, SunAnchorsFarEastAndNearThePoles) {
  // At east longitude 170 the sunrise falls before 00:00 UTC of its date: no
  // sunrise anchors, the sunsets stay.
  const auto farEast = sunEventAnchors(SkyEvent::golden, DateTime::utc(2025, 6, 15), DateTime::utc(2025, 6, 17), -20, 170);
  // The range touches three UTC days, each leaving one sunset.
  EXPECT_EQ(farEast.size(), 3u);
  for (const DateTime& anchor : farEast) EXPECT_GT(anchor.hour(), 4) << anchor.toIso8601String();
  // Latitude 90 counts as 89.8: polar night and polar day give no anchors.
  EXPECT_TRUE(sunEventAnchors(SkyEvent::golden, DateTime::utc(2025, 12, 1), DateTime::utc(2025, 12, 3), 90, 0).empty());
  // The day anchor is built from sunrise and sunset, so it is missing in polar day too, although
  // the Sun is up all the time.
  EXPECT_TRUE(sunEventAnchors(SkyEvent::day, DateTime::utc(2025, 6, 1), DateTime::utc(2025, 6, 3), 90, 0).empty());
}

TEST(TideSearchEngine, AnyTideAtSunAnchorsTakesTheTideThereAndItsTrend) {
  const auto series = harmonicSeries(72);
  // With a sky event set, the candidates are the Sun anchors, and the height and trend are read
  // from the series at those times.
  const auto hits = searchTideTimes({.series = series, .event = SkyEvent::golden, .start = kStart,
                                     .latitude = 46.5, .longitude = 8.0, .mode = TideTargetMode::any});
  ASSERT_EQ(hits.size(), 6u);  // sunrise and sunset on 18, 19 and 20 March
  for (const TideSearchHit& hit : hits) {
    const double hours = hit.time.difference(kStart).inMicroseconds() / 3.6e9;
    // The slope of the cosine has the sign of minus the sine, which gives the expected trend
    // without using the series.
    const double slope = -std::sin(2 * std::numbers::pi * hours / kPeriodHours);
    // A straight line between hourly samples strays from this cosine by at most about 0.032, so
    // 0.05 leaves room for interpolation but not for a wrong sample.
    EXPECT_NEAR(hit.height, 1 + std::cos(2 * std::numbers::pi * hours / kPeriodHours), 0.05);
    EXPECT_EQ(hit.kind, slope > 0 ? TideHitKind::rising : TideHitKind::falling) << hit.time.toIso8601String();
    // The centre 0.83 degrees down, which refraction lifts to about -0.2.
    EXPECT_NEAR(hit.sunAltitude, -0.2, 0.25);
  }
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.time < b.time; }));
}

TEST(TideSearchEngine, MoonAnchorsSampleLongSeriesSparsely) {
  const auto series = harmonicSeries(6999);  // 7000 hourly points
  const auto up = moonEventAnchors(SkyEvent::moonUp, series, 46.5, 8.0);
  ASSERT_GT(up.size(), 250u);  // the Moon rises about once a day over 291 days
  for (const DateTime& anchor : up) {
    // The points are an hour apart, so the hours since kStart are also the index in the series.
    const auto hours = anchor.difference(kStart).inHours();
    EXPECT_EQ(hours % 10, 0) << "every 10th point is sampled";
    EXPECT_GT(sunMoonAltitudes(anchor, 46.5, 8.0).first, 0);
  }
  for (const DateTime& anchor : moonEventAnchors(SkyEvent::moonDown, harmonicSeries(72), 46.5, 8.0)) {
    EXPECT_LT(sunMoonAltitudes(anchor, 46.5, 8.0).first, 0);
  }
  EXPECT_TRUE(moonEventAnchors(SkyEvent::moonUp, {}, 46.5, 8.0).empty());
}

// The list runs backwards in time, from hour 149 to hour 0. The limit keeps the first hundred as
// given, hours 149 to 50, and only then are they sorted by time. Sorting first would keep hours 0
// to 99 instead.
TEST(TideSearchEngine, AtMostAHundredHitsTheFirstInInputOrder) {
  std::vector<TideExtreme> highs;
  for (int i = 149; i >= 0; --i) highs.push_back({.time = kStart + Duration::hours(i), .height = 2, .isHigh = true});
  const auto hits = searchTideTimes({.extremes = highs, .start = kStart, .mode = TideTargetMode::high});
  ASSERT_EQ(hits.size(), 100u);
  EXPECT_EQ(hits.front().time, kStart + Duration::hours(50));
  EXPECT_EQ(hits.back().time, kStart + Duration::hours(149));
}

TEST(TideSearchEngine, HeightAtATime) {
  const std::vector<TidePoint> series = {{.time = kStart, .height = 1},
                                         {.time = kStart + Duration::hours(1), .height = 3},
                                         {.time = kStart + Duration::hours(1), .height = 5},
                                         {.time = kStart + Duration::hours(2), .height = 1}};
  EXPECT_FALSE(tideHeightAt({}, kStart));
  EXPECT_EQ(tideHeightAt(series, kStart - Duration::hours(1)), 1);
  EXPECT_EQ(tideHeightAt(series, kStart + Duration::hours(3)), 1);
  // A quarter of the way from 1 to 3 is 1.5.
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, kStart + Duration::minutes(15)), 1.5);
  EXPECT_EQ(tideHeightAt(series, kStart + Duration::hours(1)), 3);  // the first point at that time
  // After the double point the line starts from its second height: halfway from 5 to 1 is 3.
  // Starting from the first height would give 2.
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, kStart + Duration::minutes(90)), 3);
}

TEST(TideSearchEngine, CustomTargetOnAHarmonicSeriesAtTheGoldenHour) {
  const auto hits = searchTideTimes({.series = harmonicSeries(240, 10), .dir = TideDir::rising,
                                     .event = SkyEvent::any, .start = kStart, .targetHeight = 1.0,
                                     .mode = TideTargetMode::custom});
  // A rising crossing of mean level each period, three quarters into it.
  ASSERT_EQ(hits.size(), 19u);
  const double firstHours = hits[0].time.difference(kStart).inMicroseconds() / 3.6e9;
  // The tolerance is in hours, so 0.01 allows 36 seconds.
  EXPECT_NEAR(firstHours, kPeriodHours * 0.75, 0.01);
  expectAltitudesFilled(hits);
  const auto golden = searchTideTimes({.series = harmonicSeries(240, 10), .dir = TideDir::any,
                                       .event = SkyEvent::golden, .start = kStart, .latitude = 46.5,
                                       .longitude = 8.0, .targetHeight = 1.0, .mode = TideTargetMode::custom});
  // With a custom target the crossings are the candidates and the sky event only filters them, so
  // each one kept must have the Sun within 6 degrees of the horizon.
  for (const TideSearchHit& hit : golden) {
    EXPECT_GE(hit.sunAltitude, -6);
    EXPECT_LE(hit.sunAltitude, 6);
  }
}

// Days are counted on the local calendar, not in steps of 24 hours. 5 April 00:00 UTC is 13:00
// local, and two days on is 7 April 00:00 at UTC+12. That is 49 hours after the midnight of the
// 5th; adding 48 would give 23:00 on the 6th.
TEST(TideSearchEngine, LocalDays) {
  orvane::testing::ScopedTimeZone zone("Pacific/Auckland");
  const DateTime instant = DateTime::utc(2025, 3, 1, 13);  // 2 March 02:00 NZDT
  // The UTC date is still 1 March while the local date is the 2nd. The midnight has to be that of
  // the local date, 11:00 UTC on the 1st.
  const DateTime midnight = startOfLocalDay(instant);
  EXPECT_EQ(midnight.toUtc(), DateTime::utc(2025, 3, 1, 11));
  // A day on, still in daylight time.
  EXPECT_EQ(localDayStartAfter(instant, 1).toUtc(), DateTime::utc(2025, 3, 2, 11));
  // Over the change on 6 April 2025 the local midnight moves to UTC+12.
  EXPECT_EQ(localDayStartAfter(DateTime::utc(2025, 4, 5, 0), 2).toUtc(), DateTime::utc(2025, 4, 6, 12));
}

}  // namespace
}  // namespace orvane::weather
