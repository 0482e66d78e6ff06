/*
 * Drives a LiveViewSubscription through changes of camera and checks when it takes and gives back
 * its hold on a shared live view. Tests hand it a frame callback and the hold registry, call
 * follow() with a camera and a flag, and then run the event loop until the hold has arrived,
 * because live view starts asynchronously. Frames come from a virtual camera stepped by hand on a
 * manual clock. A second body keeps its start open on a gate, so a hold can be made to arrive
 * after the subscription has moved on or ended.
 */
#include "camera/remote/live_view_subscription.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "camera/camera_live_view.h"
#include "camera/connections/shared_live_view.h"
#include "camera/drivers/virtual_camera.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

// A body whose live view starts only when the test lets it.
class SlowStartCamera final : public CameraDriver, public CameraLiveView {
 public:
  CameraBrand brand() const override { return CameraBrand::canon; }
  std::string cameraName() const override { return "Slow body"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return CameraStatus{}; }
  CameraLiveView* liveView() override { return this; }
  QCoro::Task<> startLiveView() override {
    // Counted before the gate is awaited, so a test that sees starts == 1 knows the start is under
    // way but not finished.
    ++starts;
    co_await gate;
  }
  QCoro::Task<> stopLiveView() override {
    ++stops;
    co_return;
  }

  platform::Completer<void> gate;
  int starts = 0;
  int stops = 0;
};

// A body without live view.
class NoLiveViewCamera final : public CameraDriver {
 public:
  CameraBrand brand() const override { return CameraBrand::nikon; }
  std::string cameraName() const override { return "Plain body"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return CameraStatus{}; }
};

struct Frames {
  std::vector<QByteArray> bytes;
  std::vector<std::optional<QSize>> sizes;
  // The callback keeps a pointer to this object, so the Frames must outlive the subscription. As a
  // fixture member it does, since the test body's locals go first. Both vectors grow together, so
  // one index names one frame in each.
  LiveViewSubscription::FrameCallback callback() {
    return [this](const QByteArray& jpeg, std::optional<QSize> size) {
      bytes.push_back(jpeg);
      sizes.push_back(size);
    };
  }
};

class LiveViewSubscriptionTest : public ::testing::Test {
 protected:
  // Declared before the camera, whose initializer uses it: members are built in order of
  // declaration and destroyed in reverse.
  orvane::testing::ManualCameraClock clock;
  SharedLiveView holds;
  std::shared_ptr<VirtualCamera> camera =
      std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
  Frames frames;
};

TEST_F(LiveViewSubscriptionTest, FramesArriveWithTheirSizeAndTheSizeIsLoggedOnce) {
  orvane::testing::LogCapture log;
  LiveViewSubscription subscription(frames.callback(), &holds);
  subscription.follow(camera, false);
  ASSERT_TRUE(runLoopUntil([&] { return subscription.subscribed(); }));
  EXPECT_EQ(holds.holders(*camera), 1);
  // Two periods give two frames, so the count of size lines below shows that the second frame logs
  // nothing more.
  clock.advance(VirtualCamera::kLiveViewPeriod);
  clock.advance(VirtualCamera::kLiveViewPeriod);
  ASSERT_EQ(frames.bytes.size(), 2u);
  ASSERT_TRUE(frames.sizes[0].has_value());
  const QImage decoded = QImage::fromData(frames.bytes[0]);
  EXPECT_EQ(*frames.sizes[0], decoded.size()) << "the header's size is the picture's";
  int sizeLines = 0;
  for (const std::string& line : log.lines()) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind("ridizu: live view frame ", 0) == 0) {
      ++sizeLines;
      EXPECT_EQ(line, "ridizu: live view frame " + std::to_string(decoded.width()) + "x" +
                          std::to_string(decoded.height()) +
                          (decoded.width() < decoded.height() ? " (portrait)" : " (landscape)"));
    }
  }
  EXPECT_EQ(sizeLines, 1);
}

