/*
 * Exercises the polar terrain mesh from the elevation download to later changes in place. A build
 * asks an injected loader for a grid, reports its steps and lays rings of vertices around the
 * camera; the mesh can then be relit, draped or relevelled, and a change moves its revision. The
 * grids are synthetic, so expected heights can be worked out by hand. Vertices are stored ring by
 * ring from the inside out, clockwise from north, with the centre vertex last.
 */
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

#include <gtest/gtest.h>

#include <QColor>
#include <atomic>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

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

// Shared between a test and its loader: the box of the latest request and the number of requests
// so far. The count tells a build that never reached the loader from one that was stopped after
// it.
struct LoaderCall {
  double north = 0, east = 0, south = 0, west = 0;
  int calls = 0;
};

// A loader that answers `grid` after reporting one step of two, and runs `during` first.
ElevationGridLoader loaderOf(std::shared_ptr<const geodata::DemGrid> grid, std::shared_ptr<LoaderCall> call,
                             std::function<void()> during = {}) {
  // This lambda is a coroutine, and its captures live in the lambda object, not in the coroutine
  // frame. The loader object must therefore outlive the task it returns.
  return [grid, call, during](double north, double east, double south, double west,
                              geodata::GridProgress progress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
    *call = {north, east, south, west, call->calls + 1};
    if (progress) progress(1, 2);
    // The hook runs after the progress report and before the grid is handed back, so a token
    // cancelled here is already cancelled when the build resumes with its grid.
    if (during) during();
    co_return grid;
  };
}

TEST(PolarTerrainMesh, BuildsTheFineMeshOverTheFortyKilometreBox) {
  auto call = std::make_shared<LoaderCall>();
  std::vector<TerrainBuildProgress> steps;
  const std::shared_ptr<PolarTerrainMesh> mesh = runTask(buildPolarTerrainMesh(
      {.statedElevation = 520, .eyeHeight = 2, .latitude = 46, .longitude = -7},
      [&steps](TerrainBuildProgress step) { steps.push_back(step); }, std::make_shared<TerrainBuildToken>(),
      loaderOf(std::make_shared<LevelGrid>(500), call)));
  ASSERT_TRUE(mesh);
  // 40000 / 111320 degrees north and south; 40000 / (111320 cos 46 deg) east and west.
  EXPECT_DOUBLE_EQ(call->north, 46 + 0.35932446999640677);
  EXPECT_DOUBLE_EQ(call->south, 46 - 0.35932446999640677);
  EXPECT_NEAR(call->east, -7 + 0.5172678906308754, 1e-9);
  EXPECT_NEAR(call->west, -7 - 0.5172678906308754, 1e-9);
  // One step comes from the build before the loader answers, one is the loader's own 1 of 2, and
  // the last announces the mesh phase.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].stage, TerrainBuildProgress::Stage::elevationDownload);
  EXPECT_FALSE(steps[0].done);
  EXPECT_EQ(steps[1].done, 1);
  EXPECT_EQ(steps[1].total, 2);
  EXPECT_EQ(steps[2].stage, TerrainBuildProgress::Stage::buildingMesh);

  // The counts fit 245 rings of 200 vertices plus the centre: 245 x 200 + 1 = 49001. Two triangles
  // per cell between rings and one per sector at the centre give 200 x (2 x 244 + 1) = 97800
  // triangles, or 293400 indices.
  EXPECT_EQ(mesh->vertices.vertexCount, 49001);
  EXPECT_EQ(mesh->vertices.indices.size(), 293400u);
  // Until imagery is draped, every vertex points at the same spot of the one-pixel drape image, so
  // the ground has a single plain colour.
  EXPECT_EQ(mesh->vertices.textureCoords, std::vector<float>(2 * 49001, 0.0f));
  // Stated 20 m above the ground: taken as it is, the eye 2 m above.
  EXPECT_EQ(mesh->cameraElevation, 520);
  EXPECT_EQ(mesh->groundElevation, 500);
  EXPECT_TRUE(mesh->groundKnown);
  EXPECT_EQ(mesh->eyeAltitude, 522);
  EXPECT_EQ(mesh->builtEyeAltitude, 522);
  EXPECT_NEAR(mesh->metresPerDegreeLongitude, 111320 * std::cos(46 * M_PI / 180), 1e-9);
  // A camera above the ground needs no pit, so the grid is kept without a lowering wrapper.
  EXPECT_FALSE(std::dynamic_pointer_cast<const geodata::LoweredElevationGrid>(mesh->elevationGrid));
  EXPECT_EQ(mesh->drapeImage.size(), QSize(1, 1));
  EXPECT_EQ(mesh->drapeImage.pixelColor(0, 0), QColor(184, 174, 156));
  EXPECT_FALSE(mesh->imageryDraped);
  EXPECT_EQ(mesh->revision, 0);
}

