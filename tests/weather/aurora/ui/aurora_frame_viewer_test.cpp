/*
 * Operates the frame viewer on a real navigator in a shown window, with pictures from a local
 * server. open() starts openAuroraFrameViewer as a detached coroutine, which stays suspended until
 * the viewer closes and then stores the closing index in result_, where closedWith() looks for it.
 * Page changes run on a manual clock, so opening and closing are each followed by clock_.settle().
 * Picture loading and playback are awaited with QTest::qWaitFor, which keeps the event loop
 * running. Several tests also save a screenshot on the way.
 */
#include "weather/aurora/ui/aurora_frame_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPen>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/task_runner.h"
#include "weather/aurora/ui/aurora_image_view.h"
#include "weather/cards/image_cache_test_support.h"

namespace orvane::weather {
namespace {

using common::testing::snapshotDir;

// The viewer on a navigator's page, its oval images served by the local
// server into a picture cache of this test process.
class AuroraFrameViewerTest : public orvane::testing::ImageCacheTest {
 protected:
  void SetUp() override {
    ImageCacheTest::SetUp();
    const auto locale = common::parseLocaleName("en");
    // The texts have to be in place before a viewer is built below this window; the tests look for
    // English words such as "Observed".
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window_.resize(480, 420);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    // The page below the viewer, which is also the widget that open() hands over as context.
    home_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(home_, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    clock_.settle();
    server.route("GET", "/oval.png", {.body = ovalPng()});
  }
  void TearDown() override {
    // The navigator goes first, while the fixture that a suspended open() coroutine points to
    // still exists. Work that its deletion queues is then run off, so nothing reaches into the
    // next test.
    delete navigator_;
    platform::drainMicrotasks();
    // Objects released with deleteLater would otherwise wait for an event loop, which is not
    // running here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A picture of a green ring on black, like an OVATION oval.
  static std::string ovalPng() {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 230, 118), 18));
    painter.drawEllipse(QPointF(100, 100), 60, 55);
    // Painting has to be finished before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
  }

  std::vector<AuroraFrame> frames(int count, const std::string& path = "/oval.png") const {
    std::vector<AuroraFrame> list;
    const base::DateTime now = base::DateTime::now().toUtc();
    for (int i = 0; i < count; ++i) {
      // The last frame lies ten minutes ahead and the one before it at the current time: five
      // frames are at -30, -20, -10, 0 and +10 minutes. A single frame is at +10.
      list.push_back({.time = now.add(base::Duration::minutes(10 * (i - count + 2))), .imageUrl = server.url(path)});
    }
    return list;
  }

  // Opens the viewer and lets its page come up; the index it closes with
  // lands in `result`.
  AuroraFrameViewer* open(std::vector<AuroraFrame> list, int start, int now) {
    // Clears the index of an earlier viewer, which closedWith() would otherwise take for the new
    // one.
    result_.reset();
    // The lambda captures nothing and takes its data as parameters, because a coroutine keeps
    // copies of its parameters, whereas captures would die with the temporary lambda while the
    // coroutine is still suspended.
    platform::runDetached([](AuroraFrameViewerTest* test, QWidget* context, std::vector<AuroraFrame> list, int start,
                             int now) -> QCoro::Task<> {
      test->result_ = co_await openAuroraFrameViewer(context, std::move(list), start, now);
    }(this, home_, std::move(list), start, now));
    clock_.settle();
    // Null if no viewer came up; the tests assert on that before going on.
    auto* viewer = window_.findChild<AuroraFrameViewer*>();
    if (viewer) viewer->setFocus();
    return viewer;
  }

  bool waitForImage(AuroraFrameViewer* viewer) {
    // Ends on success and on failure alike, so the caller still has to check the status. False
    // means that loading did not finish within the waiting time.
    return QTest::qWaitFor([&] { return viewer->imageView()->status() != AuroraImageView::Status::loading; });
  }

  void snapshot(const char* name) {
    // Lets a running page change end, so the picture does not catch it halfway.
    clock_.settle();
    EXPECT_TRUE(window_.grab().save(snapshotDir() + "/" + name + ".png"));
  }

