#include "viewfinder/models/core/vehicle_geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace orvane::viewfinder {
namespace {

// Model units: a model 1000 units (millimetres of metres) long.
constexpr double kHalf = 500000;

void expectPoint(const std::array<double, 3>& p, double east, double north, double up) {
  EXPECT_NEAR(p[0], east, 1e-9);
  EXPECT_NEAR(p[1], north, 1e-9);
  EXPECT_NEAR(p[2], up, 1e-9);
}

TEST(VehicleScenePointTest, ScaledRolledPitchedAndTurned) {
  // A 100 m vehicle at (10, 20, 300): its nose half a length ahead.
  VehicleFrame frame{.length = 100, .east = 10, .north = 20, .up = 300};
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), 10, 70, 300);
  frame.heading = 90;  // east
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), 60, 20, 300);
  expectPoint(vehicleScenePoint(frame, kHalf, 0, 0), 10, -30, 300);  // the right wing points south
  frame.heading = 270;                                               // west
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), -40, 20, 300);
  frame.heading = 180;  // south
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), 10, -30, 300);
  // Nose up: pitched 90 degrees a heading makes no difference to the nose.
  frame.pitch = 90;
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), 10, 20, 350);
  // Rolled 90 degrees right, level, heading north: the right wing points down.
  frame = {.length = 100, .roll = 90, .east = 10, .north = 20, .up = 300};
  expectPoint(vehicleScenePoint(frame, kHalf, 0, 0), 10, 20, 250);
  frame.roll = -90;
  expectPoint(vehicleScenePoint(frame, kHalf, 0, 0), 10, 20, 350);
  // Pitched 30 degrees up heading east: the nose at (cos 30, 0, sin 30) x 50.
  frame = {.length = 100, .heading = 90, .pitch = 30};
  expectPoint(vehicleScenePoint(frame, 0, kHalf, 0), 43.30127018922193, 0, 25);
}

TEST(VehicleTintTest, ChannelsMoveTowardsTheTintAndAlphaStays) {
  // 0.72 of the way from black to 0xFFE7A0: 183.6, 166.32, 115.2.
  EXPECT_EQ(tintVehicleColour(0xFF000000u, 0xFFFFE7A0u, 0.72), 0xFFB8A673u);
  EXPECT_EQ(tintVehicleColour(0x80FFFFFFu, 0xFFFFE7A0u, 0.72), 0x80FFEEBBu);  // 255 - 0.72 x (24, 95)
  EXPECT_EQ(tintVehicleColour(0xFF123456u, 0xFFFFE7A0u, 0), 0xFF123456u);
  EXPECT_EQ(tintVehicleColour(0xFF123456u, 0xFFFFE7A0u, 1), 0xFFFFE7A0u);
}

TEST(PlaceVehicleTrianglesTest, FarToNearWithHiddenAndBrokenFacesLeftOut) {
  // Three triangles at 100, 300 and 200 m north of the camera, one corner
  // out of range, on a 1000 m model placed at the camera (scale 1:1 m).
  const std::vector<double> vertices = {0, 100000, 0, 1000, 100000, 0, 0, 100000, 1000,
                                        0, 300000, 0, 1000, 300000, 0, 0, 300000, 1000,
                                        0, 200000, 0, 1000, 200000, 0, 0, 200000, 1000};
  const std::vector<std::array<int, 3>> triangles = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 1, 9}};
  const std::vector<std::uint32_t> colours = {1, 2, 3, 4};
  const VehicleFrame frame{.length = 1000};
  VehicleTriangles placed = placeVehicleTriangles(vertices, triangles, colours, frame, 0);
  EXPECT_EQ(placed.colours, (std::vector<std::uint32_t>{2, 3, 1}));
  ASSERT_EQ(placed.vertices.size(), 27u);
  EXPECT_DOUBLE_EQ(placed.vertices[1], 300);
  EXPECT_DOUBLE_EQ(placed.vertices[6 + 2], 1);  // the third corner 1 m up
  // A face goes only when all three corners are hidden: the one at 300 m
  // has every corner beyond 250 m, the one at 200 m only two below 1 m.
  const ScenePointHidden hidden = [](double, double north, double up) { return north > 250 || up < 0.5; };
  placed = placeVehicleTriangles(vertices, triangles, colours, frame, 0, hidden);
  EXPECT_EQ(placed.colours, (std::vector<std::uint32_t>{3, 1}));
}

}  // namespace
}  // namespace orvane::viewfinder