// The stated elevation is 3 m under level ground of 500 m. Without the setting the camera is
// lifted to 500 m and the grid stays as it is; with it the camera stays at 497 m and the grid is
// wrapped so that the ground around it drops by 3 m.
TEST(PolarTerrainMesh, ABuriedCameraIsRaisedUnlessTheSettingKeepsItDown) {
  for (const bool flatten : {false, true}) {
    const std::shared_ptr<PolarTerrainMesh> mesh = runTask(
        buildPolarTerrainMesh({.flattenBelowGround = flatten, .statedElevation = 497, .latitude = 46, .longitude = 7},
                              {}, std::make_shared<TerrainBuildToken>(),
                              loaderOf(std::make_shared<LevelGrid>(500), std::make_shared<LoaderCall>())));
    const auto lowered = std::dynamic_pointer_cast<const geodata::LoweredElevationGrid>(mesh->elevationGrid);
    if (!flatten) {
      EXPECT_EQ(mesh->cameraElevation, 500);
      EXPECT_FALSE(lowered);
      continue;
    }
    EXPECT_EQ(mesh->cameraElevation, 497);
    ASSERT_TRUE(lowered);
    EXPECT_DOUBLE_EQ(lowered->drop(), 3);
    EXPECT_NEAR(lowered->radius(), 859.4332020348953, 1e-6);  // 3 / tan 0.2 deg
    // The centre sits at the camera, the 1 m ring nearly 3 m down in the pit.
    EXPECT_EQ(mesh->vertices.positions[3 * 49000 + 2], 497.0f);
    EXPECT_NEAR(mesh->vertices.positions[2], 497, 0.05);
  }
}

// Cancels at two moments. A token cancelled beforehand stops the build before the loader is
// called; one cancelled during the download lets that call finish, but the mesh phase is never
// announced.
TEST(PolarTerrainMesh, ACancelledTokenEndsTheBuild) {
  auto call = std::make_shared<LoaderCall>();
  auto before = std::make_shared<TerrainBuildToken>();
  cancelTerrainMeshBuild(*before);
  EXPECT_THROW(runTask(buildPolarTerrainMesh({}, {}, before, loaderOf(std::make_shared<LevelGrid>(0), call))),
               TerrainBuildCancelled);
  EXPECT_EQ(call->calls, 0);
  auto during = std::make_shared<TerrainBuildToken>();
  std::vector<TerrainBuildProgress> steps;
  EXPECT_THROW(runTask(buildPolarTerrainMesh(
                   {}, [&steps](TerrainBuildProgress s) { steps.push_back(s); }, during,
                   loaderOf(std::make_shared<LevelGrid>(0), call, [during] { cancelTerrainMeshBuild(*during); }))),
               TerrainBuildCancelled);
  EXPECT_EQ(call->calls, 1);
  EXPECT_EQ(steps.size(), 2u);  // never reached the mesh phase
}

