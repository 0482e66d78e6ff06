/*
 * Tests the live preview controller and its view with a fake camera whose frames, end and errors
 * the test sends by hand. The controller opens a preview from the active camera, decodes one frame
 * at a time and keeps the last good image; the view shows that image, or a progress ring while
 * there is none. Service changes, the stream itself, stop() and dispose() can each end a run, also
 * while the preview is still opening. The tests count closes, releases, notifications and refresh
 * requests to show that each ending is handled once.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>

#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/ar/live_preview_controller.h"
#include "viewfinder/ar/ui/live_preview_view.h"

namespace orvane::viewfinder {
namespace {

// A preview whose frames the test sends.
class TestPreview : public OpenCameraPreview {
 public:
  // `releases` is shared: a closed preview may go after its camera.
  TestPreview(int* closes, std::shared_ptr<int> releases) : closes_(closes), releases_(std::move(releases)) {}
  ~TestPreview() override { ++*releases_; }
  // Keeps the three callbacks for the test to fire. Letting the handle go clears only the frame
  // callback, and it does so through `this`, so the handle has to be released while the preview
  // still exists.
  platform::ListenerHandle listen(std::function<void(const QByteArray&)> onFrame, std::function<void()> onEnd,
                                  std::function<void(const std::string&)> onError) override {
    onFrame_ = std::move(onFrame);
    onEnd_ = std::move(onEnd);
    onError_ = std::move(onError);
    return platform::ListenerHandle([this] { onFrame_ = {}; });
  }
  void close() override { ++*closes_; }
  void send(const QByteArray& jpeg) {
    if (onFrame_) onFrame_(jpeg);
  }
  // Writes a member after the callback returns, so the controller may close the preview from
  // inside the callback but must not destroy it until later.
  void end() {
    if (onEnd_) onEnd_();
    ++ends_;  // a stream goes on after telling its listener
  }
  void fail(const std::string& error) {
    if (onError_) onError_(error);
    ++ends_;
  }

 private:
  int* closes_;
  std::shared_ptr<int> releases_;
  int ends_ = 0;
  std::function<void(const QByteArray&)> onFrame_;
  std::function<void()> onEnd_;
  std::function<void(const std::string&)> onError_;
};

// A source that opens its preview at once, or when the test lets `opening`
// go, or fails or gives none as set.
class TestCamera : public LivePreviewCamera {
 public:
  bool liveView = true;
  bool holdOpening = false;
  std::optional<std::string> openFailure;
  bool givesNone = false;
  int closes = 0;
  std::shared_ptr<int> releases = std::make_shared<int>(0);
  // Points at the latest opened preview, which the controller owns. It dangles once that preview
  // is released, until the next opening sets it again.
  TestPreview* preview = nullptr;
  platform::Completer<void> opening;
  std::string displayName() const override { return "Test camera"; }
  bool supportsLiveView() const override { return liveView; }
  // The hold comes first, so a test can act while the opening is suspended; only then is the
  // outcome chosen, with a failure taking precedence over giving none.
  QCoro::Task<std::unique_ptr<OpenCameraPreview>> openPreview() override {
    if (holdOpening) co_await opening;
    if (openFailure) throw std::runtime_error(*openFailure);
    if (givesNone) co_return std::unique_ptr<OpenCameraPreview>();
    auto opened = std::make_unique<TestPreview>(&closes, releases);
    preview = opened.get();
    co_return std::unique_ptr<OpenCameraPreview>(std::move(opened));
  }
};

// Does nothing but keep listeners. The list is public so that a test can announce a service change
// itself.
class NotifyingService : public platform::Listenable {
 public:
  platform::ListenerHandle addListener(std::function<void()> listener) override { return list.add(std::move(listener)); }
  platform::ListenerList<> list;
};

// A `width` x 20 frame: red left half, blue right half.
QByteArray frameJpeg(int width = 40) {
  QImage image(width, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The painter is a temporary that ends with this statement, so it has finished with the image
  // before the image is saved.
  QPainter(&image).fillRect(0, 0, width / 2, 20, Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

class LivePreviewTest : public ::testing::Test {
 protected:
  // Hands out pointers to the fixture's own members, so a controller must not outlive the fixture.
  // The tests keep theirs as locals.
  LivePreviewServices services() {
    return {&connections, &activeCamera, &sharpCap, &rotation, &mirror};
  }
  NotifyingService connections, sharpCap;
  platform::ValueNotifier<std::shared_ptr<LivePreviewCamera>> activeCamera;
  platform::ValueNotifier<int> rotation{0};
  platform::ValueNotifier<camera::PreviewMirrorMode> mirror{camera::PreviewMirrorMode::none};
};

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Sends a frame and waits until its decode is over.
void sendDecoded(LivePreviewController& controller, TestPreview& preview, const QByteArray& jpeg) {
  preview.send(jpeg);
  // Decoding ends only while the loop runs. A failed ASSERT leaves this helper alone; the calling
  // test goes on.
  ASSERT_TRUE(runLoopUntil([&] { return !controller.decoding(); }));
}

TEST_F(LivePreviewTest, StartsOnlyWithALiveViewCameraAndKeepsTheNewestFrame) {
  int refreshes = 0;
  LivePreviewController controller(services(), [&] { ++refreshes; });
  EXPECT_FALSE(runTask(controller.start())) << "no camera";
  auto camera = std::make_shared<TestCamera>();
  camera->liveView = false;
  activeCamera.setValue(camera);
  EXPECT_FALSE(runTask(controller.start())) << "no live view";
  // The flag is changed without telling anyone: start() asks the camera afresh on each call.
  camera->liveView = true;
  ASSERT_TRUE(runTask(controller.start()));
  EXPECT_TRUE(controller.running());
  EXPECT_TRUE(controller.listening());
  int notified = 0;
  // Registered after the start, so the start's own notification is not counted. The handle is kept
  // in a variable because the listener lasts only as long as it does.
  platform::ListenerHandle listening = controller.addListener([&] { ++notified; });
  orvane::testing::LogCapture log;
  sendDecoded(controller, *camera->preview, frameJpeg());
  ASSERT_TRUE(controller.image().has_value());
  EXPECT_EQ(controller.image()->size(), QSize(40, 20));
  EXPECT_EQ(notified, 1);
  sendDecoded(controller, *camera->preview, QByteArray("not a jpeg"));
  // A frame that cannot be decoded counts as dropped, just like one that arrives during a decode.
  EXPECT_EQ(controller.droppedFrames(), 1);
  EXPECT_TRUE(log.contains("ridizu[live]: frame decode failed: "));
  EXPECT_TRUE(controller.image().has_value()) << "an undecodable frame keeps the last one";
  rotation.setValue(1);
  // One notification for the good frame and one for the rotation make two, so the undecodable
  // frame told nobody.
  EXPECT_EQ(notified, 2) << "the settings repaint the view";
  EXPECT_EQ(refreshes, 0);
}

TEST_F(LivePreviewTest, ACameraThatGoesStopsThePreviewOnceAndTheViewShowsTheRing) {
  int refreshes = 0;
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), [&] { ++refreshes; });
  ASSERT_TRUE(runTask(controller.start()));
  // Declared after the controller it refers to, so it is destroyed first.
  LivePreviewView view(controller);
  view.resize(200, 120);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_TRUE(view.progressRing()->isVisible()) << "no frame yet";
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/live_preview_empty.png"));
  sendDecoded(controller, *camera->preview, frameJpeg());
  EXPECT_FALSE(view.progressRing()->isVisible());
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/live_preview_frame.png"));

  // Losing live-view support on a service change stops without an error.
  camera->liveView = false;
  // Changing the flag stops nothing by itself; this notification makes the controller look at the
  // camera again.
  connections.list.notify();
  EXPECT_FALSE(controller.running());
  EXPECT_FALSE(controller.listening());
  EXPECT_FALSE(controller.image().has_value());
  EXPECT_EQ(camera->closes, 1);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(view.progressRing()->isVisible());
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/live_preview_stopped.png"));
  controller.stop();
  EXPECT_EQ(camera->closes, 1) << "stopping twice closes nothing twice";
  // A stopped controller no longer listens to the active camera. If it still did, losing the
  // camera could ask for a second refresh.
  activeCamera.setValue(nullptr);
  EXPECT_EQ(refreshes, 1) << "no longer registered";
}

TEST_F(LivePreviewTest, AViewThatFitsOrientationTurnsAFrameOfTheOtherOrientationAQuarter) {
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), {});
  ASSERT_TRUE(runTask(controller.start()));
  LivePreviewView view(controller);
  view.setFitsViewOrientation(true);
  view.resize(120, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // A 40 x 20 frame in a portrait view: turned; a 20 x 40 one: upright.
  sendDecoded(controller, *camera->preview, frameJpeg(40));
  EXPECT_EQ(view.fitTurn(), 1);
  // This frame is 10 wide and 20 high, portrait like the 120 x 200 view, so it needs no turn.
  sendDecoded(controller, *camera->preview, frameJpeg(10));
  EXPECT_EQ(view.fitTurn(), 0);
  // The view turned landscape: the portrait frame is turned now.
  view.resize(200, 120);
  // No new frame has come: the turn follows the view's present size, not the size it had when the
  // frame arrived.
  EXPECT_EQ(view.fitTurn(), 1);
  view.setFitsViewOrientation(false);
  EXPECT_EQ(view.fitTurn(), 0);
  controller.stop();
}

TEST_F(LivePreviewTest, TheStreamsEndOrErrorStopsThePreviewFromInsideItsCallback) {
  int refreshes = 0;
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), [&] { ++refreshes; });
  orvane::testing::LogCapture log;
  // Both rounds use the same controller and camera, which also shows that a run ended by its
  // stream can be started again. The counters are not reset, so they add up over the two rounds.
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "error" : "end");
    ASSERT_TRUE(runTask(controller.start()));
    if (failing) {
      camera->preview->fail("stream broke");
    } else {
      camera->preview->end();
    }
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(controller.listening());
    // The controller cannot delete the preview while the preview's own callback is on the stack,
    // so the release is left to the microtask queue and happens here.
    platform::drainMicrotasks();
    EXPECT_EQ(*camera->releases, failing ? 2 : 1) << "the closed preview is released after its callback";
  }
  EXPECT_EQ(camera->closes, 2);
  EXPECT_EQ(refreshes, 2) << "the owner is asked to show live view off each time";
  // Only the error is logged; an ordinary end of the stream leaves no line.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"ridizu[live]: live view error: stream broke"});
}

TEST_F(LivePreviewTest, FramesArrivingDuringADecodeAreDroppedAndTheLastDecodedOneIsShown) {
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), [] {});
  ASSERT_TRUE(runTask(controller.start()));
  // The first frame's decode is still running when the next two come.
  camera->preview->send(frameJpeg(40));
  // The loop has not run since the send, so the first decode is still open. Without this the two
  // sends below might not be dropped at all.
  ASSERT_TRUE(controller.decoding());
  camera->preview->send(frameJpeg(60));
  camera->preview->send(frameJpeg(80));
  // The frames of 60 and 80 are both discarded, not queued, so a slow decode never builds up a
  // backlog. The width of 40 below confirms which frame was kept.
  EXPECT_EQ(controller.droppedFrames(), 2);
  ASSERT_TRUE(runLoopUntil([&] { return !controller.decoding(); }));
  ASSERT_TRUE(controller.image().has_value());
  EXPECT_EQ(controller.image()->width(), 40);
  sendDecoded(controller, *camera->preview, frameJpeg(100));
  EXPECT_EQ(controller.image()->width(), 100);
  EXPECT_EQ(controller.droppedFrames(), 2);

  // A decode that a stop overtakes leaves no image behind, and the next run
  // decodes its own frames.
  camera->preview->send(frameJpeg(60));
  // The image of width 100 is cleared at once, while the decode of the 60 wide frame is still
  // under way. Its late result belongs to the ended run and must not bring an image back.
  controller.stop();
  ASSERT_TRUE(runLoopUntil([&] { return !controller.decoding(); }));
  EXPECT_FALSE(controller.image().has_value());
  ASSERT_TRUE(runTask(controller.start()));
  sendDecoded(controller, *camera->preview, frameJpeg(80));
  ASSERT_TRUE(controller.image().has_value());
  // The width tells the runs apart: 60 here would mean that the overtaken decode had leaked into
  // the new run.
  EXPECT_EQ(controller.image()->width(), 80);
}

TEST_F(LivePreviewTest, APreviewThatDoesNotOpenIsLoggedAndLeavesNothingRunning) {
  struct Case {
    std::optional<std::string> failure;
    bool none;
    std::string line;
  };
  const Case cases[] = {
      {"link lost", false, "ridizu[live]: Test camera could not open preview: link lost"},
      {std::nullopt, true, "ridizu[live]: Test camera gave no preview"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto camera = std::make_shared<TestCamera>();
    camera->openFailure = c.failure;
    camera->givesNone = c.none;
    activeCamera.setValue(camera);
    // A new controller and a new log capture for each case keep its notifications and lines
    // separate from the other's.
    LivePreviewController controller(services(), [] {});
    int notified = 0;
    platform::ListenerHandle listening = controller.addListener([&] { ++notified; });
    orvane::testing::LogCapture log;
    EXPECT_FALSE(runTask(controller.start()));
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(controller.listening());
    // The controller counts as running before the preview has opened, so even a failed opening
    // gives two notifications.
    EXPECT_EQ(notified, 2) << "started, then stopped";
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(LivePreviewTest, APreviewThatOpensAfterTheControllerStoppedOrWentIsClosed) {
  auto camera = std::make_shared<TestCamera>();
  camera->holdOpening = true;
  activeCamera.setValue(camera);
  {
    LivePreviewController controller(services(), [] {});
    std::optional<bool> started;
    // The coroutine takes its references as parameters, not captures. The lambda is a temporary
    // that is gone after this statement, while the suspended coroutine lives on and would then
    // read captures from a destroyed object.
    platform::runDetached([](LivePreviewController& controller, std::optional<bool>& started) -> QCoro::Task<> {
      started = co_await controller.start();
    }(controller, started));
    EXPECT_TRUE(controller.running()) << "running while the preview opens";
    // Stops while the opening is still held, so there is no preview to close yet. The start itself
    // has to notice the stop once the preview arrives, close it and return false.
    controller.stop();
    camera->opening.complete();
    ASSERT_TRUE(runLoopUntil([&] { return started.has_value(); }));
    EXPECT_FALSE(*started);
    EXPECT_EQ(camera->closes, 1);
  }
  // A completed completer would let the next opening pass at once, so a fresh one is needed to
  // hold it again.
  camera->opening = {};
  auto controller = std::make_unique<LivePreviewController>(services(), [] {});
  platform::runDetached(controller->start());
  // Destroys the controller while its start() is suspended. When that coroutine resumes it must
  // close the preview without touching the controller.
  controller.reset();
  camera->opening.complete();
  // Read straight after complete() with no loop run in between, so the close has to happen as the
  // opening resumes. It is the second one, after the stopped run's.
  EXPECT_EQ(camera->closes, 2) << "the controller went while the preview opened";
}

TEST_F(LivePreviewTest, SwitchingToASourceWithoutPreviewStopsAndTurnsThePreviewOff) {
  int refreshes = 0;
  auto previewing = std::make_shared<TestCamera>();
  activeCamera.setValue(previewing);
  LivePreviewController controller(services(), [&] { ++refreshes; });
  ASSERT_TRUE(runTask(controller.start()));
  auto still = std::make_shared<TestCamera>();
  still->liveView = false;
  // Replacing the active camera is enough to make the controller check it; no service notification
  // is sent here. The old camera's preview is the one closed.
  activeCamera.setValue(still);
  EXPECT_FALSE(controller.running());
  EXPECT_EQ(previewing->closes, 1);
  EXPECT_EQ(refreshes, 1);

  // Disposing stops a running preview and then tells nobody any more.
  activeCamera.setValue(previewing);
  ASSERT_TRUE(runTask(controller.start()));
  int notified = 0;
  platform::ListenerHandle listening = controller.addListener([&] { ++notified; });
  controller.dispose();
  EXPECT_FALSE(controller.running());
  // The one notification comes from the stop inside dispose(), so the listeners are let go only
  // after they have heard of it.
  EXPECT_EQ(notified, 1);
  // A start after disposal still succeeds; only the notifications are gone, so the count below
  // stays at 1.
  ASSERT_TRUE(runTask(controller.start()));
  EXPECT_EQ(notified, 1) << "a disposed controller tells nobody";
}

}  // namespace
}  // namespace orvane::viewfinder
