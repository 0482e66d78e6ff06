/*
 * Tests the magnetic direction plot from text to pixels: formatting longitude and latitude,
 * joining the two series into a trail, and scaling the trail's extremes to a canvas. A trail takes
 * its points from the longitude samples and looks up a latitude for each, so the two lists may
 * differ in length. Sample times are laid out relative to one fixed now, which keeps the results
 * independent of the clock.
 */
#include "weather/space_weather/core/mag_direction_geometry.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kNow = DateTime::utc(2026, 3, 10, 12);

// Samples a minute apart ending at `last` minutes from now.
std::vector<TimedValue> series(const std::vector<double>& values, int last = 0) {
  std::vector<TimedValue> out;
  // Counts back so that the last value lands on `last`: four values with last = 0 sit at minutes
  // -3, -2, -1 and 0.
  const int first = last - static_cast<int>(values.size()) + 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out.push_back({(kNow + Duration::minutes(first + static_cast<int>(i))).toUtc(), values[i]});
  }
  return out;
}

TEST(MagDirectionText, Formats) {
  struct Case {
    double value;
    const char* lon;
    const char* lat;
  };
  // Longitude is brought into the range above -180 up to and including 180, so 200 becomes -160
  // and -180 becomes 180. Latitude is not reduced; its sign only chooses N or S. 45.25 is exact in
  // binary, and the tie goes to the even digit, 45.2.
  const Case cases[] = {{200, "-160.0°", "200.0°N"}, {180, "180.0°", "180.0°N"}, {-180, "180.0°", "180.0°S"},
                        {-12.34, "-12.3°", "12.3°S"}, {540, "180.0°", "540.0°N"}, {0, "0.0°", "0.0°N"},
                        {-0.04, "-0.0°", "0.0°S"}, {359.96, "-0.0°", "360.0°N"}, {45.25, "45.2°", "45.2°N"}};
  for (const Case& c : cases) {
    EXPECT_EQ(formatLongitudeDegrees(c.value), c.lon) << c.value;
    EXPECT_EQ(formatLatitudeDegrees(c.value), c.lat) << c.value;
  }
  // Adding 360 to so small a negative number rounds to exactly 360 in a double, which must still
  // come out as 0.
  EXPECT_DOUBLE_EQ(reducedLongitude(-1e-20), 0) << "never 360";
}

TEST(DirectionTrail, NeedsFourSamplesAndTwoPoints) {
  // The minimum of four samples holds for each list by itself, so the next line fails on the
  // latitudes alone.
  EXPECT_FALSE(directionTrail(series({1, 2, 3}), series({1, 2, 3}), kNow, Duration::hours(1), {}));
  EXPECT_FALSE(directionTrail(series({1, 2, 3, 4}), series({1, 2, 3}), kNow, Duration::hours(1), {}));
  EXPECT_TRUE(directionTrail(series({1, 2, 3, 4}), series({1, 2, 3, 4}), kNow, Duration::hours(1), {}));
  // Only one lon sample inside a 1-minute window... none when only the last is kept.
  EXPECT_FALSE(directionTrail(series({1, 2, 3, 4}), series({1, 2, 3, 4}), kNow, Duration{}, {}));
  // No lat sample in the window drops every point.
  std::vector<TimedValue> oldLat = series({1, 2, 3, 4}, -120);
  EXPECT_FALSE(directionTrail(series({1, 2, 3, 4}), oldLat, kNow, Duration::hours(1), {}));
}

