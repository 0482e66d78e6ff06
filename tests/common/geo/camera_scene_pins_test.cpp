#include "common/geo/camera_scene_pins.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::common {
namespace {

const GeoPoint kCamera{47.42, 10.98};

TEST(CameraScenePins, SceneOffsetIsSignedAndOnlyWithinTheFieldOfView) {
  struct Case {
    double sceneBearing, cameraDirection;
    std::optional<double> offset;
  };
  for (const Case& c : {Case{10, 350, 20.0}, Case{350, 10, -20.0}, Case{120, 10, std::nullopt}}) {
    const GeoPoint scene = destinationPoint(kCamera, 2000, c.sceneBearing);
    const auto relation = cameraSceneRelation(kCamera, scene,
                                              {.cameraDirection = c.cameraDirection, .halfHorizontalViewAngle = 30,
                                               .cameraEyeElevation = 1.6, .sceneHeight = -5});
    ASSERT_EQ(relation.sceneOffset.has_value(), c.offset.has_value()) << c.sceneBearing;
    if (c.offset) {
      EXPECT_NEAR(*relation.sceneOffset, *c.offset, 1e-6);
    }
    EXPECT_EQ(relation.sceneHeight, 0) << "a negative height counts as none";
    EXPECT_EQ(relation.cameraEyeElevation, 1.6);
  }
}

TEST(CameraScenePins, AtThePinOnTheEllipsoidButNotWithinAMetreOnTheSphere) {
  const GeoPoint pin{0, 30};
  EXPECT_FALSE(isAtCameraPin(std::nullopt, pin));
  EXPECT_FALSE(isWithinMetreOfCameraPin(std::nullopt, pin));
  const GeoPoint near = destinationPoint(pin, 0.9, 45);
  EXPECT_TRUE(isAtCameraPin(pin, near));
  EXPECT_TRUE(isWithinMetreOfCameraPin(pin, near));
  // 1.0005 m north on the mean sphere is about 0.995 m on the ellipsoid at the equator.
  const GeoPoint north{1.0005 / 6.371e6 * 180 / 3.14159265358979323846, 30};
  EXPECT_TRUE(isAtCameraPin(pin, north));
  EXPECT_FALSE(isWithinMetreOfCameraPin(pin, north));
  EXPECT_FALSE(isAtCameraPin(pin, destinationPoint(pin, 1.01, 90)));
}

TEST(CameraScenePins, ADropOfAFewMillimetresDoesNotMoveThePin) {
  EXPECT_FALSE(pinDropMoves(kCamera, destinationPoint(kCamera, 0.005, 10)));
  EXPECT_TRUE(pinDropMoves(kCamera, destinationPoint(kCamera, 0.02, 10)));
}

TEST(CameraScenePins, SightLineKeyHasSixDecimalsAndDashesForNone) {
  EXPECT_EQ(sightLineKey({47.5, 11}, {47.25, 11.125}, {.cameraEyeElevation = 1.6, .sceneHeight = 30}),
            "47.500000,11.000000|47.250000,11.125000|-,1.600000|-,30.000000");
  EXPECT_EQ(sightLineKey({0, 0}, {1, 1}, {.cameraGroundElevation = 812.25, .sceneGroundElevation = 2962}),
            "0.000000,0.000000|1.000000,1.000000|812.250000,0.000000|2962.000000,-");
}

TEST(CameraScenePins, SightLineNeedsAShortLineOverFewCells) {
  EXPECT_EQ(planSightLine(kCamera, destinationPoint(kCamera, 250000, 90)), std::nullopt);
  EXPECT_EQ(planSightLine(kCamera, kCamera), std::nullopt);
  EXPECT_EQ(planSightLine({79.9, 0.5}, {80.1, 6.5}), std::nullopt) << "14 cells";
  const auto oneKm = planSightLine(kCamera, destinationPoint(kCamera, 1000, 30));
  ASSERT_TRUE(oneKm);
  EXPECT_EQ(oneKm->samples, 11);
  EXPECT_EQ(oneKm->cells, (std::vector<DegreeCell>{{47, 10}}));
  EXPECT_EQ(planSightLine(kCamera, destinationPoint(kCamera, 100, 30))->samples, 2);
  EXPECT_EQ(planSightLine(kCamera, destinationPoint(kCamera, 190000, 30))->samples, 24);
}

TEST(CameraScenePins, DiscRadiiAndTheMarkerSearchBox) {
  EXPECT_NEAR(moonDiscRadius(384400, 0), 0.259, 0.0005);
  EXPECT_EQ(moonDiscRadius(0, 0.25), 0.25);
  EXPECT_EQ(moonDiscRadius(0, 0), 0.26);
  EXPECT_EQ(sunDiscRadius(0), 0.2665);
  EXPECT_EQ(sunDiscRadius(0.27), 0.27);
  const MarkerSearchBox box = buildingMarkerSearchBox({0, 10});
  EXPECT_NEAR(box.north - box.south, 2 * 0.008983111749910169, 1e-12);
  EXPECT_NEAR(box.east - 10, 1000 / 111320.0, 1e-12);
  const MarkerSearchBox polar = buildingMarkerSearchBox({89.95, 0});
  EXPECT_NEAR(polar.east, 1000 / (0.001 * 111320 * 0.001), 1e-6) << "cosine and pole factor both clamped";
  EXPECT_TRUE(isBuildingMarkerIcon(200));
  EXPECT_FALSE(isBuildingMarkerIcon(300));
}

}  // namespace
}  // namespace orvane::common
