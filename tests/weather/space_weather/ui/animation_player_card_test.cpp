/*
 * Runs the two animation cards against a local HTTP server that hands out a JSON frame list and
 * drawn PNG frames, and checks loading, playback, the full-screen round trip, the fallback to a
 * stored list, and the failed and empty answers. A test registers its routes first, then places
 * the card, then polls the card's state, because answers arrive through the event loop. Network
 * and playback waits use that loop, while UI animations move only when the fixture's manual clock
 * is advanced. The served frame times and the card's idea of the present come from one fixed
 * instant, which makes the index of the current frame predictable.
 */
#include "weather/space_weather/ui/animation_player_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/cards/image_bytes_cache.h"
#include "weather/space_weather/animation_frame_source.h"
#include "weather/cards/image_cache_test_support.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/space_weather/ui/full_screen_frame_viewer.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopUntil;
using Response = orvane::testing::LocalHttpServer::Response;

// A frame of the WSA-Enlil look: a dark disc with a bright spiral arm.
std::string spiralPng(int step) {
  QImage image(320, 180, QImage::Format_RGB32);
  image.fill(QColor(10, 12, 40));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(30, 40, 110));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(160, 90), 80, 80);
  painter.setPen(QPen(QColor(255, 170, 40), 6));
  // Qt measures arc angles in sixteenths of a degree, so the arm starts 20 degrees further round
  // for each step and spans 200 degrees. Step 3 starts at 60 degrees, which makes the frames
  // differ visibly in the snapshots.
  painter.drawArc(QRectF(100, 30, 120, 120), step * 16 * 20, 16 * 200);
  painter.setBrush(Qt::yellow);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(160 + 60, 90), 5, 5);
  // The painter has to let go of the image before it is encoded.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The card on a navigator's page, the SWPC service and its images served by
// the local server under a prefix of this test's own.
class AnimationPlayerCardTest : public orvane::testing::ImageCacheTest {
 protected:
  void SetUp() override {
    ImageCacheTest::SetUp();
    prefix_ = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Set before any card exists, so that a card's first request already goes to the local server.
    // The prefix is new for each test, which keeps lists stored by earlier tests from answering.
    platform::Preferences::instance().setString(kSwpcBaseUrlKey, server.url(prefix_));
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window_.resize(420, 560);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    home_ = new QWidget;
    home_->setAutoFillBackground(true);
    new QVBoxLayout(home_);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(home_, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    clock_.settle();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so `clock_` would go before `window_`. Deleting the
    // navigator here takes the cards down while the clock and the server are still there.
    delete navigator_;
    // Frame downloads started by the closed cards end on their own first.
    EXPECT_TRUE(orvane::testing::runLoopUntil([] {
      // Finished downloads may go on in microtasks, so the queue is drained on each poll before
      // the counters are read.
      platform::drainMicrotasks();
      return weather::inFlightImageFetches().idle() && weather::runningFramePrecaches() == 0;
    }));
    platform::drainMicrotasks();
    // Deferred deletions are sent explicitly because processEvents() does not carry them out by
    // itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Preferences::instance().remove(kSwpcBaseUrlKey);
  }

  // `count` frames every 20 minutes, the first `past` of them before now.
  void serveFrames(const std::string& path, int count, int past) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
      // Frame `past - 1` falls exactly on `now_`. With past = 4, frame 0 is 60 minutes before it,
      // frame 3 is on it and frame 4 is 20 minutes after it.
      const DateTime time = now_.add(Duration::minutes(20 * (i - past + 1)));
      const std::string image = prefix_ + "/images/enlil_" + std::to_string(i) + ".png";
      server.route("GET", image, Response{.headers = {{"Content-Type", "image/png"}}, .body = spiralPng(i)});
      // The first 19 characters are the date and time down to whole seconds. Cutting the fraction
      // can only move a frame earlier, so the frame at `now_` still counts as past.
      json += std::string(i ? "," : "") + R"({"url": ")" + image + R"(", "time_tag": ")" +
              time.toIso8601String().substr(0, 19) + R"(Z"})";
    }
    server.route("GET", prefix_ + path, Response{.body = json + "]"});
  }

  template <typename Card>
  Card* place() {
    // The card gets the fixture's fixed time in place of the real clock, so a slow run cannot
    // shift the boundary between measured and forecast frames.
    auto* card = new Card([this] { return now_; });
    home_->layout()->addWidget(card);
    static_cast<QVBoxLayout*>(home_->layout())->addStretch(1);
    card->show();
    pumpClock();
    return card;
  }

  // Spinners turn for ever, so time is moved on instead of settled.
  void pumpClock() { clock_.advance(std::chrono::milliseconds(400)); }
  // Events go first, as they may schedule deletions; those are then carried out, and the clock
  // moves last, over the widgets that remain.
  void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pumpClock();
  }

  void snapshot(const char* name) {
    // Lets pending events, deletions and running transitions through before the window is grabbed.
    settle();
    const QImage image = window_.grab().toImage();
    EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/" + name + ".png"));
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) image.save(shots + "/" + name + ".png");
  }

  // Searches the whole subtree by object name and gives null when there is no match, so it also
  // serves as a polling condition for widgets that appear later.
  template <typename T>
  T* child(QWidget* root, const char* name) const {
    return root->findChild<T*>(QString::fromLatin1(name));
  }

  // Taken once per test and shared by serveFrames() and the cards.
  DateTime now_ = DateTime::now().toUtc();
  std::string prefix_;
  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
};

