/*
 * Sends magnifier level and position requests through the connection manager to a fake body and
 * checks what arrives there. The fake is both the driver and its own live view, and it records
 * requests without acting on them. Commands that cannot be carried out must end quietly, leaving
 * one log line and no exception for the caller.
 */
#include "camera/remote/camera_magnifier_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "camera/camera_live_view.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/quiet_camera_action.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// A body whose magnifier records what it is asked.
class MagnifierBody final : public CameraDriver, public CameraLiveView {
 public:
  CameraBrand brand() const override { return CameraBrand::sony; }
  std::string cameraName() const override { return "Magnifier body"; }
  QCoro::Task<> connect() override {
    connected_ = true;
    co_return;
  }
  QCoro::Task<> close() override {
    connected_ = false;
    co_return;
  }
  bool connected() const override { return connected_; }
  QCoro::Task<CameraStatus> readStatus() override { co_return CameraStatus{}; }
  // The driver hands itself out as the live view, so magnifier requests end up in the lists below.
  CameraLiveView* liveView() override { return this; }
  QCoro::Task<> startLiveView() override { co_return; }
  QCoro::Task<> stopLiveView() override { co_return; }
  CameraMagnifierReadings magnifierReadings() const override { return readings; }
  // Only records the request. The reported level stays as it was, so a test that needs a level
  // must set it in the readings itself.
  QCoro::Task<> setMagnifierLevel(std::int64_t level) override {
    levels.push_back(level);
    co_return;
  }
  QCoro::Task<> setMagnifier(std::int64_t level, std::int64_t x, std::int64_t y) override {
    moves.push_back({level, x, y});
    co_return;
  }

  // Starts with no current level, 100 as the last offered level, and an area of 640 by 480 in
  // which points are placed.
  CameraMagnifierReadings readings{std::nullopt, {10, 50, 100}, {{640, 480}}, {}, true};
  std::vector<std::int64_t> levels;
  std::vector<std::array<std::int64_t, 3>> moves;

 private:
  bool connected_ = false;
};

struct Rig {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  // Declared last because it is given pointers to the clock and the registry; members are
  // destroyed in reverse order, so those two outlive it.
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  // Disconnects while the clock and the registry still exist, since a destructor's body runs
  // before its members are destroyed.
  ~Rig() { runTask(manager.disconnectAllCameras()); }
};

TEST(CameraMagnifierCommands, LevelAndPointReachTheConnectedBody) {
  Rig rig;
  auto body = std::make_shared<MagnifierBody>();
  runTask(rig.manager.connectWithDriver([body] { return body; }, CameraLink::usb));
  runTask(askMagnifierLevel(rig.manager, 50));
  EXPECT_EQ(body->levels, (std::vector<std::int64_t>{50}));
  // No level reported: the point goes at the last offered level; a tap past
  // the frame's right edge and above its top lands on the edge and the top row.
  runTask(askMagnifierPosition(rig.manager, {1.2, -0.1}));
  // With a reported level the move uses it instead of the last offered one. The point is a
  // fraction of the area: 0.25 of 640 is 160 and 0.5 of 480 is 240. The earlier tap came to 768
  // and -48 before it was held to 640 and 0.
  body->readings.level = 50;
  runTask(askMagnifierPosition(rig.manager, {0.25, 0.5}));
  EXPECT_EQ(body->moves, (std::vector<std::array<std::int64_t, 3>>{{100, 640, 0}, {50, 160, 240}}));
}

TEST(CameraMagnifierCommands, AFailedCommandIsOnlyLogged) {
  orvane::testing::LogCapture log;
  Rig rig;
  // Nothing connected.
  runTask(askMagnifierLevel(rig.manager, 50));
  EXPECT_TRUE(log.contains("ridizu: action failed not connected"));

  // A body without an area size cannot be moved.
  auto body = std::make_shared<MagnifierBody>();
  body->readings.areaSize.reset();
  runTask(rig.manager.connectWithDriver([body] { return body; }, CameraLink::usb));
  // Drops earlier lines so that the check below can match only this command's failure.
  log.clear();
  runTask(askMagnifierPosition(rig.manager, {0.5, 0.5}));
  EXPECT_TRUE(body->moves.empty());
  EXPECT_TRUE(log.contains("ridizu: action failed setMagnifier is not supported on this camera"));

  log.clear();
  // The co_return after the throw is never reached but is needed: it makes the lambda a coroutine,
  // so the exception travels inside the task. Without it the lambda would throw when called,
  // before runQuietCameraAction received anything.
  runTask(runQuietCameraAction([]() -> QCoro::Task<> {
    throw std::runtime_error("busy");
    co_return;
  }()));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ridizu: action failed busy"}));
}

}  // namespace
}  // namespace orvane::camera
