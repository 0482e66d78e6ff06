/*
 * Checks how sun and moon crossings of the horizon are found in hourly altitudes, and how the
 * sight lines and cloud profiles towards them are prepared. The crossing tests build a forecast
 * from a start hour and a list of altitudes, so the expected minute follows by linear
 * interpolation between two rows. The sight-line test turns event azimuths into one shared point
 * list with index lists into it. The last test covers pressure levels, the cloud band and
 * coordinate texts.
 */
#include "weather/forecast/core/horizon_crossings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/geodesy.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_hour_fixtures.h"

namespace orvane::weather {
namespace {

using testing::at;
using testing::forecastOf;

// Crossing times follow from the altitudes in the rows; the place is needed for the azimuth and as
// the start of the sight lines.
constexpr double kLat = 47.37;
constexpr double kLng = 8.54;

// The crossing lies a0 / (a0 - a1) of the way through the hour: 3 to -1 gives 3/4, so minute 45,
// and -1 to 0 gives the whole hour, so minute 60, the later row itself.
TEST(HorizonCrossingsTest, InterpolatesEachSignChangeWithItsNearestRow) {
  struct Case {
    double a0, a1;
    RiseSet direction;
    int minute;
    bool laterRowNearest;
  } cases[] = {
      {-2, 2, RiseSet::rise, 30, false},  // a tie keeps the earlier row
      {3, -1, RiseSet::set, 45, true},
      {0, -1, RiseSet::set, 0, false},    // 0 counts as above the horizon
      {-1, 0, RiseSet::rise, 60, true},
  };
  for (const Case& c : cases) {
    const PointForecast forecast = forecastOf(18, {c.a0, c.a1});
    const auto events = horizonCrossings(forecast, at(0), 6, kLat, kLng, {SkyBody::sun});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].direction, c.direction);
    EXPECT_EQ(events[0].body, SkyBody::sun);
    EXPECT_EQ(events[0].localTime, at(18, c.minute));
    EXPECT_EQ(events[0].nearestHour.localTime, at(c.laterRowNearest ? 19 : 18));
  }
}

// Altitudes 3 and -1 cross at 18:45 wall clock, which is 16:45 UTC. Using the nearest row at
// 19:00, or reading the wall clock as UTC, would give another azimuth.
TEST(HorizonCrossingsTest, AzimuthAtTheInterpolatedUtcInstant) {
  const PointForecast forecast = forecastOf(18, {3, -1});
  const auto events = horizonCrossings(forecast, at(0), 6, kLat, kLng, {SkyBody::sun});
  ASSERT_EQ(events.size(), 1u);
  // The rows' UTC times are two hours behind their wall clock.
  const double expected =
      bodyAltitudeAzimuth(astro::Body::Sun, base::DateTime::utc(2026, 6, 10, 16, 45), kLat, kLng).second;
  EXPECT_DOUBLE_EQ(events[0].azimuth, expected);
}

TEST(HorizonCrossingsTest, DropsPastCrossingsSortsBodiesAndLimits) {
  PointForecast forecast = forecastOf(0, {-5, 5, 5, -5, -5, 5, 5, -5, -5, 5, 5, -5});
  // Sets at 02:30, 06:30, 10:30; rises at 00:30, 04:30, 08:30.
  auto events = horizonCrossings(forecast, at(1), 2, kLat, kLng, {SkyBody::sun});
  // The rise at 00:30 lies before the start at 01:00, and the limit of 2 cuts the list after
  // 04:30.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].localTime, at(2, 30));
  EXPECT_EQ(events[1].localTime, at(4, 30));

  for (std::size_t i = 0; i < forecast.hours.size(); ++i) forecast.hours[i].moonAltitude = i < 4 ? -1 : 1;
  events = horizonCrossings(forecast, at(1), 10, kLat, kLng);
  // Five sun crossings remain from 01:00 on and the moon adds one between rows 3 and 4. With no
  // body list given, both bodies are searched.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[1].body, SkyBody::moon);  // moonrise 03:30 between the 02:30 set and 04:30 rise
  EXPECT_EQ(events[1].localTime, at(3, 30));
  EXPECT_EQ(events[2].body, SkyBody::sun);

  // The last crossing is at 10:30, so nothing follows 23:00. A single row has no pair in which the
  // sign could change.
  EXPECT_TRUE(horizonCrossings(forecast, at(23), 6, kLat, kLng).empty());
  EXPECT_TRUE(horizonCrossings(forecastOf(0, {-5}), at(0), 6, kLat, kLng).empty());
}