TEST(DirectionTrail, PointsCursorAndExtremes) {
  // Lon in degrees 0-360 as SWPC gives it; lat half as long, taken from the nearest.
  const std::vector<TimedValue> lon = series({350, 10, 200, 90, 100, 110});
  const std::vector<TimedValue> lat = series({-20, 25, 30, 45}, 0);  // at -3 to 0 min
  const auto trail = directionTrail(lon, lat, kNow, Duration::hours(1), {});
  ASSERT_TRUE(trail);
  ASSERT_EQ(trail->points.size(), 6u);
  // 350 and 200 are above 180 and become -10 and -160; the other values already lie in range.
  const double lons[] = {-10, 10, -160, 90, 100, 110};
  const double lats[] = {-20, -20, -20, 25, 30, 45};  // lon at -5 to -3 min take the lat at -3
  for (std::size_t j = 0; j < 6; ++j) {
    EXPECT_DOUBLE_EQ(trail->points[j].lon, lons[j]) << j;
    EXPECT_DOUBLE_EQ(trail->points[j].lat, lats[j]) << j;
  }
  EXPECT_EQ(trail->cursor, trail->points.back()) << "no planning time: nearest to now";
  EXPECT_DOUBLE_EQ(trail->minLon, -160);
  EXPECT_DOUBLE_EQ(trail->maxLon, 110);
  EXPECT_DOUBLE_EQ(trail->minLat, -20);
  EXPECT_DOUBLE_EQ(trail->maxLat, 45);

  const auto early = directionTrail(lon, lat, kNow, Duration::hours(1), kNow - Duration::hours(3));
  EXPECT_EQ(early->cursor, early->points.front()) << "before the first point: the first";
  // 150 seconds back is 2.5 minutes, halfway between points 2 and 3.
  const auto middle = directionTrail(lon, lat, kNow, Duration::hours(1), kNow - Duration::seconds(150));
  EXPECT_EQ(middle->cursor, middle->points[2]) << "equally near -3 and -2 min: the earlier";
}

TEST(DirectionPlotGeometry, RangesAndPositions) {
  // The margins take 46 px of the width and 26 px of the height, so these sizes leave a plot of
  // zero and no geometry.
  EXPECT_FALSE(DirectionPlotGeometry::of(46, 100, 0, 1, 0, 1));
  EXPECT_FALSE(DirectionPlotGeometry::of(100, 26, 0, 1, 0, 1));

  // One longitude: span 1, range +-0.05 and the point in the middle.
  const auto flat = DirectionPlotGeometry::of(246, 226, 30, 30, -10, 10);
  ASSERT_TRUE(flat);
  EXPECT_DOUBLE_EQ(flat->lonLo, 29.95);
  EXPECT_DOUBLE_EQ(flat->lonHi, 30.05);
  EXPECT_NEAR(flat->xOf(30), 34 + 100, 1e-9);
  EXPECT_DOUBLE_EQ(flat->latLo, -11);
  EXPECT_DOUBLE_EQ(flat->latHi, 11);
  EXPECT_DOUBLE_EQ(flat->yOf(11), 10) << "north up";
  EXPECT_DOUBLE_EQ(flat->yOf(-11), 210);
  EXPECT_DOUBLE_EQ(flat->yOf(-50), 210) << "clamped";
  // latAt counts from the top in quarters of the range, so step 2 of 4 is the middle, 11 - 2 * 22
  // / 4 = 0.
  EXPECT_DOUBLE_EQ(flat->latAt(0), 11);
  EXPECT_DOUBLE_EQ(flat->latAt(2), 0);

  // Near +-180: both ends, the range clamped to the full circle.
  const auto wide = DirectionPlotGeometry::of(246, 226, -179, 179, -89, 89);
  // 5 % of 358 degrees is 17.9, which would reach -196.9 without the clamp.
  EXPECT_DOUBLE_EQ(wide->lonLo, -180);
  EXPECT_DOUBLE_EQ(wide->lonHi, 180);
  EXPECT_DOUBLE_EQ(wide->latLo, -90);
  EXPECT_DOUBLE_EQ(wide->latHi, 90);
  EXPECT_NEAR(wide->xOf(-179), 34 + 200 * 1 / 360.0, 1e-9);
  EXPECT_NEAR(wide->xOf(179), 34 + 200 * 359 / 360.0, 1e-9);
  // lonAt counts from the left in quarters: -180 + 360 / 4 = -90.
  EXPECT_DOUBLE_EQ(wide->lonAt(1), -90);
}

}  // namespace
}  // namespace orvane::weather