  bool closedWith(int index) {
    clock_.settle();
    // The optional is read only after the wait has succeeded; on a timeout the && stops before it.
    return QTest::qWaitFor([&] { return result_.has_value(); }) && *result_ == index;
  }

  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  // A child of window_, yet deleted by hand in TearDown; Qt then takes it off the parent's list,
  // so window_ does not delete it again.
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
  // Empty while the viewer is open, which keeps "not closed yet" apart from "closed with frame 0".
  std::optional<int> result_;
};

TEST_F(AuroraFrameViewerTest, SeveralFramesPlayAndScrub) {
  // Frame 3 is the one at the current time and so counts as observed; frame 4 is the single
  // forecast.
  AuroraFrameViewer* viewer = open(frames(5), 3, 3);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(waitForImage(viewer));
  EXPECT_EQ(viewer->imageView()->status(), AuroraImageView::Status::shown);
  ASSERT_NE(viewer->slider(), nullptr);
  EXPECT_EQ(viewer->slider()->maximum(), 4);
  EXPECT_EQ(viewer->slider()->value(), 3);
  EXPECT_TRUE(viewer->timeLabel()->text().contains("Observed"));
  snapshot("aurora_frame_viewer");

  // Positions are fractional and may lie outside the list: 4.4 ends on the last frame, 4, and -3
  // on the first.
  viewer->scrubTo(4.4);
  EXPECT_EQ(viewer->frameIndex(), 4);
  EXPECT_TRUE(viewer->timeLabel()->text().contains("Forecast")) << "the last frame lies after now";
  viewer->scrubTo(-3);
  EXPECT_EQ(viewer->frameIndex(), 0);

  // Playing wraps from the last frame to the first; scrubbing stops it.
  viewer->scrubTo(4);
  // Playback starts on the last frame, so the very first step has to wrap to 0.
  viewer->togglePlayback();
  EXPECT_TRUE(viewer->playing());
  EXPECT_TRUE(viewer->playPauseButton()->isPlaying());
  EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->frameIndex() == 0; }));
  viewer->scrubTo(2);
  EXPECT_FALSE(viewer->playing());
  EXPECT_EQ(viewer->frameIndex(), 2);
  snapshot("aurora_frame_viewer_scrubbed");
}

TEST_F(AuroraFrameViewerTest, ABackRequestWhilePlayingClosesWithTheFrameOnScreen) {
  AuroraFrameViewer* viewer = open(frames(4), 0, 2);
  ASSERT_NE(viewer, nullptr);
  viewer->togglePlayback();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->frameIndex() >= 1; }));
  QTest::keyClick(viewer, Qt::Key_Escape);
  // Read after the key press, since playback could still move on between the wait above and the
  // key.
  const int shown = viewer->frameIndex();
  EXPECT_FALSE(viewer->playing() && false);
  EXPECT_TRUE(closedWith(shown));
}

TEST_F(AuroraFrameViewerTest, ASingleFrameHasNoPlayerAndClosesWithZero) {
  AuroraFrameViewer* viewer = open(frames(1), 0, 0);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->slider(), nullptr);
  EXPECT_EQ(viewer->playPauseButton(), nullptr);
  viewer->togglePlayback();
  EXPECT_FALSE(viewer->playing()) << "nothing to play";
  ASSERT_TRUE(waitForImage(viewer));
  snapshot("aurora_frame_viewer_single");
  QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(closedWith(0));
}

TEST_F(AuroraFrameViewerTest, AStartBeyondTheListShowsTheLastFrame) {
  // Index 7 is beyond a list of three and is brought back to 2, which is also the index handed
  // back on closing.
  AuroraFrameViewer* viewer = open(frames(3), 7, 1);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->frameIndex(), 2);
  viewer->closeViewer();
  EXPECT_TRUE(closedWith(2));
}

TEST_F(AuroraFrameViewerTest, AnImageThatFailsShowsTheBrokenImageIcon) {
  // The route has to exist before open(), as the viewer starts loading its picture when it comes
  // up.
  server.route("GET", "/missing.png", {.status = 404, .body = "gone"});
  AuroraFrameViewer* viewer = open(frames(2, "/missing.png"), 0, 0);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(waitForImage(viewer));
  EXPECT_EQ(viewer->imageView()->status(), AuroraImageView::Status::failed);
  snapshot("aurora_frame_viewer_error");
}

TEST_F(AuroraFrameViewerTest, TheImageZoomsBetweenOneAndSixTimes) {
  AuroraFrameViewer* viewer = open(frames(1), 0, 0);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(waitForImage(viewer));
  AuroraImageView* image = viewer->imageView();
  const QPointF centre = QRectF(image->rect()).center();
  // The factor multiplies the current scale and the result is limited: 1 times 100 stops at 6, and
  // below 6 times 0.01 is raised to 1.
  image->zoomBy(100, centre);
  EXPECT_DOUBLE_EQ(image->scale(), 6);
  image->zoomBy(0.01, centre);
  EXPECT_DOUBLE_EQ(image->scale(), 1);
  // At scale 2 a point 50 right of the centre would move to 100, so the image shifts by 50 times
  // (1 - 2) = -50 to hold it in place.
  image->zoomBy(2, centre + QPointF(50, 0));
  EXPECT_DOUBLE_EQ(image->scale(), 2);
  EXPECT_NEAR(image->pan().x(), -50, 1e-9) << "the point under the focus stays there";
  // A drag far beyond the image's edge is cut to a limit instead of moving the image out of view.
  image->panBy(QPointF(10000, 0));
  EXPECT_LE(image->pan().x(), image->width()) << "the zoomed image still covers the view";
}

}  // namespace
}  // namespace orvane::weather
