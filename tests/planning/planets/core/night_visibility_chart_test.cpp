#include "planning/planets/core/night_visibility_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

using astro::Body;
using astro::Observer;

constexpr std::int64_t kHourMs = 3'600'000;

// 221 altitudes, above the horizon where `up` says so.
std::vector<double> altitudes(const std::function<bool(double)>& up) {
  std::vector<double> out;
  for (int i = 0; i <= kVisibilitySteps; ++i) out.push_back(up(i / 220.0) ? 10 : -10);
  return out;
}

TEST(PlanetIntervals, OpenAboveTheHorizonAndCloseAtOrBelowIt) {
  const auto whole = planetIntervals(altitudes([](double) { return true; }));
  EXPECT_EQ(whole.intervals, (std::vector<NightFractionSpan>{{0.0, 1.0}}));
  EXPECT_FALSE(whole.riseStep);
  EXPECT_FALSE(whole.setStep);

  const auto twice = planetIntervals(altitudes([](double t) { return t < 0.3 - 1e-9 || t >= 0.8 - 1e-9; }));
  ASSERT_EQ(twice.intervals.size(), 2u);
  EXPECT_DOUBLE_EQ(twice.intervals[0].first, 0);
  EXPECT_DOUBLE_EQ(twice.intervals[0].second, 66 / 220.0);
  EXPECT_DOUBLE_EQ(twice.intervals[1].first, 176 / 220.0);
  EXPECT_DOUBLE_EQ(twice.intervals[1].second, 1);
  EXPECT_EQ(twice.riseStep, 176);
  EXPECT_EQ(twice.setStep, 66);

  EXPECT_TRUE(planetIntervals(altitudes([](double) { return false; })).intervals.empty());

  // An altitude of exactly 0 closes; a NaN sample is passed over.
  std::vector<double> edge(kVisibilitySteps + 1, 5.0);
  edge[10] = 0;
  edge[100] = std::numeric_limits<double>::quiet_NaN();
  const auto closed = planetIntervals(edge);
  ASSERT_EQ(closed.intervals.size(), 2u);
  EXPECT_DOUBLE_EQ(closed.intervals[0].second, 10 / 220.0);
  EXPECT_DOUBLE_EQ(closed.intervals[1].first, 11 / 220.0);
  EXPECT_EQ(closed.riseStep, 11);
}

TEST(RowLabelPlaces, RiseAtTheFirstOpeningAfterTheStartAndSetAtTheLastClosingBeforeTheEnd) {
  BodyVisibilityRow row{.intervals = {{0.0, 0.3}, {0.8, 1.0}}, .riseTimeMs = 1, .setTimeMs = 2};
  RowLabelPlaces places = rowLabelPlaces(row);
  EXPECT_EQ(places.rise, 0.8);
  EXPECT_EQ(places.set, 0.3);
  row = {.intervals = {{0.0, 1.0}}};
  places = rowLabelPlaces(row);
  EXPECT_FALSE(places.rise);
  EXPECT_FALSE(places.set);
  row = {.intervals = {{0.2, 0.6}}, .setTimeMs = 2};
  places = rowLabelPlaces(row);
  EXPECT_FALSE(places.rise);  // no rise time known
  EXPECT_EQ(places.set, 0.6);
}

double utDays(std::int64_t ms) { return astro::astroTimeFromEpochMillis(ms).ut(); }

double erfaSunAltitude(std::int64_t ms, double latitude, double longitude) {
  return astro::testing::erfaHorizon(Body::Sun, utDays(ms), {.latitude = latitude, .longitude = longitude, .height = 0})
      .altitude;
}

// The Sun's centre crossing `altitude` going down (sign −1) or up (+1), by
// 5-minute steps from `fromMs` and bisection to a second.
std::optional<std::int64_t> sunCrossing(std::int64_t fromMs, double altitude, int sign, double latitude,
                                        double longitude) {
  const auto f = [&](std::int64_t ms) { return sign * (erfaSunAltitude(ms, latitude, longitude) - altitude); };
  constexpr std::int64_t kStep = 300'000;
  for (std::int64_t t = fromMs; t < fromMs + 24 * kHourMs; t += kStep) {
    if (f(t) < 0 && f(t + kStep) >= 0) {
      std::int64_t low = t, high = t + kStep;
      while (high - low > 1000) {
        const std::int64_t middle = (low + high) / 2;
        (f(middle) < 0 ? low : high) = middle;
      }
      return high;
    }
  }
  return std::nullopt;
}

