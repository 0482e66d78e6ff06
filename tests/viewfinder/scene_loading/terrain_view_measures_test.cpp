/*
 * Checks the measures taken from a terrain mesh and a page: the place of each vertex, the part of
 * the mesh a camera pose sees, the reach of the far view, and the heights a page is measured from.
 * A three-vertex mesh keeps the expected numbers simple enough to work by hand, with 111320 m to a
 * degree of latitude.
 */
#include "viewfinder/scene_loading/terrain_view_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "common/geo/geodesy.h"
#include "map/pins/home_map_pins.h"

namespace orvane::viewfinder {
namespace {

// A round figure instead of the true 111320 × cos 47°, about 75920, so 1 km east is 1000 / 75000
// of a degree.
constexpr double kMetresPerDegreeLongitude = 75000;

// A mesh at 47 N 8 E: the apex, a vertex 1 km east and one 2 km south.
TerrainMesh crossMesh() {
  TerrainMesh mesh;
  // Three numbers to a vertex: metres east, metres north and height. The apex lies on the origin
  // at the base ground height.
  mesh.positions = {0, 0, 500, 1000, 0, 480, 0, -2000, 470};
  mesh.vertexCount = 3;
  mesh.indices = {0, 1, 2};
  mesh.originLatitude = 47;
  mesh.originLongitude = 8;
  mesh.metresPerDegreeLongitude = kMetresPerDegreeLongitude;
  mesh.baseGroundHeight = 500;
  return mesh;
}

ViewfinderPageState pageLooking(double yaw) {
  ViewfinderPageState page;
  page.viewportWidth = 1600;
  page.viewportHeight = 900;
  // Yaw is in radians clockwise from north, so π/2 looks at the eastern vertex and π at the
  // southern one.
  page.pose.yaw = yaw;
  page.pose.pitch = 0;
  page.pose.eyeHeight = 501.7;
  page.pose.fieldOfView = 0.5;
  return page;
}

class TerrainViewMeasuresTest : public ::testing::Test {
 protected:
  // The scene pin outlives a test, and farViewRegion(page) reads it without being handed it, so a
  // pin left set would reach into later tests.
  void TearDown() override { map::scenePinLocation().setValue(std::nullopt); }
};

TEST_F(TerrainViewMeasuresTest, VertexPlacesFollowFromPositionsAndOrigin) {
  const TerrainVertexPlaces places = terrainVertexPlaces(crossMesh());
  ASSERT_EQ(places.bearings.size(), 3u);
  // The apex is at the origin, where there is no direction to give. NaN sets it apart from a
  // bearing of 0, which means north, and needs isnan because it never equals itself.
  EXPECT_TRUE(std::isnan(places.bearings[0]));
  EXPECT_DOUBLE_EQ(places.bearings[1], std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(places.bearings[2], std::numbers::pi);
  EXPECT_DOUBLE_EQ(places.latitudes[0], 47);
  EXPECT_DOUBLE_EQ(places.longitudes[1], 8 + 1000 / kMetresPerDegreeLongitude);
  EXPECT_DOUBLE_EQ(places.latitudes[2], 47 - 2000 / 111320.0);
}

TEST_F(TerrainViewMeasuresTest, TheRegionIsSeenThroughThePagesPoseUnlessOneIsGiven) {
  const TerrainMesh mesh = crossMesh();
  const ViewfinderPageState east = pageLooking(std::numbers::pi / 2);
  const std::optional<VisibleTerrainRegion> seen = visibleTerrainRegion(east, mesh);
  ASSERT_TRUE(seen);
  EXPECT_DOUBLE_EQ(seen->screenBox.east, 8 + 1000 / kMetresPerDegreeLongitude);
  // The distance is level: the eye is 21.7 m above this vertex, and a slanted line to it would
  // measure about 1000.24 m.
  EXPECT_DOUBLE_EQ(seen->nearestDistance, 1000);
  // Only the copy turns south. The page still looks east, so the southern vertex can only come
  // from the pose passed in.
  ViewfinderCameraPose south = east.pose;
  south.yaw = std::numbers::pi;
  const std::optional<VisibleTerrainRegion> behind = visibleTerrainRegion(east, mesh, south);
  ASSERT_TRUE(behind);
  EXPECT_DOUBLE_EQ(behind->screenBox.south, 47 - 2000 / 111320.0);
  EXPECT_DOUBLE_EQ(behind->nearestDistance, 2000);
}

TEST_F(TerrainViewMeasuresTest, TheFarViewReadsThePageItsSceneAndTheScenePin) {
  ViewfinderPageState page = pageLooking(0);
  EXPECT_FALSE(farViewRegion(page));  // no scene
  auto scene = std::make_shared<ScenePreview>();
  scene->inputs.baseMesh = crossMesh();
  scene->eyeAltitude = 501.7;
  page.scene = scene;
  page.pose.fieldOfView = 10 * std::numbers::pi / 180;

  const FarViewInputs plain = farViewInputs(page, *scene, std::nullopt);
  EXPECT_FALSE(farTerrainBlocked(plain));
  EXPECT_EQ(plain.originLatitude, 47);
  EXPECT_EQ(plain.eyeAltitude, 501.7);
  EXPECT_FALSE(plain.scenePinDistance);
  EXPECT_DOUBLE_EQ(farViewRadius(plain), 50000);

  // A pin 100 km north of the origin reaches the wedge to 120 km.
  const common::GeoPoint pin = common::destinationPoint({47, 8}, 100000, 0);
  // Here the pin is an argument, while farViewRegion below finds it in the shared pin location;
  // that is why it is set there as well.
  const FarViewInputs pinned = farViewInputs(page, *scene, pin);
  ASSERT_TRUE(pinned.scenePinDistance);
  EXPECT_NEAR(*pinned.scenePinDistance, 100000, 200);
  map::scenePinLocation().setValue(pin);
  const std::optional<FarViewRegion> region = farViewRegion(page);
  ASSERT_TRUE(region);
  EXPECT_DOUBLE_EQ(region->farDistance, 120000);

  page.background = ViewfinderBackground::streetView;
  EXPECT_FALSE(farViewRegion(page));
  // The background is put back first, so that the refusal below comes from the far terrain setting
  // alone.
  page.background = ViewfinderBackground::synthetic;
  page.showFarTerrain = false;
  EXPECT_FALSE(farViewRegion(page));
}

TEST_F(TerrainViewMeasuresTest, ReferenceHeightsOfAnOpenedAndAnAerialPage) {
  ViewfinderPageState page;
  page.params.cameraHeight = 30;
  page.params.groundElevation = 12;
  EXPECT_EQ(viewerReferenceHeight(page), 30);
  EXPECT_EQ(openedGroundElevation(page), 12);
  page.aerialMode = true;
  AerialShotSettings shot;
  shot.heightM = 80;
  page.aerial.shot = shot;
  // The shot's height wins in aerial mode although the page's camera height is still 30.
  EXPECT_EQ(viewerReferenceHeight(page), 80);
  page.aerial.shot.reset();  // a new shot from the drone settings starts at 120 m
  EXPECT_EQ(viewerReferenceHeight(page), 120);
  EXPECT_EQ(openedGroundElevation(page), 12);
}

}  // namespace
}  // namespace orvane::viewfinder
