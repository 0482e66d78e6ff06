/*
 * Checks how frames are requested, coalesced and run. A frame comes either through the event loop
 * after a request or at once through pumpFrame, and runs one-shot frame callbacks, then persistent
 * listeners, then post-frame callbacks. Tests that care about order pump by hand; those about
 * requests wait on the loop. The scheduler and its frame count carry over from test to test, so
 * counts are compared with the value taken in SetUp.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using testing::runLoopFor;
using testing::runLoopUntil;

// The scheduler is one per process: each test starts from a frame that
// flushed whatever an earlier test left.
class FrameSchedulerTest : public ::testing::Test {
 protected:
  // One pump is not enough: a leftover callback may register another, which waits for the next
  // frame. The count is read last so that neither pump is included in it.
  void SetUp() override {
    frames.pumpFrame();
    frames.pumpFrame();
    startCount = frames.frameCount();
  }
  FrameScheduler& frames = FrameScheduler::instance();
  std::uint64_t startCount = 0;
  std::vector<std::string> order;
};

TEST_F(FrameSchedulerTest, RequestsCoalesceIntoOneFrame) {
  EXPECT_FALSE(frames.hasScheduledFrame());
  frames.scheduleFrame();
  frames.scheduleFrame();
  frames.scheduleFrameCallback([] {});
  EXPECT_TRUE(frames.hasScheduledFrame());
  ASSERT_TRUE(runLoopUntil([&] { return frames.frameCount() > startCount; }));
  EXPECT_FALSE(frames.hasScheduledFrame());
  // Three more intervals give a second frame time to appear if the requests had not been merged.
  runLoopFor(3 * FrameScheduler::kFrameInterval);
  EXPECT_EQ(frames.frameCount(), startCount + 1);
}

TEST_F(FrameSchedulerTest, ARequestedFrameArrivesThroughTheLoop) {
  bool drawn = false;
  frames.scheduleFrameCallback([&] { drawn = true; });
  ASSERT_TRUE(runLoopUntil([&] { return drawn; }));
  EXPECT_EQ(frames.frameCount(), startCount + 1);
}

TEST_F(FrameSchedulerTest, AFrameRunsCallbacksThenListenersThenPostFrameCallbacks) {
  // Registration is deliberately mixed: the phase decides first, and the order of registration
  // counts only within a phase.
  frames.addPostFrameCallback([&] { order.push_back("post 1"); });
  frames.scheduleFrameCallback([&] { order.push_back("frame 1"); });
  auto listener = frames.addPersistentFrameCallback([&] { order.push_back("listener"); });
  frames.addPostFrameCallback([&] { order.push_back("post 2"); });
  frames.scheduleFrameCallback([&] { order.push_back("frame 2"); });
  frames.pumpFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"frame 1", "frame 2", "listener", "post 1", "post 2"}));
  EXPECT_FALSE(frames.hasScheduledFrame());
  EXPECT_EQ(frames.frameCount(), startCount + 1);

  order.clear();
  // No request is pending here; pumpFrame runs a frame regardless, and the listener stays until it
  // is removed.
  frames.pumpFrame();
  EXPECT_EQ(order, std::vector<std::string>{"listener"}) << "one-shot callbacks ran once";
  listener.remove();
  order.clear();
  frames.pumpFrame();
  EXPECT_TRUE(order.empty());
}

TEST_F(FrameSchedulerTest, CallbacksRegisteredDuringAFrameWaitForTheNext) {
  frames.scheduleFrameCallback([&] {
    order.push_back("frame");
    frames.scheduleFrameCallback([&] { order.push_back("frame from frame"); });
    frames.addPostFrameCallback([&] { order.push_back("post from frame"); });
  });
  frames.addPostFrameCallback([&] {
    order.push_back("post");
    frames.addPostFrameCallback([&] { order.push_back("post from post"); });
  });
  frames.pumpFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "post"}));
  EXPECT_TRUE(frames.hasScheduledFrame()) << "a callback for the next frame requests it";
  order.clear();
  // "post from frame" was registered during the frame phase and "post from post" later in the same
  // frame, hence their order now.
  frames.pumpFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"frame from frame", "post from frame", "post from post"}));
}

TEST_F(FrameSchedulerTest, CancelledCallbacksDoNotRun) {
  const int dropped = frames.scheduleFrameCallback([&] { order.push_back("dropped"); });
  // The canceller must be registered before its target to run first, so it reads the id by
  // reference, once the line below has filled it in.
  int cancelledByEarlier = 0;
  frames.scheduleFrameCallback([&] {
    order.push_back("canceller");
    frames.cancelFrameCallback(cancelledByEarlier);
  });
  cancelledByEarlier = frames.scheduleFrameCallback([&] { order.push_back("cancelled in frame"); });
  frames.scheduleFrameCallback([&] { order.push_back("kept"); });
  frames.cancelFrameCallback(dropped);
  // Cancelling twice, or with an id that was not handed out here, has no effect on the others.
  frames.cancelFrameCallback(dropped);
  frames.cancelFrameCallback(12345);
  frames.pumpFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"canceller", "kept"}));
}

TEST_F(FrameSchedulerTest, PostFrameCallbacksWaitForAFrameWithoutRequestingOne) {
  frames.addPostFrameCallback([&] { order.push_back("post"); });
  EXPECT_FALSE(frames.hasScheduledFrame());
  // Several intervals pass without a frame, which shows that the callback only rides along with
  // one that something else requests.
  runLoopFor(3 * FrameScheduler::kFrameInterval);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(frames.frameCount(), startCount);
  frames.scheduleFrame();
  ASSERT_TRUE(runLoopUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order, std::vector<std::string>{"post"});
}

TEST_F(FrameSchedulerTest, AThrowingCallbackIsReportedAndTheOthersRun) {
  testing::UncaughtErrorCapture uncaught;
  frames.scheduleFrameCallback([] { throw std::runtime_error("frame callback failed"); });
  frames.scheduleFrameCallback([&] { order.push_back("frame"); });
  auto listener = frames.addPersistentFrameCallback([] { throw std::runtime_error("listener failed"); });
  auto second = frames.addPersistentFrameCallback([&] { order.push_back("listener"); });
  // A frame cannot be pumped from inside a frame. The refusal is an exception, so it is reported
  // like the other two failures and "post" still runs after it.
  frames.addPostFrameCallback([&] { frames.pumpFrame(); });
  frames.addPostFrameCallback([&] { order.push_back("post"); });
  frames.pumpFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "listener", "post"}));
  EXPECT_EQ(uncaught.messages(),
            (std::vector<std::string>{"frame callback failed", "listener failed",
                                      "FrameScheduler::pumpFrame called inside a frame"}));
}

}  // namespace
}  // namespace orvane::platform