TEST(NightVisibility, AMidLatitudeNightRunsBetweenTheSixDegreeCrossingsWithDuskAndDawn) {
  const double latitude = 51.4769, longitude = -0.0005;
  const std::int64_t noon = base::ZonedDateTime::utc(2025, 1, 15, 12).millisecondsSinceEpoch();
  const auto chart = computeNightVisibility(noon, latitude, longitude);
  ASSERT_TRUE(chart.has_value());
  const auto minutesOff = [](std::int64_t a, std::int64_t b) { return std::fabs(static_cast<double>(a - b)) / 60'000; };
  const auto set = sunCrossing(noon, 6, -1, latitude, longitude);
  const auto rise = sunCrossing(*set, 6, 1, latitude, longitude);
  const auto dusk = sunCrossing(noon, -18, -1, latitude, longitude);
  const auto dawn = sunCrossing(*dusk, -18, 1, latitude, longitude);
  EXPECT_LT(minutesOff(chart->windowStartMs, *set), 1);
  EXPECT_LT(minutesOff(chart->windowEndMs, *rise), 1);
  ASSERT_TRUE(chart->astroDuskMs && chart->astroDawnMs);
  EXPECT_LT(minutesOff(*chart->astroDuskMs, *dusk), 1);
  EXPECT_LT(minutesOff(*chart->astroDawnMs, *dawn), 1);

  ASSERT_EQ(chart->rows.size(), kNightSkyBodyCount);
  for (std::size_t i = 0; i < chart->rows.size(); ++i) EXPECT_EQ(chart->rows[i].body, nightSkyBodies()[i]);
  EXPECT_TRUE(chart->rows[0].segmentOpacities.has_value());
  for (std::size_t i = 1; i < chart->rows.size(); ++i) EXPECT_FALSE(chart->rows[i].segmentOpacities.has_value());
  // Mars at opposition rises just after the window opens and sets just before it closes.
  const BodyVisibilityRow& mars = chart->rows[3];
  ASSERT_EQ(mars.intervals.size(), 1u);
  EXPECT_GT(mars.intervals[0].first, 0);
  EXPECT_LT(mars.intervals[0].second, 1);
  ASSERT_TRUE(mars.riseTimeMs && mars.setTimeMs);
  EXPECT_EQ(rowLabelPlaces(mars).rise, mars.intervals[0].first);
  EXPECT_EQ(rowLabelPlaces(mars).set, mars.intervals[0].second);
  const Observer greenwich{.latitude = latitude, .longitude = longitude, .height = 0};
  EXPECT_GT(astro::testing::erfaHorizon(Body::Mars, utDays(*mars.riseTimeMs), greenwich).altitude, -0.6);
  EXPECT_LT(astro::testing::erfaHorizon(Body::Mars, utDays(*mars.riseTimeMs - 10 * 60'000), greenwich).altitude, 0);
  EXPECT_GT(astro::testing::erfaHorizon(Body::Mars, utDays(*mars.setTimeMs - 10 * 60'000), greenwich).altitude, 0);
  EXPECT_LT(astro::testing::erfaHorizon(Body::Mars, utDays(*mars.setTimeMs), greenwich).altitude, 0.6);
  // Venus, an evening star, sets during the night and does not rise again before dawn.
  const BodyVisibilityRow& venus = chart->rows[2];
  ASSERT_EQ(venus.intervals.size(), 1u);
  EXPECT_EQ(venus.intervals[0].first, 0);
  ASSERT_TRUE(venus.setTimeMs.has_value());
  EXPECT_FALSE(venus.riseTimeMs.has_value());
  const double setFraction = *nightFraction(*chart, *venus.setTimeMs);
  EXPECT_NEAR(setFraction, venus.intervals[0].second, 1e-6);
  EXPECT_GT(astro::testing::erfaHorizon(Body::Venus, utDays(*venus.setTimeMs - 10 * 60'000), greenwich).altitude, 0);
  EXPECT_LT(astro::testing::erfaHorizon(Body::Venus, utDays(*venus.setTimeMs), greenwich).altitude, 0.6);
}

TEST(NightVisibility, PolarDayHasNoChartAndPolarNightSpansTheDayFromNoon) {
  const std::int64_t summer = base::ZonedDateTime::utc(2025, 6, 21, 11).millisecondsSinceEpoch();
  EXPECT_FALSE(computeNightVisibility(summer, 78.22, 15.65).has_value());
  const std::int64_t winter = base::ZonedDateTime::utc(2025, 12, 21, 11).millisecondsSinceEpoch();
  const auto night = computeNightVisibility(winter, 78.22, 15.65);
  ASSERT_TRUE(night.has_value());
  EXPECT_EQ(night->windowStartMs, winter);
  EXPECT_EQ(night->windowEndMs, winter + 24 * kHourMs);
  // Mars, 25° north of the equator in January 2025, never sets at 78° north.
  const auto january =
      computeNightVisibility(base::ZonedDateTime::utc(2025, 1, 15, 11).millisecondsSinceEpoch(), 78.22, 15.65);
  ASSERT_TRUE(january.has_value());
  const BodyVisibilityRow& mars = january->rows[3];
  EXPECT_EQ(mars.intervals, (std::vector<NightFractionSpan>{{0.0, 1.0}}));
  EXPECT_FALSE(mars.riseTimeMs || mars.setTimeMs);
  EXPECT_FALSE(rowLabelPlaces(mars).rise || rowLabelPlaces(mars).set);
}

TEST(NightVisibility, AWhiteNightHasNoAstronomicalDuskOrDawn) {
  const std::int64_t noon = base::ZonedDateTime::utc(2025, 6, 21, 12).millisecondsSinceEpoch();
  const auto chart = computeNightVisibility(noon, 55.0, 0.0);
  ASSERT_TRUE(chart.has_value());
  EXPECT_LT(chart->windowStartMs, chart->windowEndMs);
  EXPECT_FALSE(chart->astroDuskMs.has_value());
  EXPECT_FALSE(chart->astroDawnMs.has_value());
}

TEST(NightVisibility, TheMoonsSegmentsFollowItsPhase) {
  // Full Moon of 15 December 2024 (09:02 UTC) north of the Arctic Circle in
  // the polar night: up all the 24 hours from noon.
  const std::int64_t fullNoon = base::ZonedDateTime::utc(2024, 12, 14, 11).millisecondsSinceEpoch();
  const auto full = computeNightVisibility(fullNoon, 70.0, 19.0);
  ASSERT_TRUE(full.has_value());
  const BodyVisibilityRow& fullMoon = full->rows[0];
  ASSERT_EQ(fullMoon.intervals.size(), 220u);
  ASSERT_EQ(fullMoon.segmentOpacities->size(), 220u);
  for (const double opacity : *fullMoon.segmentOpacities) EXPECT_GT(opacity, 0.97);
  EXPECT_DOUBLE_EQ(fullMoon.intervals.front().first, 0);
  EXPECT_DOUBLE_EQ(fullMoon.intervals.back().second, 1);
  EXPECT_FALSE(fullMoon.riseTimeMs || fullMoon.setTimeMs);

  // A two-day-old crescent after the new Moon of 29 January 2025 sets in the evening.
  const std::int64_t crescentNoon = base::ZonedDateTime::utc(2025, 1, 31, 12).millisecondsSinceEpoch();
  const auto crescent = computeNightVisibility(crescentNoon, 51.4769, -0.0005);
  ASSERT_TRUE(crescent.has_value());
  const BodyVisibilityRow& thin = crescent->rows[0];
  ASSERT_FALSE(thin.intervals.empty());
  EXPECT_EQ(thin.intervals.front().first, 0);
  for (const double opacity : *thin.segmentOpacities) {
    EXPECT_GT(opacity, 0.32);
    EXPECT_LT(opacity, 0.40);
  }
  EXPECT_TRUE(thin.setTimeMs.has_value());
  EXPECT_FALSE(thin.riseTimeMs.has_value());
}

TEST(NightVisibilityCache, KeepsAChartForThePlaceToTwoDecimalsAndTheStart) {
  NightVisibilityCache cache;
  const std::int64_t noon = base::ZonedDateTime::utc(2025, 1, 15, 12).millisecondsSinceEpoch();
  EXPECT_EQ(NightVisibilityCache::key(noon, 51.4769, 0.0005), "51.48|0.00|" + std::to_string(noon));
  EXPECT_EQ(NightVisibilityCache::key(noon, 51.4769, 0.0005), NightVisibilityCache::key(noon, 51.4809, 0.0035));
  EXPECT_NE(NightVisibilityCache::key(noon, 51.4769, 0), NightVisibilityCache::key(noon + 1, 51.4769, 0));
  const auto first = cache.chart(noon, 51.4769, 0.0005);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(cache.chart(noon, 51.4809, 0.0035), first);
}

}  // namespace
}  // namespace orvane::planning
