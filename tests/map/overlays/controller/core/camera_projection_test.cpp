#include "map/overlays/controller/core/camera_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 800;

TEST(CameraProjectionTest, FlatMapTakesTheNearestCopyOfTheWorld) {
  // At zoom 2 the world is 1024 pixels wide: 1024 / 360 pixels a degree.
  struct Case {
    double targetLongitude;
    double longitude;
    double degreesEast;  // of the centre, as drawn
  };
  const Case cases[] = {
      {0, 200, -160},    // more than half a world east: the copy to the west
      {0, -160, -160},   // the same place, no wrap
      {0, -200, 160},    // more than half a world west: the copy to the east
      {0, 160, 160},
      {170, -170, 20},   // across the date line eastwards
      {-170, 170, -20},  // and westwards
      {0, 180, 180},     // exactly half a world either way stays where it is
      {0, -180, -180},
      {0, 180.5, -179.5},
      {0, -180.5, 179.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.longitude << " seen from " << c.targetLongitude);
    const CameraModel camera{.target = {0, c.targetLongitude}, .zoom = 2};
    const auto point = projectOnCamera({0, c.longitude}, camera, kWidth, kHeight);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, kWidth / 2 + c.degreesEast / 360 * 1024, 1e-9);
    EXPECT_NEAR(point->y, kHeight / 2, 1e-9);
  }
}

TEST(CameraProjectionTest, LatitudeIsClampedToTheSquareWorld) {
  const CameraModel camera{.target = {0, 0}, .zoom = 3};
  const auto pole = projectOnCamera({89, 0}, camera, kWidth, kHeight);
  const auto edge = projectOnCamera({85.05112878, 0}, camera, kWidth, kHeight);
  ASSERT_TRUE(pole && edge);
  EXPECT_NEAR(pole->y, edge->y, 1e-6);
  EXPECT_NEAR(pole->y, kHeight / 2 - 1024, 1e-3) << "the top edge of the world is half a world above the equator";
}

TEST(CameraProjectionTest, BearingTurnsTheMapAboutTheCentre) {
  // A point east of the centre shows above it when the map faces east (bearing 90).
  const CameraModel camera{.target = {0, 0}, .zoom = 4, .bearing = 90};
  const auto east = projectOnCamera({0, 1}, camera, kWidth, kHeight);
  ASSERT_TRUE(east);
  EXPECT_NEAR(east->x, kWidth / 2, 1e-9);
  EXPECT_LT(east->y, kHeight / 2);
}

TEST(CameraProjectionTest, TiltChoosesFlatPerspectiveOrNothing) {
  struct Case {
    double tilt;
    double maxTilt;
    bool flat;
    bool none;
  };
  const common::GeoPoint below{-0.5, 0};
  const CameraModel flat{.target = {0, 0}, .zoom = 8};
  const auto flatPoint = projectOnCamera(below, flat, kWidth, kHeight);
  ASSERT_TRUE(flatPoint);
  for (const Case c : {Case{0.0005, 1, true, false}, Case{0.5, 1, false, false}, Case{1, 1, false, true},
                       Case{-1, 1, false, true}, Case{60, 90, false, false}}) {
    SCOPED_TRACE(c.tilt);
    CameraModel camera = flat;
    camera.tilt = c.tilt;
    const auto point = projectOnCamera(below, camera, kWidth, kHeight, c.maxTilt);
    ASSERT_EQ(point.has_value(), !c.none);
    if (c.none) continue;
    if (c.flat) {
      EXPECT_EQ(*point, *flatPoint);
    } else {
      EXPECT_NE(point->y, flatPoint->y);
    }
  }
}

TEST(CameraProjectionTest, PerspectiveDropsPointsBehindTheCameraAndPullsFarOnesIn) {
  const CameraModel camera{.target = {0, 0}, .zoom = 10, .tilt = 60};
  const double f = 1.5 * kHeight;
  // ry > f / sin(60 degrees): far below the centre, behind the camera.
  const double worldPixelsPerDegree = 256 * 1024 / 360.0;
  const double degreesBehind = (f / std::sin(60 * M_PI / 180) + 50) / worldPixelsPerDegree;
  EXPECT_FALSE(projectOnCamera({-degreesBehind, 0}, camera, kWidth, kHeight, 90));

  const common::GeoPoint above{0.3, 0};
  const auto tilted = projectOnCamera(above, camera, kWidth, kHeight, 90);
  const auto plain = projectOnCamera(above, CameraModel{.target = {0, 0}, .zoom = 10}, kWidth, kHeight);
  ASSERT_TRUE(tilted && plain);
  EXPECT_LT(std::abs(tilted->y - kHeight / 2), std::abs(plain->y - kHeight / 2));
}

TEST(CameraProjectionTest, WorldPixelDistanceAtTheCameraZoom) {
  // At zoom 10 one degree of longitude on the equator is 728.18 world pixels.
  EXPECT_TRUE(withinWorldPixels({0, 0}, {0, 0.03}, 10, 22));
  EXPECT_FALSE(withinWorldPixels({0, 0}, {0, 0.031}, 10, 22));
  EXPECT_TRUE(withinWorldPixels({0, 0}, {0, 0.031}, 9, 22));
}

}  // namespace
}  // namespace orvane::map
