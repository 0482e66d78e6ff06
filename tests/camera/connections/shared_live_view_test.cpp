#include "camera/connections/shared_live_view.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "camera/connections/scripted_camera_driver.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// A body whose live-view commands stay open until the test answers them, so
// that holders can arrive and leave while a command runs; `commands` keeps
// their order and `overlaps` counts commands sent while another still ran.
class LiveViewBody : public testing::ScriptedCameraDriver, public CameraLiveView {
 public:
  std::vector<std::string> commands;
  int overlaps = 0;
  bool answersAtOnce = true;

  CameraLiveView* liveView() override { return this; }
  QCoro::Task<> startLiveView() override { return command("start"); }
  QCoro::Task<> stopLiveView() override { return command("stop"); }

  // Answers the oldest open command: completes it, or fails it with `error`.
  void answer(const std::string& error = {}) {
    ASSERT_FALSE(open_.empty());
    const platform::Completer<void> oldest = open_.front();
    open_.pop_front();
    if (error.empty()) {
      oldest.complete();
    } else {
      oldest.completeError(std::make_exception_ptr(CameraError(CameraErrorKind::refused, error)));
    }
  }
  std::size_t openCommands() const { return open_.size(); }

 private:
  QCoro::Task<> command(std::string name) {
    commands.push_back(name);
    if (!open_.empty()) ++overlaps;
    platform::Completer<void> outcome;
    open_.push_back(outcome);
    if (answersAtOnce) answer();
    co_await outcome;
  }

  std::deque<platform::Completer<void>> open_;
};

// An acquire or release started without waiting, with its outcome kept.
struct Pending {
  bool done = false;
  std::string failure;
  std::shared_ptr<LiveViewShare> share;
};

std::shared_ptr<Pending> startAcquire(SharedLiveView& holds, const std::shared_ptr<LiveViewBody>& body) {
  auto pending = std::make_shared<Pending>();
  platform::runDetached(
      [](SharedLiveView& holds, std::shared_ptr<LiveViewBody> body, std::shared_ptr<Pending> pending) -> QCoro::Task<> {
        try {
          pending->share = co_await holds.acquire(body);
        } catch (const CameraError& error) {
          pending->failure = error.what();
        }
        pending->done = true;
      }(holds, body, pending));
  return pending;
}

std::shared_ptr<Pending> startRelease(SharedLiveView& holds, const std::shared_ptr<LiveViewBody>& body,
                                      std::shared_ptr<LiveViewShare> share) {
  auto pending = std::make_shared<Pending>();
  platform::runDetached([](SharedLiveView& holds, std::shared_ptr<LiveViewBody> body,
                           std::shared_ptr<LiveViewShare> share, std::shared_ptr<Pending> pending) -> QCoro::Task<> {
    co_await holds.release(body, share);
    pending->done = true;
  }(holds, body, std::move(share), pending));
  return pending;
}

TEST(SharedLiveView, TwoHoldersShareOneStartAndTheLastReleaseStopsAndForgetsTheShare) {
  SharedLiveView holds;
  auto body = std::make_shared<LiveViewBody>();
  const auto first = runTask(holds.acquire(body));
  const auto second = runTask(holds.acquire(body));
  EXPECT_EQ(first, second);
  EXPECT_EQ(holds.holders(*body), 2);
  EXPECT_EQ(body->commands, std::vector<std::string>{"start"});

  runTask(holds.release(body, first));
  EXPECT_EQ(body->commands, std::vector<std::string>{"start"});
  EXPECT_EQ(holds.holders(*body), 1);
  runTask(holds.release(body, second));
  EXPECT_EQ(body->commands, (std::vector<std::string>{"start", "stop"}));
  EXPECT_EQ(holds.holders(*body), 0);

  // The share is gone: the next holder starts live view on a fresh one.
  const auto third = runTask(holds.acquire(body));
  EXPECT_NE(third, first);
  EXPECT_EQ(body->commands, (std::vector<std::string>{"start", "stop", "start"}));
}

