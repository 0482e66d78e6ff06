/*
 * Checks the plane and space geometry behind the camera clouds, their colour arithmetic, and the
 * raster that turns cloud samplers into RGBA pixels. The geometry tests build points at known
 * bearings and distances and compare what comes back. The raster tests feed samplers with known
 * answers and read single pixels, whose values can be worked out by hand. Samples hold colour
 * multiplied by alpha, while the finished pixels hold it divided out again.
 */
#include "weather/camera_cloud/core/camera_cloud_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "weather/camera_cloud/core/cloud_tile_raster.h"

namespace orvane::weather {
namespace {

constexpr GeoPoint kCentre{46.5, 8.0};

// The comparison is exact, so it relies on the outline handing back the very points it was given.
bool contains(const std::vector<GeoPoint>& points, const GeoPoint& point) {
  return std::find(points.begin(), points.end(), point) != points.end();
}

TEST(CameraCloudGeometry, OutlineOfAHexagonIsItsCorners) {
  std::vector<GeoPoint> points{kCentre};
  std::vector<GeoPoint> corners;
  for (int i = 0; i < 6; ++i) {
    corners.push_back(common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 30.0 + 60 * i, 5000));
    // The corners lie 60 degrees apart on one circle, so all six belong to the outline, and the
    // centre, which is also in the input, must drop out.
    points.push_back(corners.back());
  }
  const std::vector<GeoPoint> outline = convexOutlineAround(kCentre, points);
  ASSERT_EQ(outline.size(), 6u);
  for (const GeoPoint& corner : corners) EXPECT_TRUE(contains(outline, corner));
  EXPECT_FALSE(contains(outline, kCentre));
}

TEST(CameraCloudGeometry, FewPointsComeBackSortedWestToEast) {
  const GeoPoint east = common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 90, 1000);
  const GeoPoint west = common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 270, 1000);
  const GeoPoint north = common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 0, 1000);
  // With only three points the order is by longitude, not around the centre: north shares the
  // centre's meridian and so comes between the others.
  EXPECT_EQ(convexOutlineAround(kCentre, {east, north, west}), (std::vector<GeoPoint>{west, north, east}));
}

TEST(CameraCloudGeometry, RingAndPointsBeyond) {
  const std::vector<GeoPoint> ring = ringAround(kCentre, 20000);
  ASSERT_EQ(ring.size(), 120u);
  // The 120 points are 3 degrees apart starting from north, so index 30 lies at 30 * 3 = 90
  // degrees.
  EXPECT_NEAR(common::initialBearing(kCentre.latitude, kCentre.longitude, ring[30].latitude, ring[30].longitude),
              90, 1e-6);
  const GeoPoint near = common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 10, 900);
  const GeoPoint far = common::destinationOnSphere(kCentre.latitude, kCentre.longitude, 10, 1100);
  // The limit is 1000 m: both copies of the point at 900 m go and the one at 1100 m stays.
  EXPECT_EQ(pointsBeyond(kCentre, {near, far, near}, 1000), std::vector<GeoPoint>{far});
}

TEST(CameraCloudGeometry, PointAlongALineThroughSpace) {
  const double r = common::kSphereRadiusMetres;
  // The line is a straight chord, not an arc. Its middle is (r + 1000) / sqrt(2) from the Earth's
  // centre, far below the surface, so the height is negative.
  const LinePoint mid = pointAlongLine({r + 1000, 0, 0}, {0, r + 1000, 0}, 0.5);
  EXPECT_NEAR(mid.point.latitude, 0, 1e-9);
  EXPECT_NEAR(mid.point.longitude, 45, 1e-9);
  EXPECT_NEAR(mid.height, (r + 1000) / std::numbers::sqrt2 - r, 1e-6);
  const LinePoint top = pointAlongLine({0, 0, r}, {0, 0, r + 500}, 1);
  EXPECT_NEAR(top.point.latitude, 90, 1e-9);
  EXPECT_NEAR(top.height, 500, 1e-6);
}