TEST(HorizonCrossingsTest, SightLinePointsShareTheObserver) {
  HorizonEvent west{.azimuth = 270};
  HorizonEvent north{.azimuth = 0};
  const auto samples = sightLinePoints({west, north}, {25, 60, 110}, kLat, kLng);
  // One observer plus two directions of three distances makes 7 points. Index lists start with 0,
  // the observer, so their entries line up with distancesMetres.
  ASSERT_EQ(samples.points.size(), 7u);
  EXPECT_EQ(samples.points[0], std::make_pair(kLat, kLng));
  EXPECT_EQ(samples.pointIndexes, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {0, 4, 5, 6}}));
  EXPECT_EQ(samples.distancesMetres, (std::vector<double>{0, 25000, 60000, 110000}));
  const auto far = common::destinationOnSphere(kLat, kLng, 0, 110000);
  EXPECT_EQ(samples.points[6], std::make_pair(far.latitude, far.longitude));
  EXPECT_GT(samples.points[6].first, kLat);
  EXPECT_LT(samples.points[3].second, kLng);

  // Without events the observer and the distances still come back, so a caller can rely on point
  // 0.
  const auto none = sightLinePoints({}, {20, 55}, kLat, kLng);
  EXPECT_EQ(none.points.size(), 1u);
  EXPECT_TRUE(none.pointIndexes.empty());
  EXPECT_EQ(none.distancesMetres, (std::vector<double>{0, 20000, 55000}));
}

TEST(HorizonCrossingsTest, PressureLevelsBandMaximumAndCoordinateTexts) {
  EXPECT_EQ(profilePressureLevels(std::nullopt), (std::vector<int>{1000, 950, 900, 850, 700, 500, 300, 200}));
  EXPECT_EQ(profilePressureLevels("icon_seamless"), (std::vector<int>{1000, 950, 900, 850, 700, 500, 300, 200}));
  EXPECT_EQ(profilePressureLevels("google_weathernext2_ensemble_mean"),
            (std::vector<int>{1000, 925, 850, 700, 500, 300, 200, 100}));
  // Humidity asks finer levels, except of the ensemble mean.
  EXPECT_EQ(profilePressureLevels(std::nullopt, true),
            (std::vector<int>{1000, 975, 950, 925, 900, 850, 800, 700, 600, 500, 400, 300, 250, 200}));
  EXPECT_EQ(profilePressureLevels("icon_seamless", true), profilePressureLevels(std::nullopt, true));
  EXPECT_EQ(profilePressureLevels("google_weathernext2_ensemble_mean", true),
            profilePressureLevels("google_weathernext2_ensemble_mean"));

  // Only cover inside the band and above 0 counts. In the first case 90 and 95 lie outside it and
  // the tie at 40 goes to the lower height. With nothing to pick, the answer is the middle of the
  // band, (2500 + 11000) / 2 = 6750, with cover 0.
  struct Case {
    CloudProfile profile;
    std::pair<double, double> expected;
  } cases[] = {
      {{{1000, 3000, 6000, 12000}, {90, 40, 40, 95}}, {3000, 40}},
      {{{2500, 11000}, {10, 20}}, {11000, 20}},  // both band limits included
      {{{2400, 11001}, {80, 80}}, {6750, 0}},
      {{{3000, 6000}, {0, -5}}, {6750, 0}},
      {{{}, {}}, {6750, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profileBandMaximum(c.profile, kProfileBandLowMetres, kProfileBandHighMetres), c.expected);
  }

  // Four decimals are written with rounding, and a tiny negative value keeps its sign as -0.0000.
  const auto [lats, lngs] = profileCoordinateLists({{47.37, 8.54}, {-0.000049, -179.99995}});
  EXPECT_EQ(lats, "47.3700,-0.0000");
  EXPECT_EQ(lngs, "8.5400,-180.0000");
}

}  // namespace
}  // namespace orvane::weather
