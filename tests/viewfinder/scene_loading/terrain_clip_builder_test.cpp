/*
 * Checks which elevation grid a terrain clip gets and over what area a wider one is requested.
 * Markers up to the 36 km limit keep the mesh's own grid, while one beyond it makes the builder
 * call the loader, which here records the box and hands back a level grid. When the mesh's grid
 * was lowered around the camera, the loaded grid must carry the same lowering.
 */
#include "viewfinder/scene_loading/terrain_clip_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/geo/geodesy.h"
#include "geodata/elevation/dem_grid.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

// Level ground at `height` everywhere.
class LevelGrid : public geodata::DemGrid {
 public:
  explicit LevelGrid(double height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  double height_;
};

// The box of the latest load, in degrees, and the number of loads so far.
struct Asked {
  double north = 0, east = 0, south = 0, west = 0;
  int calls = 0;
};

class TerrainClipBuilderTest : public ::testing::Test {
 protected:
  // The eye stands 1.7 m above the camera's ground, at 1200 + 1.7 = 1201.7 m. The mesh itself is
  // already built here, as member initialisers run before this body.
  TerrainClipBuilderTest() {
    mesh->cameraLatitude = 46;
    mesh->cameraLongitude = 7;
    mesh->eyeAltitude = 1201.7;
    mesh->cameraElevation = 1200;
    mesh->elevationGrid = std::make_shared<LevelGrid>(1000);
  }
  ElevationGridLoader loader() {
    return [this](double north, double east, double south, double west,
                  geodata::GridProgress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
      // The new count is worked out from the old one before the assignment replaces the whole
      // record.
      asked = {north, east, south, west, asked.calls + 1};
      std::shared_ptr<const geodata::DemGrid> grid = wider;
      co_return grid;
    };
  }
  common::GeoPoint camera() const { return {mesh->cameraLatitude, mesh->cameraLongitude}; }

  std::shared_ptr<PolarTerrainMesh> mesh = std::make_shared<PolarTerrainMesh>();
  std::shared_ptr<const geodata::DemGrid> wider = std::make_shared<LevelGrid>(900);
  Asked asked;
};

TEST_F(TerrainClipBuilderTest, MarkersWithin36KmClipAgainstTheMeshesOwnGrid) {
  // Ten centimetres inside the limit; the other test goes one metre beyond it.
  const common::GeoPoint near = common::destinationPoint(camera(), 35999.9, 120);
  const TerrainClip clip = runTask(buildTerrainClip(mesh, {near}, loader()));
  EXPECT_EQ(asked.calls, 0) << "nothing to download";
  EXPECT_EQ(clip.elevationGrid, mesh->elevationGrid);
  EXPECT_EQ(clip.cameraLatitude, 46);
  EXPECT_EQ(clip.cameraLongitude, 7);
  EXPECT_EQ(clip.eyeAltitude, 1201.7);
  EXPECT_EQ(clip.cameraElevation, 1200);
  EXPECT_EQ(clip.sampleStep, 45) << "half the 92.8 m spacing of an unnamed grid, at most 45 m";
  EXPECT_EQ(clip.distanceBand, (std::pair<double, double>{40000, 500}));
}

TEST_F(TerrainClipBuilderTest, AFarMarkerWidensTheGridOverTheBoxLoweredAsTheMeshIs) {
  // The mesh stands on a grid lowered 30 m around a buried camera.
  mesh->elevationGrid =
      std::make_shared<geodata::LoweredElevationGrid>(std::make_shared<LevelGrid>(1230), 46, 7, 30, 90);
  // The north-eastern marker sets the north and east edges of the box, and the near one to the
  // west sets its west edge.
  const common::GeoPoint far = common::destinationPoint(camera(), 36001, 45);
  const common::GeoPoint west = common::destinationPoint(camera(), 1000, 270);
  const TerrainClip clip = runTask(buildTerrainClip(mesh, {far, west}, loader()));
  ASSERT_EQ(asked.calls, 1);
  EXPECT_DOUBLE_EQ(asked.north, far.latitude + 0.05);
  EXPECT_DOUBLE_EQ(asked.east, far.longitude + 0.05);
  // A point reached by heading due west can lie slightly south of its start, so the southern edge
  // comes from the lower of the camera's and that marker's latitudes.
  EXPECT_DOUBLE_EQ(asked.south, std::min(46.0, west.latitude) - 0.05);
  EXPECT_DOUBLE_EQ(asked.west, west.longitude - 0.05);
  const auto* lowered = dynamic_cast<const geodata::LoweredElevationGrid*>(clip.elevationGrid.get());
  ASSERT_NE(lowered, nullptr);
  // The lowering wraps the newly loaded grid and not the 1230 m one under the mesh, with drop and
  // radius carried over.
  EXPECT_EQ(lowered->inner(), wider);
  EXPECT_EQ(lowered->drop(), 30);
  EXPECT_EQ(lowered->radius(), 90);
  EXPECT_DOUBLE_EQ(*clip.elevationGrid->elevationAt(46, 7), 900 - 30) << "the same pit under the camera";
}

}  // namespace
}  // namespace orvane::viewfinder