TEST(SharedLiveView, HoldersArrivingAndLeavingWhileCommandsRunKeepStartAndStopInOrder) {
  SharedLiveView holds;
  auto body = std::make_shared<LiveViewBody>();
  body->answersAtOnce = false;

  // A second holder that arrives during the start waits for it.
  const auto first = startAcquire(holds, body);
  const auto joining = startAcquire(holds, body);
  EXPECT_FALSE(first->done);
  EXPECT_FALSE(joining->done);
  body->answer();
  ASSERT_TRUE(runLoopUntil([&] { return first->done && joining->done; }));
  EXPECT_EQ(holds.holders(*body), 2);

  // Both leave and one comes back before the stop is answered: its start
  // is sent only after the stop, and the share it comes back to is kept.
  runTask(holds.release(body, first->share));
  const auto leaving = startRelease(holds, body, joining->share);
  const auto again = startAcquire(holds, body);
  EXPECT_EQ(body->openCommands(), 1u);
  body->answer();
  ASSERT_TRUE(runLoopUntil([&] { return leaving->done && body->openCommands() == 1; }));
  EXPECT_FALSE(again->done);
  body->answer();
  ASSERT_TRUE(runLoopUntil([&] { return again->done; }));

  EXPECT_EQ(again->failure, "");
  EXPECT_EQ(again->share, first->share);
  EXPECT_EQ(body->commands, (std::vector<std::string>{"start", "stop", "start"}));
  EXPECT_EQ(body->overlaps, 0);
  EXPECT_EQ(holds.holders(*body), 1);
}

TEST(SharedLiveView, AStartThatFailsReachesEveryWaitingHolderAndSendsNoStop) {
  SharedLiveView holds;
  auto body = std::make_shared<LiveViewBody>();
  body->answersAtOnce = false;
  const auto first = startAcquire(holds, body);
  const auto joining = startAcquire(holds, body);
  body->answer("live view refused");
  ASSERT_TRUE(runLoopUntil([&] { return first->done && joining->done; }));

  EXPECT_EQ(first->failure, "live view refused");
  EXPECT_EQ(joining->failure, "live view refused");
  EXPECT_EQ(holds.holders(*body), 0);
  EXPECT_EQ(body->commands, std::vector<std::string>{"start"});

  // The failure stays with those who waited for it: the next holder starts afresh.
  body->answersAtOnce = true;
  runTask(holds.acquire(body));
  EXPECT_EQ(body->commands, (std::vector<std::string>{"start", "start"}));
  EXPECT_EQ(holds.holders(*body), 1);
}

TEST(SharedLiveView, AStopThatFailsIsIgnoredAndDoesNotHoldBackTheNextStart) {
  SharedLiveView holds;
  auto body = std::make_shared<LiveViewBody>();
  body->answersAtOnce = false;
  const auto first = startAcquire(holds, body);
  body->answer();
  ASSERT_TRUE(runLoopUntil([&] { return first->done; }));

  // A holder arrives while the failing stop still runs, so it shares its queue.
  const auto leaving = startRelease(holds, body, first->share);
  const auto again = startAcquire(holds, body);
  body->answer("stop refused");
  ASSERT_TRUE(runLoopUntil([&] { return leaving->done && body->openCommands() == 1; }));
  body->answer();
  ASSERT_TRUE(runLoopUntil([&] { return again->done; }));

  EXPECT_EQ(again->failure, "");
  EXPECT_EQ(body->commands, (std::vector<std::string>{"start", "stop", "start"}));
  EXPECT_EQ(holds.holders(*body), 1);
}

TEST(SharedLiveView, ACameraWithoutLiveViewIsRefusedAsUnsupported) {
  SharedLiveView holds;
  auto body = std::make_shared<testing::ScriptedCameraDriver>();
  const std::optional<CameraError> error = orvane::testing::failureOf<CameraError>(holds.acquire(body));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::unsupported);
  EXPECT_STREQ(error->what(), "camera has no live view");
  EXPECT_EQ(holds.holders(*body), 0);
}

}  // namespace
}  // namespace orvane::camera