TEST_F(LiveViewSubscriptionTest, LiveViewOnTheCameraGivesTheHoldBackAndShowingItHereTakesANewOne) {
  LiveViewSubscription subscription(frames.callback(), &holds);
  subscription.follow(camera, false);
  ASSERT_TRUE(runLoopUntil([&] { return subscription.subscribed(); }));
  subscription.follow(camera, true);
  EXPECT_FALSE(subscription.subscribed());
  EXPECT_EQ(holds.holders(*camera), 0);
  // The hold count drops inside follow(), but the camera stops only once the loop has run. Waiting
  // here makes sure the next clock step meets a stopped live view.
  ASSERT_TRUE(runLoopUntil([&] { return !camera->liveViewRunning(); }));
  clock.advance(VirtualCamera::kLiveViewPeriod);
  EXPECT_TRUE(frames.bytes.empty());

  // The same state again changes nothing; back here it subscribes anew.
  const int generation = subscription.generation();
  subscription.follow(camera, true);
  EXPECT_EQ(subscription.generation(), generation);
  subscription.follow(camera, false);
  ASSERT_TRUE(runLoopUntil([&] { return subscription.subscribed(); }));
  EXPECT_EQ(holds.holders(*camera), 1);
  clock.advance(VirtualCamera::kLiveViewPeriod);
  // One frame in all: the period that passed while the flag was true added none.
  EXPECT_EQ(frames.bytes.size(), 1u);
}

TEST_F(LiveViewSubscriptionTest, AHoldThatArrivesAfterTheCameraChangedIsGivenBackAtOnce) {
  auto slow = std::make_shared<SlowStartCamera>();
  LiveViewSubscription subscription(frames.callback(), &holds);
  subscription.follow(slow, false);
  // Waits for the start to be under way, so that the change of camera falls between the request
  // for the hold and its arrival.
  ASSERT_TRUE(runLoopUntil([&] { return slow->starts == 1; }));
  subscription.follow(camera, false);
  ASSERT_TRUE(runLoopUntil([&] { return subscription.subscribed(); }));
  EXPECT_EQ(holds.holders(*camera), 1);

  // The slow body's start finishes only now, when another camera is already followed. Its single
  // stop shows that the late hold was returned.
  slow->gate.complete();
  ASSERT_TRUE(runLoopUntil([&] { return slow->stops == 1; }));
  EXPECT_EQ(holds.holders(*slow), 0);
  EXPECT_EQ(holds.holders(*camera), 1) << "the new camera's hold stays";
  EXPECT_TRUE(subscription.subscribed());
}

TEST_F(LiveViewSubscriptionTest, NoCameraOrNoLiveViewSubscribesToNothingAndTheEndGivesTheHoldBack) {
  {
    LiveViewSubscription subscription(frames.callback(), &holds);
    subscription.follow(std::make_shared<NoLiveViewCamera>(), false);
    subscription.follow(nullptr, false);
    // Neither a body without live view nor a null camera blocks the subscription: the same object
    // follows a real camera next.
    EXPECT_FALSE(subscription.subscribed());
    subscription.follow(camera, false);
    ASSERT_TRUE(runLoopUntil([&] { return subscription.subscribed(); }));
  }
  // Leaving the block destroyed the subscription, which drops the hold count at once; the camera
  // itself stops later, on the loop.
  EXPECT_EQ(holds.holders(*camera), 0);
  ASSERT_TRUE(runLoopUntil([&] { return !camera->liveViewRunning(); }));

  // A hold still starting when the subscription ends is given back when it arrives.
  auto slow = std::make_shared<SlowStartCamera>();
  {
    LiveViewSubscription subscription(frames.callback(), &holds);
    subscription.follow(slow, false);
    ASSERT_TRUE(runLoopUntil([&] { return slow->starts == 1; }));
  }
  // No subscription is left when this start completes, and the hold still has to be given back.
  slow->gate.complete();
  ASSERT_TRUE(runLoopUntil([&] { return slow->stops == 1; }));
  EXPECT_EQ(holds.holders(*slow), 0);
}

}  // namespace
}  // namespace orvane::camera