// The mesh is put together by hand from the coarse geometry, without a build, so its revision
// starts at 0 and the two changes can be counted one by one.
TEST(PolarTerrainMesh, RelightAndDrapeMoveTheRevision) {
  PolarTerrainMesh mesh;
  std::optional<PolarMeshGeometry> geometry =
      buildPolarMeshGeometry(LevelGrid(0), SceneLighting{}, true, {.eyeAltitude = 1.5});
  ASSERT_TRUE(geometry);
  mesh.vertices = std::move(geometry->vertices);
  SceneLighting dark;
  dark.intensity = 0;
  relightPolarTerrainMesh(mesh, dark);
  EXPECT_EQ(mesh.revision, 1);
  // With no light intensity the colour channels fall to zero while the top byte stays full. The
  // assertion stops at the first wrong vertex instead of reporting hundreds.
  for (const std::uint32_t colour : mesh.vertices.colours) ASSERT_EQ(colour, 0xFF000000u);
  QImage image(512, 256, QImage::Format_ARGB32);
  // The projection gives the two texture coordinates different sources and signs, so a swapped
  // pair or a lost minus sign would show up in the checks below.
  drapeImageryOnPolarMesh(mesh, image, [](double latitude, double longitude) {
    return std::pair{longitude * 1000, -latitude * 1000};
  });
  EXPECT_EQ(mesh.revision, 2);
  EXPECT_TRUE(mesh.imageryDraped);
  EXPECT_EQ(mesh.drapeImage.size(), QSize(512, 256));
  // Ring 11 is the outermost of the twelve coarse rings. With 72 vertices to a ring they stand 5
  // degrees apart, so number 18 lies at 90 degrees, due east.
  const std::size_t east = 11 * 72 + 18;  // the 40 km ring due east
  EXPECT_FLOAT_EQ(mesh.vertices.textureCoords[2 * east], static_cast<float>(mesh.vertices.longitudes[east] * 1000));
  EXPECT_FLOAT_EQ(mesh.vertices.textureCoords[2 * east + 1], static_cast<float>(-mesh.vertices.latitudes[east] * 1000));
}

// Ground at 500 m under (0, 0) climbing 2 m per metre northwards.
class NorthwardClimb : public geodata::DemGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override { return 500 + 2 * latitude * 111320; }
};

// The coarse mesh of a camera standing on the ground at (0, 0), the eye 1.5 m up.
PolarTerrainMesh coarseMeshOnTheClimb() {
  // The fields are filled in by hand and must agree with the geometry: the same camera elevation
  // of 500 m and eye altitude of 501.5 m that the vertices were built for. Relevelling starts from
  // these values.
  PolarTerrainMesh mesh;
  mesh.elevationGrid = std::make_shared<NorthwardClimb>();
  std::optional<PolarMeshGeometry> geometry = buildPolarMeshGeometry(*mesh.elevationGrid, SceneLighting{}, true,
                                                                     {.eyeAltitude = 501.5, .cameraElevation = 500});
  mesh.vertices = std::move(geometry->vertices);
  mesh.sampleSpacings = std::move(geometry->sampleSpacings);
  mesh.cameraElevation = mesh.groundElevation = 500;
  mesh.groundKnown = true;
  mesh.eyeAltitude = mesh.builtEyeAltitude = 501.5;
  return mesh;
}

