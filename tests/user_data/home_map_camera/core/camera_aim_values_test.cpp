#include "user_data/home_map_camera/core/camera_aim_values.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(CameraAimValues, EyeHeight) {
  struct Case {
    double cameraHeight;
    double eye;
  };
  const Case cases[] = {{0, 1.5}, {3.5, 1.5}, {-1, 1.5}, {3, 3}, {0.4, 0.4}};
  for (const Case& c : cases) EXPECT_EQ(eyeHeightMetres(c.cameraHeight), c.eye) << c.cameraHeight;
}

TEST(CameraAimValues, HaversineOnTheRoundSphere) {
  // One degree of a great circle on a sphere 12,742 km across: pi * 12742 km / 360.
  EXPECT_NEAR(haversineMetres(0, 0, 0, 1), 111194.93, 0.01);
  EXPECT_NEAR(haversineMetres(45, 7, 45.000001, 7), 0.1112, 1e-4);
  EXPECT_EQ(haversineMetres(10, 20, 10, 20), 0);
}

TEST(CameraAimValues, BodyDirectionWithoutRefraction) {
  // 2024-03-20T12:07:00Z, a few hours after the March equinox: at the equator
  // on the Greenwich meridian the Sun stands almost overhead.
  const BodyDirection noon = bodyAzimuthAltitude(astro::Body::Sun, 1710936420000, 0, 0);
  EXPECT_GT(noon.altitude, 88.5);
  // Six hours earlier the Sun rises due east there; no refraction lifts it.
  const BodyDirection dawn = bodyAzimuthAltitude(astro::Body::Sun, 1710936420000 - 6 * 3600000, 0, 0);
  EXPECT_NEAR(dawn.azimuth, 90, 0.5);
  EXPECT_NEAR(dawn.altitude, 0, 0.5);
}

}  // namespace
}  // namespace orvane::user_data