TEST(CameraCloudGeometry, TintsAndColourMixing) {
  struct Case {
    double altitude, glowAngle, glowStrength, level;
  };
  // The first four rows have no glow and show the level by the Sun's altitude alone. In the last
  // two the glow adds 0.22 * 0.38 = 0.0836; strength 5 gives the same as 1, so strength is capped.
  const Case cases[] = {
      {3, -90, 0, 0.56}, {10, -90, 0, 0.62}, {-6, -90, 0, 0.3}, {-20, -90, 0, 0.1},
      {10, 90, 1, 0.62 + 0.22 * 0.38}, {10, 90, 5, 0.62 + 0.22 * 0.38},
  };
  for (const Case& c : cases) {
    const UnitColour tint = sunlitCloudTint(c.altitude, c.glowAngle, c.glowStrength);
    EXPECT_NEAR(tint[0], 0.72 * c.level, 1e-12) << c.altitude;
    EXPECT_NEAR(tint[1], 0.78 * c.level, 1e-12) << c.altitude;
    EXPECT_NEAR(tint[2], 0.9 * c.level, 1e-12) << c.altitude;
  }
  const UnitColour base = skyScatterBase();
  EXPECT_NEAR(base[0], 0.0513, 1e-12);
  EXPECT_NEAR(base[2], 0.0756, 1e-12);
  // Channels are clamped and rounded: 1 gives FF, 0.5 * 255 = 127.5 gives 80, -1 gives 00. The
  // alpha byte is always FF.
  EXPECT_EQ(argbFromUnit({1, 0.5, -1}), 0xFFFF8000u);
  EXPECT_EQ(mixCloudColour({0.5, 0.5, 0.5}, std::nullopt, 1), argbFromUnit({0.5, 0.5, 0.5}));
  EXPECT_EQ(mixCloudColour({0.5, 0.5, 0.5}, UnitColour{1, 1, 1}, 0), argbFromUnit({0.5, 0.5, 0.5}));
  // The weights add up to more than one: 0.65 of the base plus 0.5 of the second colour, so green
  // is 0.325 + 0.1 = 0.425.
  EXPECT_EQ(mixCloudColour({0.5, 0.5, 0.5}, UnitColour{0, 0.2, 1}, 0.5), argbFromUnit({0.325, 0.425, 0.825}));
}

CloudLayerSampler constant(CloudLayerSample sample) {
  return [sample](const GeoPoint&, double) { return sample; };
}

TEST(CloudTileRaster, SamplingRadiusHasAFloor) {
  // Zoom 14 at 45 degrees north: 16 pixels cover about 108 m.
  const int row = static_cast<int>(std::floor((1 - std::asinh(std::tan(std::numbers::pi / 4)) / std::numbers::pi) /
                                              2 * 16384));
  // 108 m is far under the floor, so the result is exactly 12000.
  EXPECT_EQ(cloudSamplingRadius(row, 14), 12000);
  // The whole world in one tile: its vertical centre is the equator.
  EXPECT_NEAR(cloudSamplingRadius(0, 0), 40075016.0 / 256 * 16, 1e-6);
}

TEST(CloudTileRaster, CompositingKeepsTheStrongerShadow) {
  const CloudLayerSample low{.red = 0.4, .green = 0.4, .blue = 0.4, .alpha = 0.5, .shadow = 0.7};
  const CloudLayerSample high{.red = 0.2, .green = 0.1, .blue = 0.0, .alpha = 0.25, .shadow = 0.1};
  const CloudLayerSample both = composeCloudSamples(low, high);
  // The second sample lies over the first and lets 1 - 0.25 = 0.75 of it through: red 0.2 + 0.3 =
  // 0.5, alpha 0.25 + 0.375 = 0.625.
  EXPECT_NEAR(both.red, 0.2 + 0.4 * 0.75, 1e-12);
  EXPECT_NEAR(both.alpha, 0.25 + 0.5 * 0.75, 1e-12);
  EXPECT_EQ(both.shadow, 0.7);
  EXPECT_EQ(composeCloudSamples(low, {}).alpha, low.alpha);
  EXPECT_EQ(composeCloudSamples({}, high).red, high.red);
}