TEST(PolarTerrainMesh, RelevellingLaysTheNearGroundOnTheNewLevel) {
  PolarTerrainMesh mesh = coarseMeshOnTheClimb();
  const PolarTerrainMesh built = coarseMeshOnTheClimb();
  // Ring 1 lies 10 m out and ring 2 lies 50 m out, with 72 vertices each; 36 steps further along a
  // ring is due south. The centre follows the twelve rings, at 12 x 72 = 864.
  constexpr std::size_t kNorth10 = 72, kSouth10 = 72 + 36, kNorth50 = 2 * 72, kCentre = 864;
  // Built on 500 m: the 10 m vertex north (raw 520 m) is faded to 500 + 20 x 7/27.
  EXPECT_NEAR(mesh.vertices.positions[3 * kNorth10 + 2], 505.185, 1e-3);
  ASSERT_TRUE(relevelGroundNearCamera(mesh, 510, SceneLighting{}, false));
  EXPECT_EQ(mesh.cameraElevation, 510);
  EXPECT_EQ(mesh.revision, 1);
  EXPECT_EQ(mesh.vertices.positions[3 * kCentre + 2], 510.0f);
  // North: 520 m faded to the new level, 510 + 10 x 7/27, facing straight up.
  EXPECT_NEAR(mesh.vertices.positions[3 * kNorth10 + 2], 512.593, 0.005);
  EXPECT_EQ(mesh.vertices.normals[3 * kNorth10 + 2], 1.0f);
  // South: 480 m lies below both levels and comes back where it was built, with
  // its slope's normal (over the 48 m step: (0, -2, 1) normalised).
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(mesh.vertices.positions[3 * kSouth10 + k], built.vertices.positions[3 * kSouth10 + k]);
  }
  EXPECT_NEAR(mesh.vertices.positions[3 * kSouth10 + 2], 480, 0.005);
  EXPECT_NEAR(mesh.vertices.normals[3 * kSouth10 + 1], -2 / std::sqrt(5.0), 1e-5);
  // 50 m out nothing moves.
  for (int k = 0; k < 3; ++k) {
    // Compared exactly, not within a tolerance, because vertices beyond the near ground must be
    // left untouched.
    EXPECT_EQ(mesh.vertices.positions[3 * kNorth50 + k], built.vertices.positions[3 * kNorth50 + k]);
  }
}

// The return value tells whether the mesh is good for the requested elevation; false asks the
// caller for a rebuild. None of these cases may alter the mesh, not even the one that returns
// false, because the old mesh stays in use until another replaces it.
TEST(PolarTerrainMesh, RelevellingLeavesTheMeshOrAsksForARebuild) {
  const PolarTerrainMesh built = coarseMeshOnTheClimb();
  const struct {
    const char* what;
    std::optional<double> explicitElevation;
    bool flatten;
    bool upToDate;
  } cases[] = {
      {"no explicit elevation: the ground, as built", std::nullopt, false, true},
      {"a change of 1e-7 m", 500.0000001, false, true},
      {"2 m under the ground, raised to it", 498, false, true},
      {"2 m under the ground, kept there: a 2 m pit is needed", 498, true, false},
  };
  for (const auto& c : cases) {
    PolarTerrainMesh mesh = coarseMeshOnTheClimb();
    EXPECT_EQ(relevelGroundNearCamera(mesh, c.explicitElevation, SceneLighting{}, c.flatten), c.upToDate) << c.what;
    EXPECT_EQ(mesh.revision, 0) << c.what;
    EXPECT_EQ(mesh.cameraElevation, 500) << c.what;
    EXPECT_EQ(mesh.vertices.positions, built.vertices.positions) << c.what;
  }
}

// Level ground that fails its first lookup, as a worker that broke would.
class FailsOnce : public geodata::DemGrid {
 public:
  std::optional<double> elevationAt(double, double) const override {
    // The exchange sets the flag and reads its old value in one step, so exactly one lookup throws
    // even if several threads ask at once. The flag is mutable because the lookup is const.
    if (!failed_.exchange(true)) throw std::runtime_error("grid unreadable");
    return 300.0;
  }

 private:
  mutable std::atomic<bool> failed_{false};
};

TEST(PolarTerrainMesh, AFailedBackgroundRunIsComputedOnTheLoop) {
  // The first run dies on its first lookup and the exception does not reach the caller. The second
  // run uses the same grid, whose flag is now set, and gives the complete coarse mesh of 12 x 72 +
  // 1 = 865 vertices.
  const PolarMeshGeometry geometry = runTask(
      runPolarMeshWorker("terrain-nearby-preview", std::make_shared<FailsOnce>(), SceneLighting{},
                         {.eyeAltitude = 301.5, .cameraElevation = 300}, std::make_shared<TerrainBuildToken>(), true));
  EXPECT_EQ(geometry.vertices.vertexCount, 865);
  EXPECT_NEAR(geometry.vertices.positions[3 * 72 + 2], 300, 1e-3);
}

}  // namespace
}  // namespace orvane::viewfinder
