#include "viewfinder/scene_loading/core/visible_terrain_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kOriginLatitude = 47;
constexpr double kOriginLongitude = 8;
constexpr double kMetresPerDegreeLatitude = 111320;
const double kMetresPerDegreeLongitude = 111320 * std::cos(47 * std::numbers::pi / 180);

// A terrain mesh on flat ground at height 0 around 47 N 8 E; each vertex
// keeps its bearing from the origin (none at the origin itself).
struct FlatMesh {
  std::vector<double> positions, bearings, latitudes, longitudes;

  void add(double x, double y) {
    positions.insert(positions.end(), {x, y, 0});
    bearings.push_back(x == 0 && y == 0 ? NAN : std::atan2(x, y));
    latitudes.push_back(latitudeAt(y));
    longitudes.push_back(longitudeAt(x));
  }
  // A vertex `r` metres from the origin along `bearing` (radians).
  void addPolar(double r, double bearing) { add(r * std::sin(bearing), r * std::cos(bearing)); }
  RegionMeshVertices vertices() const {
    return {.positions = positions,
            .bearings = bearings,
            .latitudes = latitudes,
            .longitudes = longitudes,
            .originLatitude = kOriginLatitude,
            .originLongitude = kOriginLongitude,
            .metresPerDegreeLongitude = kMetresPerDegreeLongitude};
  }
  static double latitudeAt(double north) { return kOriginLatitude + north / kMetresPerDegreeLatitude; }
  static double longitudeAt(double east) { return kOriginLongitude + east / kMetresPerDegreeLongitude; }
};

// Eye 1.7 m above the origin looking north and level through a 0.5 rad
// vertical field of view on 1600 x 900 px: the horizontal half-angle is
// atan(tan 0.25 x 16 / 9) = 0.4261 rad, the cone's 0.7261 rad, the focus
// sector's 0.5154 rad. A ground point off the line of sight by d lands at
// x = 800 + 1762.4 tan d px, so on the screen (up to 1.1 w) for d < 0.499.
ViewfinderCameraPose levelPose(double fieldOfView = 0.5) {
  return {.eyeHeight = 1.7, .yaw = 0, .pitch = 0, .fieldOfView = fieldOfView};
}
constexpr ViewportSize kViewport{1600, 900};
constexpr double kFocusHalfAngle = 0.5154;

FlatMesh ringMesh(std::initializer_list<double> bearings, double r = 1000) {
  FlatMesh mesh;
  for (const double b : bearings) mesh.addPolar(r, b);
  return mesh;
}

TEST(VisibleTerrainRegionTest, ConeAndScreenBoxesOfALevelTelephotoView) {
  FlatMesh mesh = ringMesh({0, 0.2, -0.2, 0.4, -0.4, 0.6, -0.6, 0.9, -0.9, 2, -2, std::numbers::pi});
  mesh.add(0, 0);  // the origin has no bearing: it enters the cone box, never the axis
  const std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(mesh.vertices(), levelPose(), kViewport);
  ASSERT_TRUE(region);
  const double tolerance = 1e-9;
  // Cone: the ring within 0.6 rad of north, and the origin.
  EXPECT_NEAR(region->coneBox.south, kOriginLatitude, tolerance);
  EXPECT_NEAR(region->coneBox.north, FlatMesh::latitudeAt(1000), tolerance);
  EXPECT_NEAR(region->coneBox.west, FlatMesh::longitudeAt(-1000 * std::sin(0.6)), tolerance);
  EXPECT_NEAR(region->coneBox.east, FlatMesh::longitudeAt(1000 * std::sin(0.6)), tolerance);
  // Screen: the ring within 0.4 rad.
  EXPECT_NEAR(region->screenBox.south, FlatMesh::latitudeAt(1000 * std::cos(0.4)), tolerance);
  EXPECT_NEAR(region->screenBox.north, FlatMesh::latitudeAt(1000), tolerance);
  EXPECT_NEAR(region->screenBox.west, FlatMesh::longitudeAt(-1000 * std::sin(0.4)), tolerance);
  EXPECT_NEAR(region->screenBox.east, FlatMesh::longitudeAt(1000 * std::sin(0.4)), tolerance);
  EXPECT_NEAR(region->nearestDistance, 1000, 1e-9);
  EXPECT_NEAR(region->halfAngle, kFocusHalfAngle, 1e-4);
  // The vertex at the centre is 1000 m away: the sector from 600 to 1450 m.
  EXPECT_TRUE(region->telephoto);
  EXPECT_NEAR(region->focusNearDistance, 600, 1e-9);
  EXPECT_NEAR(region->focusFarDistance, 1450, 1e-9);
  const double g = region->halfAngle;
  EXPECT_NEAR(region->focusBox.north, FlatMesh::latitudeAt(1450), tolerance);
  EXPECT_NEAR(region->focusBox.south, FlatMesh::latitudeAt(600 * std::cos(g)), tolerance);
  EXPECT_NEAR(region->focusBox.east, FlatMesh::longitudeAt(1450 * std::sin(g)), tolerance);
  EXPECT_NEAR(region->focusBox.west, FlatMesh::longitudeAt(-1450 * std::sin(g)), tolerance);
}