// Without anything to paint the result is nullopt, not a clear tile. An alpha of 0.005 would still
// round to 1 of 255, so a cut-off and not the rounding rules it out.
TEST(CloudTileRaster, EmptySamplesGiveNoTile) {
  EXPECT_FALSE(rasteriseCloudPixels({constant({})}, 10, 10, 5));
  EXPECT_FALSE(rasteriseCloudPixels({}, 10, 10, 5));
  // Too faint to paint anywhere.
  EXPECT_FALSE(rasteriseCloudPixels({constant({.alpha = 0.005})}, 10, 10, 5));
}

TEST(CloudTileRaster, ShadowAboveCloudIsHatched) {
  const auto pixels = rasteriseCloudPixels({constant({.red = 0.3, .green = 0.3, .blue = 0.3, .alpha = 0.3,
                                                      .shadow = 0.6})},
                                           3, 5, 4);
  ASSERT_TRUE(pixels);
  // Pixels are stored row by row with four bytes each, so the index counts pixels before it is
  // multiplied by 4.
  const auto at = [&](int row, int column) { return &(*pixels)[(row * kCloudTileSize + column) * 4]; };
  // The cloud's own red would be 0.3 / 0.3 = 1, or 255; the lower value shows that the shadow
  // darkens the lines that are painted.
  EXPECT_EQ(at(0, 1)[0], 158);
  EXPECT_EQ(at(0, 1)[3], 77);
  EXPECT_EQ(at(9, 0)[3], 77);  // (9 + 0) mod 8 = 1
  // The hatch runs along diagonals of equal row + column: a sum of 1 is painted, a sum of 2 falls
  // in the gap.
  EXPECT_EQ(at(0, 2)[3], 0);
  EXPECT_EQ(at(100, 50)[3], 0);  // (150) mod 8 = 6
}

TEST(CloudTileRaster, CloudColourIsUnpremultiplied) {
  const auto pixels =
      rasteriseCloudPixels({constant({.red = 0.4, .green = 0.2, .blue = 0.0, .alpha = 0.5, .shadow = 0.1})}, 3, 5, 4);
  ASSERT_TRUE(pixels);
  const std::uint8_t* pixel = &(*pixels)[(77 * kCloudTileSize + 130) * 4];
  // 0.4 / 0.5 * 255 = 204, so a shadow of 0.1 is too weak to darken the colour.
  EXPECT_EQ(pixel[0], 204);
  EXPECT_EQ(pixel[1], 102);
  EXPECT_EQ(pixel[2], 0);
  EXPECT_EQ(pixel[3], 128);
}

TEST(CloudTileRaster, GridFollowsThePlaceAcrossTheTile) {
  // Cloud only west of the tile's middle meridian: the east half stays clear.
  const double middle = (12 + 0.5) / 32.0 * 360 - 180;
  // The middle meridian is 12.5 / 32 * 360 - 180 = -39.375, and cloud ends one degree west of it.
  // Columns 10 and 250 lie well to either side of that edge.
  const CloudLayerSampler west = [middle](const GeoPoint& point, double) {
    return point.longitude < middle - 1 ? CloudLayerSample{.red = 1, .green = 1, .blue = 1, .alpha = 1}
                                        : CloudLayerSample{};
  };
  const auto pixels = rasteriseCloudPixels({west}, 12, 12, 5);
  ASSERT_TRUE(pixels);
  EXPECT_EQ((*pixels)[(128 * kCloudTileSize + 10) * 4 + 3], 255);
  EXPECT_EQ((*pixels)[(128 * kCloudTileSize + 250) * 4 + 3], 0);
}

}  // namespace
}  // namespace orvane::weather
