#include "common/geo/map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geo/track_time_near_point.h"

namespace orvane::common {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MapGeometryTest, BoxSidesKeepTheInsideAndCutEdgesLinearly) {
  const GeoBox box{.south = 10, .west = 20, .north = 30, .east = 40};
  EXPECT_TRUE(insideEastSide(box, {0, 40}));
  EXPECT_FALSE(insideEastSide(box, {0, 40.0001}));
  EXPECT_TRUE(insideSouthSide(box, {10, 0}));
  EXPECT_FALSE(insideSouthSide(box, {9.9, 0}));
  EXPECT_TRUE(insideNorthSide(box, {30, 0}));
  EXPECT_FALSE(insideNorthSide(box, {30.1, 0}));
  EXPECT_FALSE(insideEastSide(box, {15, kNaN}));
  EXPECT_FALSE(insideSouthSide(box, {kNaN, 25}));
  EXPECT_FALSE(insideNorthSide(box, {kNaN, 25}));

  const GeoPoint a{0, 30}, b{20, 50};
  EXPECT_EQ(intersectEastSide(box, a, b), (GeoPoint{10, 40}));
  EXPECT_EQ(intersectWestSide(box, a, b), (GeoPoint{-10, 20}));
  EXPECT_EQ(intersectSouthSide(box, a, b), (GeoPoint{10, 40}));
}

TEST(MapGeometryTest, MetresPerPixelHalvesPerZoomAndStopsAt85Degrees) {
  EXPECT_DOUBLE_EQ(metresPerPixel(0, 0), 156543.03392);
  EXPECT_DOUBLE_EQ(metresPerPixel(1, 0), 156543.03392 / 2);
  EXPECT_DOUBLE_EQ(metresPerPixel(-1, 0), 156543.03392 * 2);
  EXPECT_DOUBLE_EQ(metresPerPixel(20, 0), 156543.03392 / 1048576);
  EXPECT_DOUBLE_EQ(metresPerPixel(5, 89), metresPerPixel(5, 85));
  EXPECT_DOUBLE_EQ(metresPerPixel(5, -89), metresPerPixel(5, 85));
  EXPECT_NEAR(metresPerPixel(0, 60), 156543.03392 / 2, 1e-6);
}

TEST(MapGeometryTest, ZoomThatFitsABox) {
  const struct {
    std::optional<GeoBox> box;
    int zoom;
  } cases[] = {
      {std::nullopt, 0},
      {GeoBox{0, 0, 0.0001, 0.0001}, 18},  // the span is raised to 0.001
      {GeoBox{-90, -180, 90, 180}, 0},
      {GeoBox{45, 7, 46, 8}, 8},
      {GeoBox{45, 7, 45.5, 10}, 6},  // the larger side decides
      {GeoBox{kNaN, 0, 1, 1}, 0},
      {GeoBox{0, 0, 1, std::numeric_limits<double>::infinity()}, 0},
      {GeoBox{kNaN, kNaN, kNaN, kNaN}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zoomToFitBounds(c.box), c.zoom) << (c.box ? c.box->north - c.box->south : -1);
  }
}

TEST(MapGeometryTest, TrackPointTimes) {
  TimedTrack untimed{.points = {{{0, 0}, {}}, {{0, 1}, {}}, {{0, 2}, {}}, {{0, 3}, {}}},
                     .startMicros = 1000,
                     .endMicros = 4000};
  EXPECT_EQ(firstTrackPointTime(untimed), 1000);
  EXPECT_EQ(trackPointTime(untimed, 1), 2000);
  EXPECT_EQ(trackPointTime(untimed, 3), 4000) << "the last point lands on the end";

  // Recorded times are shifted so that the first recorded one falls on the start.
  TimedTrack timed{.points = {{{0, 0}, {}}, {{0, 1}, 500}, {{0, 2}, 800}}, .startMicros = 10000, .endMicros = 20000};
  EXPECT_EQ(firstTrackPointTime(timed), 500);
  EXPECT_EQ(trackPointTime(timed, 2), 10300);
  EXPECT_EQ(trackPointTime(timed, 0), 10000);
}

}  // namespace
}  // namespace orvane::common