TEST_F(AnimationPlayerCardTest, TheForecastCardLoadsPlaysAndTakesBackTheFullScreenFrame) {
  serveFrames(kEnlilFramesPath, 12, 4);
  // Takes the place of the list route just registered. The 400 ms delay keeps the card loading
  // long enough for the spinner to be found and captured, and the answer is then an empty list.
  server.route("GET", prefix_ + std::string(kEnlilFramesPath),
               Response{.body = "[]", .delay = std::chrono::milliseconds(400)});
  auto* card = place<SolarWindForecastViewer>();
  ASSERT_NE(card->state(), nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return child<QWidget>(card, "animationLoading") != nullptr; }));
  snapshot("animation_card_loading");
  ASSERT_TRUE(runLoopUntil([&] { return !card->state()->loading(); }));

  serveFrames(kEnlilFramesPath, 12, 4);
  platform::runDetached(card->state()->refresh());
  // Both conditions are needed: the frames may be in place while the refresh is still finishing.
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->frames().size() == 12 && !card->state()->refreshing(); }));
  settle();
  // With 4 of the 12 frames up to now, the current one is index 3. The slider starts there, and
  // its maximum is 12 - 1 = 11.
  EXPECT_EQ(card->state()->nowIndex(), 3);
  auto* slider = child<QSlider>(card, "animationSlider");
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->maximum(), 11);
  EXPECT_EQ(slider->value(), 3);
  auto* kind = child<QLabel>(card, "animationFrameKind");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->text(), "Measured");
  EXPECT_EQ(child<QLabel>(card, "animationTitle")->text(), "Solar Wind Forecast");

  auto* play = child<common::PlayPauseButton>(card, "animationPlayButton");
  ASSERT_NE(play, nullptr);
  QTest::mouseClick(play, Qt::LeftButton);
  EXPECT_TRUE(card->state()->playing());
  // Two frames past the start at 3, which shows that playback moves on repeatedly and not just
  // once.
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->index() >= 5; }));
  // Playback may already be beyond 5, so it is stopped before the scrub; otherwise a tick could
  // move the card off frame 6. That frame lies 20 * (6 - 4 + 1) = 60 minutes ahead, hence
  // "Forecast" below.
  card->state()->stopFramePlayback();
  card->state()->scrubToFrame(6);
  // The widget is looked up again on every poll, since it may not exist yet. At 320 by 180, a
  // frame passes a height of 160 once it is drawn wider than about 285.
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* image = child<QWidget>(card, "animationFrameImage");
    return image && image->height() > 160;
  })) << "the image fills the width at its own aspect";
  settle();
  EXPECT_EQ(child<QLabel>(card, "animationFrameKind")->text(), "Forecast");
  card->state()->toggleFramePlayback();
  snapshot("animation_card_playing");
  card->state()->stopFramePlayback();

  // The full-screen button opens the viewer; it closes on frame 7 and the card stays there.
  settle();
  auto* fullScreen = child<QWidget>(card, "animationFullScreenButton");
  ASSERT_NE(fullScreen, nullptr);
  QTest::mouseClick(fullScreen, Qt::LeftButton);
  pumpClock();
  auto* viewer = window_.findChild<FullScreenFrameViewer*>();
  ASSERT_NE(viewer, nullptr);
  // The viewer takes over both the card's shown frame and its current-frame index.
  EXPECT_EQ(viewer->index(), 6);
  EXPECT_EQ(viewer->nowIndex(), 3);
  viewer->scrubTo(7);
  QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
  pumpClock();
  // The index comes back through the viewer's closing, so it is awaited and not read straight
  // away.
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->index() == 7; }));
}

