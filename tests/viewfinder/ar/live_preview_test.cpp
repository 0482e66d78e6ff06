#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>

#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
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

class TestCamera : public LivePreviewCamera {
 public:
  bool liveView = true;
  int closes = 0;
  std::shared_ptr<int> releases = std::make_shared<int>(0);
  TestPreview* preview = nullptr;
  bool supportsLiveView() const override { return liveView; }
  std::unique_ptr<OpenCameraPreview> openPreview() override {
    auto opened = std::make_unique<TestPreview>(&closes, releases);
    preview = opened.get();
    return opened;
  }
};

class NotifyingService : public platform::Listenable {
 public:
  platform::ListenerHandle addListener(std::function<void()> listener) override { return list.add(std::move(listener)); }
  platform::ListenerList<> list;
};

// A 40 x 20 frame: red left half, blue right half.
QByteArray frameJpeg() {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

class LivePreviewTest : public ::testing::Test {
 protected:
  LivePreviewServices services() {
    return {&connections, &activeCamera, &sharpCap, &rotation, &mirror};
  }
  NotifyingService connections, sharpCap;
  platform::ValueNotifier<std::shared_ptr<LivePreviewCamera>> activeCamera;
  platform::ValueNotifier<int> rotation{0};
  platform::ValueNotifier<LiveViewMirror> mirror{LiveViewMirror::none};
};

TEST_F(LivePreviewTest, StartsOnlyWithALiveViewCameraAndKeepsTheNewestFrame) {
  int refreshes = 0;
  LivePreviewController controller(services(), [&] { ++refreshes; });
  EXPECT_FALSE(controller.start()) << "no camera";
  auto camera = std::make_shared<TestCamera>();
  camera->liveView = false;
  activeCamera.setValue(camera);
  EXPECT_FALSE(controller.start()) << "no live view";
  camera->liveView = true;
  ASSERT_TRUE(controller.start());
  EXPECT_TRUE(controller.running());
  EXPECT_TRUE(controller.listening());
  int notified = 0;
  platform::ListenerHandle listening = controller.addListener([&] { ++notified; });
  camera->preview->send(frameJpeg());
  ASSERT_TRUE(controller.image().has_value());
  EXPECT_EQ(controller.image()->size(), QSize(40, 20));
  EXPECT_EQ(notified, 1);
  camera->preview->send(QByteArray("not a jpeg"));
  EXPECT_EQ(controller.droppedFrames(), 1);
  EXPECT_TRUE(controller.image().has_value()) << "an undecodable frame keeps the last one";
  rotation.setValue(1);
  EXPECT_EQ(notified, 2) << "the settings repaint the view";
  EXPECT_EQ(refreshes, 0);
}

TEST_F(LivePreviewTest, ACameraThatGoesStopsThePreviewOnceAndTheViewShowsTheRing) {
  int refreshes = 0;
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), [&] { ++refreshes; });
  ASSERT_TRUE(controller.start());
  LivePreviewView view(controller);
  view.resize(200, 120);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_TRUE(view.progressRing()->isVisible()) << "no frame yet";
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/live_preview_empty.png"));
  camera->preview->send(frameJpeg());
  EXPECT_FALSE(view.progressRing()->isVisible());
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/live_preview_frame.png"));

  // Losing live-view support on a service change stops without an error.
  camera->liveView = false;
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
  activeCamera.setValue(nullptr);
  EXPECT_EQ(refreshes, 1) << "no longer registered";
}

TEST_F(LivePreviewTest, TheStreamsEndOrErrorStopsThePreviewFromInsideItsCallback) {
  int refreshes = 0;
  auto camera = std::make_shared<TestCamera>();
  activeCamera.setValue(camera);
  LivePreviewController controller(services(), [&] { ++refreshes; });
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "error" : "end");
    ASSERT_TRUE(controller.start());
    if (failing) {
      camera->preview->fail("stream broke");
    } else {
      camera->preview->end();
    }
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(controller.listening());
    platform::drainMicrotasks();
    EXPECT_EQ(*camera->releases, failing ? 2 : 1) << "the closed preview is released after its callback";
  }
  EXPECT_EQ(camera->closes, 2);
  EXPECT_EQ(refreshes, 2) << "the owner is asked to show live view off each time";
}

TEST_F(LivePreviewTest, RotationModuloFourAndTheMirrors) {
  const QSizeF box(100, 100), image(40, 20);
  // Where the image's top-left corner lands, by setting.
  struct Case {
    int turns;
    LiveViewMirror mirror;
    QPointF topLeft;
  };
  // Fitted: 100 x 50 centred, corners at (0, 25) and (100, 75).
  const Case cases[] = {
      {0, LiveViewMirror::none, {0, 25}},        {1, LiveViewMirror::none, {75, 0}},
      {5, LiveViewMirror::none, {75, 0}},        {2, LiveViewMirror::none, {100, 75}},
      {0, LiveViewMirror::horizontal, {100, 25}}, {0, LiveViewMirror::vertical, {0, 75}},
      {2, LiveViewMirror::both, {0, 25}},        {-1, LiveViewMirror::none, {25, 100}},
  };
  for (const Case& c : cases) {
    const QPointF at = livePreviewTransform(box, image, c.turns, c.mirror).map(QPointF(0, 0));
    EXPECT_NEAR(at.x(), c.topLeft.x(), 1e-9) << c.turns << " " << static_cast<int>(c.mirror);
    EXPECT_NEAR(at.y(), c.topLeft.y(), 1e-9) << c.turns << " " << static_cast<int>(c.mirror);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
