/*
 * Checks how a ground elevation for the camera is published and how a link to a camera marker is
 * dropped. Both work on one shared CameraPinGroundState, which holds the elevation override, a
 * flag saying that it was set explicitly, and the linked marker. Dropping a link also asks a port
 * to resolve the standing surface again, and the tests fill that port to watch the call or empty
 * it to see the failure handled.
 */
#include "common/terrain/camera_ground_handover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/terrain/camera_pin_ground_state.h"
#include "common/terrain/ports.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

CameraMarkerCandidate cameraMarkerLinkCandidate() {
  CameraMarkerCandidate link;
  link.id = "link:camera_marker";
  link.title = "Camera Marker";
  return link;
}

class CameraGroundHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // The state is a single instance shared by all tests, so it is cleared both before and after
  // each one.
  static void reset() {
    CameraPinGroundState& state = CameraPinGroundState::instance();
    state.cameraGroundElevationOverride.setValue(std::nullopt);
    state.explicitGroundElevationSet = false;
    state.cameraMarkerLinkCandidate.reset();
  }
  CameraPinGroundState& state = CameraPinGroundState::instance();
};

TEST_F(CameraGroundHandoverTest, UnusableValuesPublishNoneAndClearTheExplicitFlag) {
  int notified = 0;
  auto handle = state.cameraGroundElevationOverride.addListener([&] { ++notified; });
  publishCameraGroundElevation(state, 812.5);
  EXPECT_EQ(state.cameraGroundElevationOverride.value(), 812.5);
  EXPECT_TRUE(state.explicitGroundElevationSet);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    // Publishes a good value first in each round, so that there is a value and a set flag for the
    // bad one to clear. Otherwise the second round would pass without doing anything.
    publishCameraGroundElevation(state, 812.5);
    publishCameraGroundElevation(state, bad);
    EXPECT_EQ(state.cameraGroundElevationOverride.value(), std::nullopt) << bad;
    EXPECT_FALSE(state.explicitGroundElevationSet) << bad;
  }
  const int before = notified;
  // The infinity round has already left the override empty, so this publishes no change.
  publishCameraGroundElevation(state, std::nullopt);
  EXPECT_EQ(notified, before) << "publishing the same value again does not notify";
}

TEST_F(CameraGroundHandoverTest, DroppingTheLinkResolvesTheSurfaceAgainWithForce) {
  std::vector<bool> forced;
  // The filled callback refers to forced, which is declared earlier and therefore outlives the
  // fill.
  orvane::testing::ScopedPortFill fill(cameraStandingSurfacePort, [&](CameraStandingSurfacePort& port) {
    port.resolveCameraStandingSurface = [&](bool force) -> QCoro::Task<> {
      forced.push_back(force);
      co_return;
    };
  });
  orvane::testing::runTask(clearCameraMarkerLink(state));
  EXPECT_TRUE(forced.empty()) << "without a link nothing is resolved";

  state.cameraMarkerLinkCandidate = cameraMarkerLinkCandidate();
  orvane::testing::runTask(clearCameraMarkerLink(state));
  EXPECT_FALSE(state.cameraMarkerLinkCandidate.has_value());
  EXPECT_EQ(forced, std::vector<bool>{true});
}

TEST_F(CameraGroundHandoverTest, WithoutUserDataTheLinkIsDroppedAndLogged) {
  // Assigning an empty port leaves no resolver to call. The link must still go, and the task must
  // end with a log entry instead of an exception.
  orvane::testing::ScopedPortFill fill(cameraStandingSurfacePort, [](CameraStandingSurfacePort& port) { port = {}; });
  orvane::testing::LogCapture log;
  state.cameraMarkerLinkCandidate = cameraMarkerLinkCandidate();
  orvane::testing::runTask(clearCameraMarkerLink(state));
  EXPECT_FALSE(state.cameraMarkerLinkCandidate.has_value());
  EXPECT_TRUE(log.contains("standing surface not re-resolved"));
}

}  // namespace
}  // namespace orvane::common
