/*
 * Opens live view feeds on a virtual camera and follows the holder count in SharedLiveView
 * alongside the camera's running state. A feed takes a hold when it opens and gives it back on
 * release or destruction; live view stops when the last hold goes. Time comes from a manual clock,
 * so a test decides when frames fall due.
 */
#include "camera/connections/camera_live_view_feed.h"

#include <gtest/gtest.h>

#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

struct Rig {
  // Declared before the camera because members are initialized in this order and the camera's
  // initializer uses the clock.
  orvane::testing::ManualCameraClock clock;
  SharedLiveView holds;
  std::shared_ptr<VirtualCamera> camera =
      std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
};

TEST(CameraLiveViewFeed, TwoFeedsShareOneLiveViewAndTheLastReleaseStopsIt) {
  Rig rig;
  std::unique_ptr<CameraLiveViewFeed> first = runTask(CameraLiveViewFeed::open(rig.camera, rig.holds));
  std::unique_ptr<CameraLiveViewFeed> second = runTask(CameraLiveViewFeed::open(rig.camera, rig.holds));
  EXPECT_TRUE(rig.camera->liveViewRunning());
  EXPECT_EQ(rig.holds.holders(*rig.camera), 2);

  int frames = 0;
  const auto listening = second->frames().listen([&](const std::vector<std::uint8_t>&) { ++frames; });
  rig.clock.advance(250ms);
  EXPECT_EQ(frames, 1);

  // A second release of the same feed does not count down again.
  first->release();
  first->release();
  EXPECT_TRUE(first->released());
  EXPECT_EQ(rig.holds.holders(*rig.camera), 1);
  EXPECT_TRUE(rig.camera->liveViewRunning());
  second->release();
  EXPECT_EQ(rig.holds.holders(*rig.camera), 0);
  EXPECT_FALSE(rig.camera->liveViewRunning());
}

TEST(CameraLiveViewFeed, AFeedLetGoWithoutReleaseGivesItsHoldBack) {
  Rig rig;
  auto kept = runTask(CameraLiveViewFeed::open(rig.camera, rig.holds));
  // Resetting the pointer without calling release leaves the destructor to return the hold: the
  // count falls from two to one and the kept feed holds live view open.
  runTask(CameraLiveViewFeed::open(rig.camera, rig.holds)).reset();
  EXPECT_EQ(rig.holds.holders(*rig.camera), 1);
  EXPECT_TRUE(rig.camera->liveViewRunning());
}

TEST(CameraLiveViewFeed, ACameraWithoutLiveViewOpensNoFeed) {
  SharedLiveView holds;
  auto body = std::make_shared<testing::ScriptedCameraDriver>();
  const std::optional<CameraError> error =
      orvane::testing::failureOf<CameraError>(CameraLiveViewFeed::open(body, holds));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "camera has no live view");
  // A failed opening must leave no hold behind, since no feed exists that could give it back.
  EXPECT_EQ(holds.holders(*body), 0);
}

}  // namespace
}  // namespace orvane::camera
