/*
 * Checks how a pin becomes an offset from the scene's origin, and whether such an offset falls
 * outside the picture. The first three tests fill in one set of inputs and change a few fields
 * before calling sceneTargetVector, which gives nothing when the pin or a permitted elevation is
 * lacking, or when the eye is too close. The last test builds offsets by hand for
 * isSceneOutOfView, with the picture's edges worked out in metres.
 */
#include "viewfinder/scene/core/scene_target.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegree = 111195.0;  // of latitude, near enough for these distances

// A scene at 1000 m with the eye 1.6 m above it and a pin `north` metres away.
SceneTargetInputs sceneWithPinNorth(double north) {
  SceneTargetInputs inputs;
  inputs.origin = {46.0, 7.0};
  inputs.originGround = 1000;
  inputs.eyeAltitude = 1001.6;
  inputs.pin = common::GeoPoint{46.0 + north / kMetresPerDegree, 7.0};
  return inputs;
}

TEST(SceneTargetVectorTest, TheTargetElevationComesFromThePinThenTheGridThenTheOriginWhenAllowed) {
  EXPECT_FALSE(sceneTargetVector(SceneTargetInputs{}));  // no pin

  SceneTargetInputs inputs = sceneWithPinNorth(100);
  // Neither the pin nor the grid has an elevation here. The ground at the origin stands in only
  // when the second argument permits it, so a plain call gives nothing.
  EXPECT_FALSE(sceneTargetVector(inputs));
  const auto fromOrigin = sceneTargetVector(inputs, true);
  ASSERT_TRUE(fromOrigin);
  EXPECT_NEAR(fromOrigin->up, 1000, 0.05);

  inputs.gridElevationAtPin = 1030;
  EXPECT_NEAR(sceneTargetVector(inputs)->up, 1030, 0.05);
  inputs.pinElevation = 1050;
  inputs.pinHeightAboveGround = 4;
  // The pin's own 1050 m outranks the grid's 1030 m, and its 4 m height is added on top. That
  // height is also passed on by itself.
  const auto explicitly = sceneTargetVector(inputs);
  ASSERT_TRUE(explicitly);
  EXPECT_NEAR(explicitly->up, 1054, 0.05);
  EXPECT_NEAR(explicitly->north, 100, 0.5);
  EXPECT_NEAR(explicitly->east, 0, 0.01);
  EXPECT_EQ(explicitly->heightAboveGround, 4);
}

TEST(SceneTargetVectorTest, RisingGroundWithin30MetresIsFadedFromTheOriginGround) {
  struct Case {
    double north;
    double grid;
    double up;
  };
  // At 20 m the weight is t²(3 − 2t) with t = 20 / 30, about 0.741, so 7.41 m of the 10 m rise
  // remain and the target stands at 1007.41 m.
  const Case cases[] = {
      {20, 1010, 1000 + 10 * (4.0 / 9) * (3 - 4.0 / 3)},  // smoothstep of 2/3
      {30, 1010, 1010},                                   // at 30 m no fading
      {20, 990, 990},                                     // falling ground is never faded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.north);
    SceneTargetInputs inputs = sceneWithPinNorth(c.north);
    inputs.gridElevationAtPin = c.grid;
    const auto target = sceneTargetVector(inputs);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->up, c.up, 0.01);
  }
}

TEST(SceneTargetVectorTest, APinOnTheOriginStandsStraightUpUnlessTheEyeIsOnIt) {
  SceneTargetInputs inputs = sceneWithPinNorth(0);
  inputs.pin = inputs.origin;
  inputs.pinElevation = 1000;
  inputs.pinHeightAboveGround = 2;
  const auto target = sceneTargetVector(inputs);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->east, 0);
  EXPECT_EQ(target->north, 0);
  EXPECT_FLOAT_EQ(target->up, 1002);
  // Half a metre is the least distance from the eye.
  inputs.eyeAltitude = 1000.49;
  // The distance counts from the ground at 1000 m, not from the raised target at 1002 m: 0.49 m
  // gives no target, 0.51 m does.
  EXPECT_FALSE(sceneTargetVector(inputs));
  inputs.eyeAltitude = 1000.51;
  EXPECT_TRUE(sceneTargetVector(inputs));
}

TEST(SceneOutOfViewTest, OutsideThePictureOnEachEdgeAndBehindTheCamera) {
  ViewCameraPose pose;
  pose.fieldOfView = 1.0;
  const ViewportSize viewport{800, 600};
  // The field of view spans the picture's height, so half of it, 300 px, over tan(0.5) gives about
  // 549 px. The edges are then 72.8 m sideways and 54.6 m up or down.
  const double focal = 300 / std::tan(0.5);
  // At 100 m ahead, the offset that lands exactly on the right and bottom edges.
  const double toSide = 400 * 100 / focal;
  const double toTopOrBottom = 300 * 100 / focal;
  auto at = [](double east, double north, double up) {
    return std::optional<SceneTargetOffset>(SceneTargetOffset{float(east), float(north), float(up), 0});
  };
  // A direction behind the camera still counts as in view while there is no scene, so nothing is
  // reported before both scene and target exist.
  EXPECT_FALSE(isSceneOutOfView(false, at(0, -100, 0), pose, viewport));  // no scene
  EXPECT_FALSE(isSceneOutOfView(true, std::nullopt, pose, viewport));    // no target
  EXPECT_FALSE(isSceneOutOfView(true, at(0, 100, 0), pose, viewport));
  EXPECT_TRUE(isSceneOutOfView(true, at(0, -100, 0), pose, viewport));  // behind
  for (const double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    EXPECT_FALSE(isSceneOutOfView(true, at(sign * toSide * 0.999, 100, 0), pose, viewport));
    EXPECT_TRUE(isSceneOutOfView(true, at(sign * toSide * 1.001, 100, 0), pose, viewport));
    EXPECT_FALSE(isSceneOutOfView(true, at(0, 100, sign * toTopOrBottom * 0.999), pose, viewport));
    EXPECT_TRUE(isSceneOutOfView(true, at(0, 100, sign * toTopOrBottom * 1.001), pose, viewport));
  }
}

}  // namespace
}  // namespace orvane::viewfinder