TEST_F(AnimationPlayerCardTest, AStoppedServiceShowsTheLastListWithItsAgeAndAFailureWithoutOneTheCaption) {
  serveFrames(kEnlilFramesPath, 6, 3);
  auto* card = place<SolarWindForecastViewer>();
  ASSERT_TRUE(runLoopUntil([&] { return card->state() && card->state()->frames().size() == 6; }));
  server.route("GET", prefix_ + std::string(kEnlilFramesPath), Response{.status = 503, .body = "busy"});
  // A second load on the same card: the service now fails, and the list stored by the first load
  // takes its place. `savedAt` having a value is what tells such a list from a live one.
  platform::runDetached(card->state()->load());
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->savedAt().has_value(); })) << "the card cache answers";
  EXPECT_EQ(card->state()->frames().size(), 6u);
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* image = child<QWidget>(card, "animationFrameImage");
    return image && image->height() > 160;
  }));
  snapshot("animation_card_error_with_last_list");

  // A new card whose first answer fails: no frames, the caption and one error issue.
  server.route("GET", prefix_ + std::string(kEnlilFramesPath), Response{.status = 503, .body = "busy"});
  // Under this other base address no list has been stored, so the failure has nothing to fall back
  // on.
  platform::Preferences::instance().setString(kSwpcBaseUrlKey, server.url(prefix_ + "/other"));
  auto* fresh = place<ModelAnimationViewer>();
  // Hidden so that the new card has the page to itself in the snapshot.
  card->hide();
  ASSERT_TRUE(runLoopUntil([&] { return fresh->state() && !fresh->state()->loading(); }));
  settle();
  EXPECT_TRUE(fresh->state()->frames().empty());
  EXPECT_EQ(fresh->state()->issues().issueLogEntries().size(), 1u);
  ASSERT_NE(child<QLabel>(fresh, "animationUnavailable"), nullptr);
  snapshot("animation_card_error");
}

TEST_F(AnimationPlayerCardTest, AnEmptyListShowsTheUnavailableCaptionAndTheEmptyWarning) {
  // A successful answer without frames, as opposed to the 503 above: the caption is shown here
  // too, but the card also carries a warning that names the source.
  server.route("GET", prefix_ + defaultAnimationProduct().framesPath, Response{.body = "[]"});
  auto* card = place<ModelAnimationViewer>();
  ASSERT_TRUE(runLoopUntil([&] { return card->state() && !card->state()->loading(); }));
  settle();
  auto* caption = child<QLabel>(card, "animationUnavailable");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Solar wind data unavailable.");
  ASSERT_TRUE(card->state()->warning());
  EXPECT_NE(card->state()->warning()->find("NOAA"), std::string::npos);
  auto* source = child<QWidget>(card, "modelSourceButton");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->toolTip(), "Model source");
  snapshot("animation_card_empty");
}

}  // namespace
}  // namespace orvane::weather
