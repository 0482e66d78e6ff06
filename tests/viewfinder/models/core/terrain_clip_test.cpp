/*
 * Checks the set-up for clipping against terrain: the sampling step taken from the grid spacing,
 * the box around camera and markers, and the distance at which a wider grid is needed.
 */
#include "viewfinder/models/core/terrain_clip.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

TEST(TerrainClip, SampleStepIsHalfTheSpacingWithin12And45) {
  struct Row {
    double spacing, step;
  };
  // Half of 10 is 5 and is raised to 12, half of 200 is 100 and is cut to 45. Spacings of 24 and
  // 90 land exactly on the limits.
  for (const Row& row : {Row{10, 12}, Row{24, 12}, Row{30, 15}, Row{90, 45}, Row{200, 45}}) {
    const TerrainClip clip = initTerrainClip(nullptr, 641.7, 640, 46, 7, row.spacing);
    EXPECT_EQ(clip.sampleStep, row.step) << row.spacing;
  }
  const TerrainClip clip = initTerrainClip(nullptr, 641.7, 640, -33.5, -70.25, 30);
  EXPECT_EQ(clip.cameraLatitude, -33.5);
  EXPECT_EQ(clip.cameraLongitude, -70.25);
  EXPECT_EQ(clip.eyeAltitude, 641.7);
  EXPECT_EQ(clip.cameraElevation, 640);
  EXPECT_EQ(clip.distanceBand, (std::pair<double, double>{40000, 500}));
  EXPECT_TRUE(clip.horizonCache.empty());
}

TEST(TerrainClip, BoxAndWiderGridFromTheMarkers) {
  const common::GeoPoint camera{-0.2, -0.1};
  const ClipBox box = terrainClipBox(camera, {{0.3, -0.4}, {-0.5, 0.2}});
  EXPECT_EQ(box.south, -0.5);
  EXPECT_EQ(box.north, 0.3);
  EXPECT_EQ(box.west, -0.4);
  EXPECT_EQ(box.east, 0.2);
  // Without markers the box shrinks to the camera's own point. East must then be -0.1; an extreme
  // started from 0 would give 0.
  const ClipBox alone = terrainClipBox(camera, {});
  EXPECT_EQ(alone.south, -0.2);
  EXPECT_EQ(alone.east, -0.1);

  // The two points lie just inside and just beyond 36000, and a single marker beyond is enough.
  const common::GeoPoint at36 = common::destinationPoint(camera, 35999.9999, 250);
  const common::GeoPoint beyond = common::destinationPoint(camera, 36001, 250);
  EXPECT_FALSE(clipNeedsWiderGrid(camera, {at36}));
  EXPECT_TRUE(clipNeedsWiderGrid(camera, {at36, beyond}));
  EXPECT_FALSE(clipNeedsWiderGrid(camera, {}));
}

}  // namespace
}  // namespace orvane::viewfinder