TEST(VisibleTerrainRegionTest, NoConeVerticesGiveNoRegion) {
  EXPECT_FALSE(visibleTerrainRegion(ringMesh({0.9, -0.9, 2, -2, std::numbers::pi}).vertices(), levelPose(), kViewport));
  EXPECT_FALSE(visibleTerrainRegion(FlatMesh{}.vertices(), levelPose(), kViewport));
  // A viewport not laid out yet sees nothing.
  EXPECT_FALSE(visibleTerrainRegion(ringMesh({0}).vertices(), levelPose(), {0, 0}));
  EXPECT_FALSE(visibleTerrainRegion(ringMesh({0}).vertices(), levelPose(), {1600, 0}));
  // Yaw is taken modulo a turn: looking south at -pi or 3 pi sees the south vertex.
  const FlatMesh south = ringMesh({std::numbers::pi});
  for (const double yaw : {-std::numbers::pi, 3 * std::numbers::pi}) {
    ViewfinderCameraPose pose = levelPose();
    pose.yaw = yaw;
    EXPECT_TRUE(visibleTerrainRegion(south.vertices(), pose, kViewport)) << yaw;
  }
}

TEST(VisibleTerrainRegionTest, ConeVerticesOffTheScreenMakeTheScreenBoxTheConeBox) {
  const FlatMesh mesh = ringMesh({0.6, -0.65}, 800);
  const std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(mesh.vertices(), levelPose(), kViewport);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->screenBox, region->coneBox);
  EXPECT_NEAR(region->coneBox.east, FlatMesh::longitudeAt(800 * std::sin(0.6)), 1e-9);
  EXPECT_NEAR(region->nearestDistance, 800, 1e-9);
  // Nothing near the line of sight: no centre distance, no telephoto.
  EXPECT_FALSE(region->telephoto);
  EXPECT_EQ(region->focusBox, region->screenBox);
  EXPECT_EQ(region->focusNearDistance, 0);
  EXPECT_EQ(region->focusFarDistance, 0);
}

TEST(VisibleTerrainRegionTest, AnOffScreenVertexWithinTheFocusSectorGivesTheCentreDistance) {
  // 0.51 rad off the axis: off the screen, inside the 0.5154 rad sector.
  const std::optional<VisibleTerrainRegion> inside =
      visibleTerrainRegion(ringMesh({0.51}, 500).vertices(), levelPose(), kViewport);
  ASSERT_TRUE(inside);
  EXPECT_TRUE(inside->telephoto);
  EXPECT_NEAR(inside->focusFarDistance, 725, 1e-9);
  // 0.52 rad: outside the sector.
  const std::optional<VisibleTerrainRegion> outside =
      visibleTerrainRegion(ringMesh({0.52}, 500).vertices(), levelPose(), kViewport);
  ASSERT_TRUE(outside);
  EXPECT_FALSE(outside->telephoto);
}

TEST(VisibleTerrainRegionTest, TelephotoNeedsANarrowLensAndACentreBeyond120m) {
  struct Case {
    double fieldOfView;
    double centreDistance;
    bool telephoto;
  };
  const std::vector<Case> cases{{0.69, 1000, true}, {0.7, 1000, false}, {0.5, 121, true}, {0.5, 120, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fieldOfView << " rad, " << c.centreDistance << " m");
    const std::optional<VisibleTerrainRegion> region =
        visibleTerrainRegion(ringMesh({0}, c.centreDistance).vertices(), levelPose(c.fieldOfView), kViewport);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->telephoto, c.telephoto);
    if (!c.telephoto) EXPECT_EQ(region->focusBox, region->screenBox);
  }
}

