#include "map/overlays/ephemeris_dome/core/horizon_rise_set_points.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::map {
namespace {

// Day samples of a Sun climbing from `fromAltitude` by `step` per sample
// along a fixed `azimuth`, with the Moon far below the horizon.
std::vector<double> climbingSun(double azimuth, double fromAltitude, double step, int count) {
  std::vector<double> samples;
  for (int i = 0; i < count; ++i) samples.insert(samples.end(), {fromAltitude + step * i, azimuth, -60.0, 0.0});
  return samples;
}

// A horizon raised to `altitude` between two azimuths (degrees), flat elsewhere.
std::vector<double> ridge(int from, int to, double altitude) {
  std::vector<double> horizon(360, 0.0);
  for (int azimuth = from; azimuth <= to; ++azimuth) horizon[static_cast<std::size_t>(azimuth % 360)] = altitude;
  return horizon;
}

TEST(HorizonRiseSetPointsTest, TheSunRisesAndSetsOverTheRaisedTerrain) {
  struct Case {
    const char* name;
    std::vector<double> samples;
    std::vector<double> horizon;
    bool sun;
    std::vector<std::string> ids;
    double azimuth;
    double altitude;
    std::optional<std::string> label;
  };
  const std::vector<Case> cases{
      {"behind a 5 degree ridge in the east", climbingSun(90, -2, 1, 12), ridge(80, 100, 5), true, {"sun-rising"}, 90,
       5, "5.0\u00B0"},
      {"a ridge just raised enough", climbingSun(90, -2, 1, 12), ridge(80, 100, 0.1), true, {"sun-rising"}, 90, 0.1,
       "0.1\u00B0"},
      {"a ridge below a tenth of a degree", climbingSun(90, -2, 1, 12), ridge(80, 100, 0.09), true, {}, 0, 0,
       std::nullopt},
      {"a flat horizon", climbingSun(90, -2, 1, 12), std::vector<double>(360, 0.0), true, {}, 0, 0, std::nullopt},
      {"a profile of another size", climbingSun(90, -2, 1, 12), std::vector<double>(36, 5.0), true, {}, 0, 0,
       std::nullopt},
      {"the Sun not shown", climbingSun(90, -2, 1, 12), ridge(80, 100, 5), false, {}, 0, 0, std::nullopt},
      {"setting in the west", climbingSun(270, 8, -1, 12), ridge(260, 280, 3), true, {"sun-setting"}, 270, 3,
       "3.0\u00B0"},
      // The raised horizon lies elsewhere: the crossing at the flat part carries no label.
      {"rising where the horizon is flat", climbingSun(90, -2, 1, 12), ridge(250, 260, 4), true, {"sun-rising"}, 90, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<HorizonRiseSetPoint> points = horizonRiseSetPoints(c.samples, c.horizon, c.sun, true);
    std::vector<std::string> ids;
    for (const HorizonRiseSetPoint& point : points) ids.push_back(point.id);
    EXPECT_EQ(ids, c.ids);
    if (points.empty()) continue;
    EXPECT_NEAR(points[0].azimuth, c.azimuth, 1e-9);
    EXPECT_NEAR(points[0].altitude, c.altitude, 1e-9);
    EXPECT_EQ(points[0].altitudeLabel, c.label);
    EXPECT_EQ(points[0].colour, c.ids[0] == "sun-rising" ? 0xFFFFB71Du : 0xFFE67903u);
  }
}

TEST(HorizonRiseSetPointsTest, EachBodyGivesItsFirstRiseAndSetWithTheRayColours) {
  // The Sun rises at sample 3 over a 2 degree horizon and sets at sample 9;
  // the Moon sets at sample 4 and rises again at sample 10.
  std::vector<double> samples;
  const std::vector<double> sun{-3, -1, 1, 3, 5, 7, 5, 3, 1, -1, -3, -5, -3, 3};
  const std::vector<double> moon{9, 7, 5, 3, -1, -3, -5, -3, -1, 1, 3, 5, -2, 4};
  for (std::size_t i = 0; i < sun.size(); ++i) samples.insert(samples.end(), {sun[i], 100.0, moon[i], 250.0});
  const std::vector<double> horizon(360, 2.0);
  const std::vector<HorizonRiseSetPoint> points = horizonRiseSetPoints(samples, horizon, true, true);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].id, "sun-rising");
  EXPECT_EQ(points[1].id, "sun-setting");
  EXPECT_EQ(points[2].id, "moon-setting");
  EXPECT_EQ(points[2].colour, 0xFF0071FCu);
  EXPECT_EQ(points[3].id, "moon-rising");
  EXPECT_EQ(points[3].colour, 0xFF7EBCFCu);
  for (const HorizonRiseSetPoint& point : points) EXPECT_DOUBLE_EQ(point.altitude, 2.0);
}

TEST(HorizonRiseSetPointsTest, AzimuthsPassNorthTheShortWayAndTheProfileIsReadBetweenDegrees) {
  // From 359 to 1 degree, three quarters of the way: at 0.5, not in the south.
  const std::vector<double> samples{-1, 359, -60, 0, 1, 1, -60, 0};
  std::vector<double> horizon(360, 0.5);
  const auto points = horizonRiseSetPoints(samples, horizon, true, false);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].azimuth, 0.5, 1e-9);
  horizon[10] = 1;
  horizon[11] = 2;
  EXPECT_DOUBLE_EQ(horizonAltitudeToward(horizon, 10.25), 1.25);
  EXPECT_DOUBLE_EQ(horizonAltitudeToward(horizon, 370.25), 1.25);
  EXPECT_DOUBLE_EQ(horizonAltitudeToward(horizon, 359.5), 0.5);
}

}  // namespace
}  // namespace orvane::map
