/*
 * Checks which built-in bodies the camera help lists as remote controlled, and how they are
 * grouped into brands and model lines. The bodies reach supportedCameraGroups through a port that
 * the test fills with cameraRemoteBodies, and the reset database makes the built-in list their
 * source.
 */
#include "planning/photo_calculators/camera/camera_remote_bodies.h"

#include <gtest/gtest.h>

#include "camera/remote/supported_camera_list.h"
#include "planning/photo_calculators/camera/camera_sensor_database.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

class CameraRemoteBodiesTest : public ::testing::Test {
 protected:
  void SetUp() override { CameraSensorDatabase::instance().resetForTesting(); }
  void TearDown() override { CameraSensorDatabase::instance().resetForTesting(); }
};

// The built-in bodies through the remote's rules, worked out by hand from the list.
TEST_F(CameraRemoteBodiesTest, TheHelpListsTheBuiltInBodiesTheRemoteControls) {
  // supportedCameraGroups takes no arguments, so the port has to be filled before the call below.
  orvane::testing::ScopedPortFill<camera::CameraBodiesPort> fill{
      camera::cameraBodiesPort, [](camera::CameraBodiesPort& port) { port = cameraRemoteBodies(); }};
  const std::vector<camera::CameraBrandGroup> groups = camera::supportedCameraGroups();
  std::vector<std::string> brands;
  for (const auto& group : groups) brands.push_back(group.brand);
  EXPECT_EQ(brands,
            (std::vector<std::string>{"Sony", "Nikon", "Canon", "Fujifilm", "Panasonic", "Olympus", "OM System"}));
  const auto linesOf = [&](std::string_view brand) {
    for (const auto& group : groups) {
      if (group.brand == brand) return group.modelLines;
    }
    return std::vector<std::string>{};
  };
  // Generations are put in order within a line: the table has Z6, Z6 III, Z6 II, the help shows
  // Z6, Z6 II, Z6 III. Bodies outside the remote's rules, such as the Z5, do not appear.
  EXPECT_EQ(linesOf("Nikon"), (std::vector<std::string>{"Z6, Z6 II, Z6 III", "Z7, Z7 II", "Z8", "Z9", "D850"}));
  EXPECT_EQ(linesOf("OM System"), (std::vector<std::string>{"OM-1, OM-1 Mark II", "OM-3", "OM-5"}));
  EXPECT_EQ(linesOf("Olympus"),
            (std::vector<std::string>{"OM-D E-M1, OM-D E-M1 Mark II, OM-D E-M1 Mark III, OM-D E-M1X",
                                      "OM-D E-M5, OM-D E-M5 Mark II, OM-D E-M5 Mark III"}));
  // The first generations of the A7 line have no remote control; the A7 family keeps the later ones.
  EXPECT_EQ(linesOf("Sony").front(), "A1, A1 II");
  EXPECT_EQ(linesOf("Sony")[1], "A7 III, A7 IV, A7 V");
}

}  // namespace
}  // namespace orvane::planning