TEST(VisibleTerrainRegionTest, SteepViewsSelectByScreenPositionAlone) {
  // Looking 1.2 rad down, a vertex 0.661 m from the origin along bearing
  // 1.2 rad lies 68.75 degrees below the eye: it is drawn at about
  // (1450, 864) px, though far outside the bearing cone.
  FlatMesh mesh;
  mesh.addPolar(1.7 / std::tan(68.75 * std::numbers::pi / 180), 1.2);
  ViewfinderCameraPose down = levelPose();
  down.pitch = -1.2;
  const std::optional<VisibleTerrainRegion> steep = visibleTerrainRegion(mesh.vertices(), down, kViewport);
  ASSERT_TRUE(steep);
  EXPECT_NEAR(steep->screenBox.east, mesh.longitudes[0], 1e-12);
  // |pitch| + fov / 2 just under 1.1 rad: the bearing cone decides, and drops it.
  down.pitch = -0.84;
  EXPECT_FALSE(visibleTerrainRegion(mesh.vertices(), down, kViewport));

  // Looking up steeply the ground ahead lies far below the frame and is
  // dropped; just under the threshold the cone keeps it.
  const FlatMesh ahead = ringMesh({0});
  ViewfinderCameraPose up = levelPose();
  up.pitch = 0.86;
  EXPECT_FALSE(visibleTerrainRegion(ahead.vertices(), up, kViewport));
  up.pitch = 0.84;
  EXPECT_TRUE(visibleTerrainRegion(ahead.vertices(), up, kViewport));
}

TEST(VisibleTerrainRegionTest, AnEyeMovedMoreThanAMetreTakesBearingsFromItself) {
  FlatMesh mesh;
  mesh.add(0, 1000);
  // 0.84 rad from the origin (outside the cone), 0.17 rad from an eye at (0.72, -0.72).
  mesh.add(1.0, 0.9);
  ViewfinderCameraPose pose = levelPose();
  pose.eyeOffsetX = 0.72;
  pose.eyeOffsetY = -0.72;  // 1.04 m^2
  std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(mesh.vertices(), pose, kViewport);
  ASSERT_TRUE(region);
  EXPECT_NEAR(region->coneBox.east, FlatMesh::longitudeAt(1.0), 1e-12);
  pose.eyeOffsetX = 0.7;
  pose.eyeOffsetY = -0.7;  // 0.98 m^2: the stored bearings count
  region = visibleTerrainRegion(mesh.vertices(), pose, kViewport);
  ASSERT_TRUE(region);
  EXPECT_NEAR(region->coneBox.east, kOriginLongitude, 1e-12);
}

TEST(VisibleTerrainRegionTest, FocusSectorBoxOfNineBearingsAtFourDistances) {
  const double g = 0.5;
  const common::GeoBox north =
      focusSectorBox(g, kOriginLatitude, kOriginLongitude, kMetresPerDegreeLongitude, 1450, 600, 1000, 0);
  EXPECT_NEAR(north.north, FlatMesh::latitudeAt(1450), 1e-12);
  EXPECT_NEAR(north.south, FlatMesh::latitudeAt(600 * std::cos(g)), 1e-12);
  EXPECT_NEAR(north.east, FlatMesh::longitudeAt(1450 * std::sin(g)), 1e-12);
  EXPECT_NEAR(north.west, FlatMesh::longitudeAt(-1450 * std::sin(g)), 1e-12);
  // Facing east with the nearest vertex at 200 m, nearer than the near edge.
  const common::GeoBox east = focusSectorBox(g, kOriginLatitude, kOriginLongitude, kMetresPerDegreeLongitude, 1450, 600,
                                             200, std::numbers::pi / 2);
  EXPECT_NEAR(east.east, FlatMesh::longitudeAt(1450), 1e-12);
  EXPECT_NEAR(east.west, FlatMesh::longitudeAt(200 * std::cos(g)), 1e-12);
  EXPECT_NEAR(east.north, FlatMesh::latitudeAt(1450 * std::sin(g)), 1e-12);
  EXPECT_NEAR(east.south, FlatMesh::latitudeAt(-1450 * std::sin(g)), 1e-12);
}

}  // namespace
}  // namespace orvane::viewfinder
