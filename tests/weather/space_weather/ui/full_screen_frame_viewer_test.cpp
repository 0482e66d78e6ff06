/*
 * Opens the full-screen viewers as pages over a home page and checks the frame they start on,
 * their playback and scrubbing, and the index they hand back on closing. One viewer loads its
 * frames by URL from the local server, one decodes frames held in memory, and one shows a single
 * image. Each open call is a coroutine that ends when its page closes, so the tests start it
 * detached and learn of the end through a flag. Page transitions need the manual clock to be
 * settled after an open or a close, while image loading and playback ticks are awaited by running
 * the event loop.
 */
#include "weather/space_weather/ui/full_screen_frame_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QRadialGradient>
#include <QDir>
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
#include "support/async_test_helpers.h"
#include "weather/aurora/ui/aurora_image_view.h"
#include "weather/cards/image_cache_test_support.h"
#include "weather/space_weather/ui/full_screen_frame_player.h"
#include "weather/space_weather/ui/full_screen_image_view.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopUntil;

// A coronagraph-like frame: a bright ring round an occulting disc.
std::string framePng() {
  QImage image(300, 300, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(QPointF(150, 150), 140);
  // The glow starts at 0.3 * 140 = 42 pixels from the centre. The dark disc of radius 45 drawn
  // later covers the flat area inside that, which leaves a ring.
  glow.setColorAt(0.3, QColor(255, 190, 90));
  glow.setColorAt(1.0, Qt::black);
  painter.setBrush(glow);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(150, 150), 140, 140);
  painter.setBrush(QColor(20, 20, 20));
  painter.drawEllipse(QPointF(150, 150), 45, 45);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class FullScreenFrameViewerTest : public orvane::testing::ImageCacheTest {
 protected:
  void SetUp() override {
    ImageCacheTest::SetUp();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window_.resize(560, 420);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    home_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(home_, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    clock_.settle();
    // One picture serves all frames of a list, since these tests tell frames apart by index and
    // time and not by content.
    server.route("GET", "/frame.png", {.body = framePng()});
  }
  void TearDown() override {
    // Done while `clock_` is alive: as a later member than `window_`, it would otherwise be
    // destroyed before the window's children.
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // `count` frames 10 minutes apart; the one at `nowAt` is the current minute.
  std::vector<AnimationFrame> frames(int count, int nowAt) const {
    std::vector<AnimationFrame> list;
    // Half a minute back, so the frame at `nowAt` is already past when the viewer looks at it. For
    // frames(5, 2), frame 2 is 30 seconds old and frame 3 is 9.5 minutes ahead.
    const DateTime now = DateTime::now().toUtc().add(Duration::seconds(-30));
    for (int i = 0; i < count; ++i) list.push_back({now.add(Duration::minutes(10 * (i - nowAt))), server.url("/frame.png")});
    return list;
  }

  FullScreenFrameViewer* open(std::vector<AnimationFrame> list, int start, int now) {
    // Cleared because a test may open a second viewer, and the first one's result must not pass
    // for the new one's.
    result_.reset();
    closed_ = false;
    // The lambda captures nothing and takes everything as parameters. Parameters are kept in the
    // coroutine's own frame, whereas captures would vanish with the temporary lambda at the end of
    // this statement, while the coroutine is still waiting.
    platform::runDetached([](FullScreenFrameViewerTest* test, QWidget* context, std::vector<AnimationFrame> list,
                             int start, int now) -> QCoro::Task<> {
      test->result_ = co_await openFullScreenFrameViewer(context, std::move(list), start, now);
      // Set after the result, so a true `closed_` means that `result_` is final.
      test->closed_ = true;
    }(this, home_, std::move(list), start, now));
    clock_.settle();
    // A viewer closed before may still wait for its deletion: take the shown one.
    for (auto* viewer : window_.findChildren<FullScreenFrameViewer*>()) {
      if (!viewer->isVisible()) continue;
      // Key presses such as Escape are meant for the focused widget.
      viewer->setFocus();
      return viewer;
    }
    return nullptr;
  }

  // Settling lets the closing transition finish, and the loop then lets the coroutine resume. The
  // answer is false if the viewer never closes, closes without an index or returns another one.
  bool closedWith(int index) {
    clock_.settle();
    return runLoopUntil([&] { return closed_; }) && result_ == index;
  }

  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
  std::optional<int> result_;
  bool closed_ = false;
};

TEST_F(FullScreenFrameViewerTest, TheStartIsClampedIntoTheFrames) {
  // With 4 frames the valid indexes are 0 to 3, so 9 becomes 3, -2 becomes 0 and 2 stays.
  for (const auto& [start, index] : std::vector<std::pair<int, int>>{{9, 3}, {-2, 0}, {2, 2}}) {
    FullScreenFrameViewer viewer(frames(4, 1), start, 1);
    EXPECT_EQ(viewer.index(), index) << start;
    EXPECT_FALSE(viewer.playing());
  }
}

TEST_F(FullScreenFrameViewerTest, PlaysInALoopScrubsAndTellsMeasuredFromForecast) {
  FullScreenFrameViewer* viewer = open(frames(5, 2), 2, 2);
  ASSERT_NE(viewer, nullptr);
  // The picture comes over HTTP, so the snapshot has to wait for it.
  ASSERT_TRUE(runLoopUntil([&] { return viewer->imageView()->status() == AuroraImageView::Status::shown; }));
  EXPECT_EQ(viewer->slider()->maximum(), 4);
  EXPECT_EQ(viewer->slider()->value(), 2);
  EXPECT_TRUE(viewer->timeChipText().contains("Measured")) << "the frame at now";
  clock_.settle();
  const QImage shot = window_.grab().toImage();
  shot.save(common::testing::snapshotDir() + "/full_screen_frame_viewer.png");
  if (QDir().mkpath(::orvane::common::testing::snapshotDir())) shot.save((::orvane::common::testing::snapshotDir() + "/full_screen_frame_viewer.png"));

  // A position between two frames lands on a whole one: 3.4 gives frame 3, the first after now.
  viewer->scrubTo(3.4);
  EXPECT_EQ(viewer->index(), 3);
  EXPECT_TRUE(viewer->timeChipText().contains("Forecast"));

  // Starting on the last frame makes the very next tick the one that has to wrap round to 0.
  viewer->scrubTo(4);
  viewer->toggle();
  EXPECT_TRUE(viewer->playing());
  EXPECT_TRUE(viewer->playPauseButton()->isPlaying());
  EXPECT_TRUE(runLoopUntil([&] { return viewer->index() == 0; })) << "from the last frame to the first";
  viewer->scrubTo(2);
  EXPECT_FALSE(viewer->playing()) << "scrubbing stops playback";
  EXPECT_FALSE(viewer->playPauseButton()->isPlaying());
  EXPECT_EQ(viewer->index(), 2);
  // A condition that is never true turns the call into a plain 300 ms wait, time for a leftover
  // tick to show itself.
  runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(viewer->index(), 2) << "no tick after the stop";

  QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(closedWith(2));
}

TEST_F(FullScreenFrameViewerTest, TheBackKeyAndTheNavigatorsBackBothReturnTheShownFrame) {
  FullScreenFrameViewer* viewer = open(frames(8, 0), 5, 0);
  ASSERT_NE(viewer, nullptr);
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_TRUE(closedWith(5));

  // The first viewer may still be waiting for deletion at this point, which is why open() picks
  // the visible one.
  viewer = open(frames(8, 0), 1, 0);
  ASSERT_NE(viewer, nullptr);
  viewer->scrubTo(6);
  platform::runDetached(navigator_->maybePop());
  EXPECT_TRUE(closedWith(6));
}

TEST_F(FullScreenFrameViewerTest, TheInMemoryPlayerDecodesItsFramesAndReturnsTheShownOne) {
  // The middle frame is broken on purpose, between two that decode.
  const std::vector<QByteArray> frames{QByteArray::fromStdString(framePng()), QByteArray("not an image"),
                                       QByteArray::fromStdString(orvane::testing::pngPicture(Qt::blue))};
  for (const auto& [start, index] : std::vector<std::pair<int, int>>{{7, 2}, {-1, 0}}) {
    FullScreenFramePlayer player(frames, start);
    EXPECT_EQ(player.index(), index) << start;
  }
  std::optional<int> closedAt;
  bool closed = false;
  // The coroutine reports through pointers to the two locals above, and `closed` is set last, so
  // it is the one to wait for.
  platform::runDetached([](QWidget* context, std::vector<QByteArray> list, std::optional<int>* result,
                           bool* done) -> QCoro::Task<> {
    *result = co_await openFullScreenFramePlayer(context, std::move(list), 0);
    *done = true;
  }(home_, frames, &closedAt, &closed));
  clock_.settle();
  auto* player = window_.findChild<FullScreenFramePlayer*>();
  ASSERT_NE(player, nullptr);
  // No polling is needed here, as the bytes are already in memory; the viewer that loads by URL
  // has to be waited for.
  EXPECT_EQ(player->imageView()->status(), AuroraImageView::Status::shown);
  player->scrubTo(1);
  EXPECT_EQ(player->imageView()->status(), AuroraImageView::Status::failed) << "bytes that do not decode";
  // Playback starts on the broken frame and must still move on to frame 2. The second toggle stops
  // it there, before it can wrap round to 0.
  player->toggle();
  ASSERT_TRUE(runLoopUntil([&] { return player->index() == 2; }));
  player->toggle();
  EXPECT_EQ(player->imageView()->status(), AuroraImageView::Status::shown);
  QTest::keyClick(player, Qt::Key_Escape);
  clock_.settle();
  ASSERT_TRUE(runLoopUntil([&] { return closed; }));
  EXPECT_EQ(closedAt, 2);
}

TEST_F(FullScreenFrameViewerTest, TheImageViewShowsOneImageAndClosesWithItsButton) {
  bool closed = false;
  // This page returns no index, so its end is the one thing the coroutine reports.
  platform::runDetached([](QWidget* context, std::string url, bool* done) -> QCoro::Task<> {
    co_await openFullScreenImageView(context, std::move(url));
    *done = true;
  }(home_, server.url("/frame.png"), &closed));
  clock_.settle();
  auto* view = window_.findChild<FullScreenImageView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return view->imageView()->status() == AuroraImageView::Status::shown; }));
  EXPECT_GT(view->imageView()->y(), view->closeButton()->y()) << "the image below the close button";
  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  clock_.settle();
  EXPECT_TRUE(runLoopUntil([&] { return closed; }));
}

}  // namespace
}  // namespace orvane::weather
