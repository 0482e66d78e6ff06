#include "weather/camera_cloud/core/cloud_scene_sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "weather/camera_cloud/core/cloud_level_geometry.h"

namespace orvane::weather {
namespace {

// Nodes 0.25 degrees apart from (10, 179.5) over the antimeridian, rows
// from the south:
// 60 70 NaN
// 30 40 50
// 0  10 20
CloudCoverGrid smallGrid() {
  return CloudCoverGrid{.camera = {10, 179.75},
                        .south = 10,
                        .west = 179.5,
                        .latitudeStep = 0.25,
                        .longitudeStep = 0.25,
                        .rows = 3,
                        .columns = 3,
                        .values = {0, 10, 20, 30, 40, 50, 60, 70, std::nanf("")}};
}

TEST(CoverGridValueAt, InterpolatesBetweenFourNodesAndReadsNothingOffTheGrid) {
  struct Case {
    GeoPoint point;
    double expected;  // NaN: nothing
  };
  const Case cases[] = {
      {{10, 179.5}, 0},                      // the first node
      {{10.125, 179.625}, 20},               // the middle of the first four nodes
      {{10.25, 179.5}, 30},                  // a node of the second row
      {{10, 179.875}, 15},                   // halfway between two nodes of a row
      {{10, -180}, 20},                      // the last column, read across the antimeridian
      {{10.375, 179.875}, std::nan("")},     // a NaN node among the four
      {{9.99, 179.6}, std::nan("")},         // south of the grid
      {{10.51, 179.6}, std::nan("")},        // north of it
      {{10, 179.45}, std::nan("")},          // west of it
      {{std::nan(""), 179.6}, std::nan("")},
  };
  for (const Case& c : cases) {
    const double value = coverGridValueAt(smallGrid(), c.point);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(value)) << c.point.latitude << " " << c.point.longitude << ": " << value;
    } else {
      EXPECT_NEAR(value, c.expected, 1e-9) << c.point.latitude << " " << c.point.longitude;
    }
  }
  EXPECT_TRUE(std::isnan(coverGridValueAt(CloudCoverGrid{}, {0, 0})));
}

// A scene of 80 % low cloud everywhere around the equator with the Sun at
// `sunAltitude` degrees over the camera.
CloudBandScene overcastScene(double sunAltitude, std::shared_ptr<const LitCloudGrid> raster = nullptr) {
  auto grid = std::make_shared<CloudGrid>();
  for (int row = -8; row <= 8; ++row) {
    for (int column = -8; column <= 8; ++column) grid->cells[cloudGridKey(row, column)].values = {80.0, 0.0, 0.0};
  }
  return CloudBandScene(CloudBand::low, {0, 0}, {}, grid, std::move(raster), 50'000, 2'000,
                        sunDirectionAt({0, 0}, 270, sunAltitude));
}

TEST(SampleCloudScene, CloudsBeyondTheLitLimitCarryAShadow) {
  // A cloud at 2000 m is lit while the Sun stands less than its dip plus 0.6 degrees down.
  const double limit = -cloudDipAngle(2'000) - 0.6;
  const CloudLayerSample lit = sampleCloudScene(overcastScene(limit + 0.05), {0, 0});
  const CloudLayerSample shadowed = sampleCloudScene(overcastScene(limit - 0.05), {0, 0});
  EXPECT_NEAR(lit.alpha, 0.8, 1e-9);
  EXPECT_EQ(lit.shadow, 0);
  EXPECT_NEAR(shadowed.alpha, 0.8, 1e-9);
  EXPECT_NEAR(shadowed.shadow, 0.4, 1e-9);
  // Off the cover grid nothing is drawn.
  EXPECT_TRUE(sampleCloudScene(overcastScene(30), {5, 5}).isEmpty());
}

TEST(SampleCloudScene, TheLitGridGivesTheColourAndFadesWhatTheCameraCannotSee) {
  auto raster = std::make_shared<LitCloudGrid>();
  raster->firstLatitude = -1;
  raster->firstLongitude = -1;
  raster->rows = 17;
  raster->columns = 17;
  raster->colours.assign(17 * 17, 0xFF00FF00u);  // green
  raster->clearance.assign(17 * 17, 0.5F);
  const CloudLayerSample sample = sampleCloudScene(overcastScene(30, raster), {0, 0});
  EXPECT_NEAR(sample.alpha, 0.4, 1e-6);
  EXPECT_NEAR(sample.green, 0.4, 1e-6);
  EXPECT_EQ(sample.red, 0);
  // A grid missing its cells colours nothing: the plain daylight tint stays.
  raster->colours.pop_back();
  const CloudLayerSample plain = sampleCloudScene(overcastScene(30, raster), {0, 0});
  EXPECT_NEAR(plain.alpha, 0.8, 1e-9);
  EXPECT_GT(plain.red, 0);
}

}  // namespace
}  // namespace orvane::weather
