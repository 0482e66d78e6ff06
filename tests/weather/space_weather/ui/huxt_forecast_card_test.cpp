/*
 * Runs the HUXt card against a local server in the role of its image and video bucket, through the
 * check for the still image, the cutting and playing of frames, the full-screen views, the frame
 * cache and the error texts. The fixture points the bucket URL at the server, empties the cache
 * and builds a page; a test publishes answers, calls place() and waits on the flags of the card's
 * state. Animations follow a manual clock that the helpers push forward, while requests and
 * extraction take real time and are polled with runLoopUntil(). Failures are made by rerouting or
 * stopping the server.
 */
#include "weather/space_weather/ui/huxt_forecast_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/view_test_support.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/video_frame_extractor.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/cards/image_cache_test_support.h"
#include "weather/space_weather/ui/full_screen_frame_player.h"
#include "weather/space_weather/ui/full_screen_image_view.h"

namespace orvane::weather {
namespace {

namespace fs = std::filesystem;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using Response = LocalHttpServer::Response;

// Both paths begin with the /huxt that SetUp() puts at the end of the bucket URL, so the two have
// to change together.
constexpr const char* kImagePath = "/huxt/WSA_DONKI_huxt_forecast_latest.png";
constexpr const char* kVideoPath = "/huxt/WSA_DONKI_huxt_animation_latest.mp4";

// Read in binary mode so that no byte is translated. A file that can't be opened gives an empty
// string and no error, and shows up later as missing frames. The count of 21 in the tests belongs
// to this clip.
std::string fixtureVideo() {
  std::ifstream in(fs::path(ORVANE_HUXT_VIDEOS) / "huxt_5s.mp4", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A dashboard of the HUXt look: the Sun in the middle of a speed disc.
std::string dashboardPng() {
  QImage image(480, 270, QImage::Format_RGB32);
  image.fill(QColor(245, 245, 245));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient speed(QPointF(170, 135), 120);
  speed.setColorAt(0, QColor(250, 220, 60));
  speed.setColorAt(0.5, QColor(60, 160, 90));
  speed.setColorAt(1, QColor(40, 30, 110));
  painter.setBrush(speed);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(170, 135), 120, 120);
  painter.setBrush(QColor(255, 200, 0));
  painter.drawEllipse(QPointF(170, 135), 10, 10);
  painter.setPen(QPen(QColor(60, 60, 60), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(320, 30, 140, 90);
  painter.drawRect(320, 150, 140, 90);
  painter.end();
  // QBuffer collects the encoded PNG in bytes. toStdString() copies by length, so the zero bytes
  // inside a PNG survive.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The card on a navigator's page, with the HUXt bucket on a local server of
// its own (so that it can be stopped) and the frame cache emptied.
class HuxtForecastCardTest : public orvane::testing::ImageCacheTest {
 protected:
  // The cache is emptied because frames left by an earlier test could be played without a
  // download, and the tests count downloads. The URL has to be set before a card exists, since a
  // placed card starts its check for the image by itself.
  void SetUp() override {
    ImageCacheTest::SetUp();
    std::error_code ignored;
    fs::remove_all(huxtFrameRoot(), ignored);
    platform::Preferences::instance().setString(kHuxtBucketUrlKey, bucket_->url("/huxt"));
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
    // Running the clock until it rests works here because no card, and so no endless spinner, is
    // on the page yet.
    clock_.settle();
  }
  void TearDown() override {
    // The page and its cards are deleted by hand because clock_, declared after window_, is
    // destroyed before it, and widgets left in the window would outlive the clock. Microtasks and
    // deferred deletions left over from this run next, before the URL preference goes.
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Preferences::instance().remove(kHuxtBucketUrlKey);
  }

  void needExtractor() {
    if (!platform::videoFrameExtractorAvailable()) GTEST_SKIP() << "built without a video-frame extractor";
  }
  // The still image with its HEAD, and the animation with its version.
  void publish(std::string video = fixtureVideo()) {
    bucket_->route("HEAD", kImagePath, Response{.headers = {{"Content-Type", "image/png"}}});
    bucket_->route("GET", kImagePath, Response{.headers = {{"Content-Type", "image/png"}}, .body = dashboardPng()});
    const std::vector<std::pair<std::string, std::string>> version{{"ETag", "\"5a5a5a5a\""}};
    bucket_->route("HEAD", kVideoPath, Response{.headers = version});
    bucket_->route("GET", kVideoPath, Response{.headers = version, .body = std::move(video)});
  }
  // Counts from the log of the current server, so the numbers don't carry over to a new bucket_.
  // Each match is a bool added as 0 or 1.
  std::size_t requests(const std::string& method, const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : bucket_->requests()) count += request.method == method && request.path == path;
    return count;
  }

  HuxtForecastCard* place() {
    auto* card = new HuxtForecastCard;
    // The stretch under an earlier card goes, so that each card sits at the top.
    for (int i = home_->layout()->count() - 1; i >= 0; --i) {
      // Walking from the end keeps the indexes still to visit unchanged when an item is taken out.
      // takeAt() hands the item to the caller, hence the delete. spacerItem() is null for a
      // widget's item, so cards stay.
      if (home_->layout()->itemAt(i)->spacerItem()) delete home_->layout()->takeAt(i);
    }
    home_->layout()->addWidget(card);
    static_cast<QVBoxLayout*>(home_->layout())->addStretch(1);
    card->show();
    pumpClock();
    return card;
  }
  // Waits for the still image (or its broken-image box) to be on screen.
  bool stillShown(HuxtForecastCard* card) {
    // settle() runs inside the condition so that each poll handles events, moves the clock and
    // looks the widget up afresh. A widget that exists but is not yet taller than 160 px doesn't
    // count.
    return runLoopUntil([&] {
      settle();
      auto* image = child<QWidget>(card, "huxtImage");
      return image && image->height() > 160;
    });
  }
  // Both conditions are needed, because the flag is also down before an extraction starts and
  // after one that failed. An extraction that ends without frames uses up the minute and gives
  // false.
  bool framesReady(HuxtForecastCard* card) {
    return runLoopUntil([&] { return !card->state()->extracting() && !card->state()->frames().empty(); },
                        std::chrono::seconds(60));
  }

  // Spinners turn for ever, so time is moved on instead of settled.
  void pumpClock() { clock_.advance(std::chrono::milliseconds(400)); }
  // processEvents() leaves deferred deletions alone, so they are sent by type. Without that, a
  // widget given to deleteLater() in a rebuild could still be found by child().
  void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pumpClock();
  }
  void snapshot(const char* name) {
    settle();
    const QImage image = window_.grab().toImage();
    EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/" + name + ".png"));
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) image.save(shots + "/" + name + ".png");
  }
  template <typename T>
  T* child(QWidget* root, const char* name) const {
    return root->findChild<T*>(QString::fromLatin1(name));
  }
  std::vector<common::IssueLogEntry> issues(HuxtForecastCard* card) const {
    return card->state()->issues().issueLogEntries();
  }

  // Running from the start through in_place; an empty optional is a stopped bucket. publish() and
  // requests() dereference it and must not be called then. A new server may get another port, so
  // the URL preference has to be set again after emplace().
  std::optional<LocalHttpServer> bucket_{std::in_place};
  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
};

TEST_F(HuxtForecastCardTest, PlayCutsTheAnimationWithProgressPlaysItAndTheFullScreenPlayerGivesBackItsFrame) {
  needExtractor();
  publish();
  // Takes the place of the HEAD answer from publish() and holds it for 400 ms, so that the spinner
  // can be seen.
  bucket_->route("HEAD", kImagePath, Response{.delay = std::chrono::milliseconds(400)});
  auto* card = place();
  ASSERT_NE(card->state(), nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return child<QWidget>(card, "huxtLoading") != nullptr; }));
  snapshot("huxt_card_loading");
  ASSERT_TRUE(runLoopUntil([&] { return !card->state()->probing(); }));
  EXPECT_TRUE(card->state()->available());
  ASSERT_TRUE(stillShown(card));
  EXPECT_TRUE(issues(card).empty());
  auto* slider = child<QSlider>(card, "huxtSlider");
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(slider->isEnabled()) << "no frames yet";
  EXPECT_EQ(slider->maximum(), 1);
  EXPECT_EQ(child<QLabel>(card, "huxtTitle")->text(), "HUXt Forecast");
  snapshot("huxt_card_still_image");

  // Without frames the full-screen button shows the dashboard alone.
  QTest::mouseClick(child<QWidget>(card, "huxtFullScreen"), Qt::LeftButton);
  pumpClock();
  // The pointer turns null when the viewer is deleted, so the wait after the close can accept a
  // hidden viewer or a deleted one without touching freed memory.
  QPointer<FullScreenImageView> viewer = window_.findChild<FullScreenImageView*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(window_.findChild<FullScreenFramePlayer*>(), nullptr);
  QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !viewer || !viewer->isVisible();
  }));

  // Two quick presses start one extraction; its progress counts the frames.
  std::vector<int> progress;
  // Takes the place of the card's own rebuild callback, so it has to call buildHuxtCard() itself,
  // or the widgets would stop following the state.
  card->state()->setOnRebuild([&, card] {
    if (card->state()->extracting()) progress.push_back(card->state()->progress());
    card->buildHuxtCard();
  });
  auto* play = child<common::PlayPauseButton>(card, "huxtPlay");
  ASSERT_NE(play, nullptr);
  QTest::mouseClick(play, Qt::LeftButton);
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(card->state()->extracting());
  ASSERT_NE(child<QWidget>(card, "huxtExtracting"), nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->progress() >= 3; }, std::chrono::seconds(60)));
  snapshot("huxt_card_extracting");
  ASSERT_TRUE(framesReady(card));
  EXPECT_EQ(requests("GET", kVideoPath), 1u);
  ASSERT_EQ(card->state()->frames().size(), 21u);
  ASSERT_FALSE(progress.empty());
  // Progress is reported from 0, before the first frame, up to the full 21 and doesn't step back,
  // which a second extraction beside the first could break.
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 21);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  // Playback starts by itself; ticks of the manual clock step and wrap the frames.
  EXPECT_TRUE(card->state()->playing());
  EXPECT_TRUE(card->state()->playbackTimerRunning());
  // The steps are called directly, so the result doesn't hang on timing: 23 steps from index 0
  // through 21 frames pass the end once and stop at 23 − 21 = 2. The slider's maximum is the last
  // index, 20.
  for (int i = 0; i < 23; ++i) card->state()->advancePlayback();
  EXPECT_EQ(card->state()->frameIndex(), 2);
  settle();
  EXPECT_TRUE(child<common::PlayPauseButton>(card, "huxtPlay")->isPlaying());
  EXPECT_EQ(child<QSlider>(card, "huxtSlider")->maximum(), 20);
  EXPECT_EQ(child<QSlider>(card, "huxtSlider")->value(), 2);
  EXPECT_NE(child<QWidget>(card, "huxtCloseFrames"), nullptr);
  snapshot("huxt_card_playing");

  // The slider pauses and rounds; the full-screen player opens paused on that frame.
  card->state()->scrubHuxtFrames(6.6);
  EXPECT_FALSE(card->state()->playing());
  EXPECT_FALSE(card->state()->playbackTimerRunning());
  EXPECT_EQ(card->state()->frameIndex(), 7);
  // Starts playback again, so that opening the player has something to pause.
  card->state()->toggleHuxtPlayback();
  settle();
  QTest::mouseClick(child<QWidget>(card, "huxtFullScreen"), Qt::LeftButton);
  EXPECT_FALSE(card->state()->playing()) << "opening the player pauses the card";
  pumpClock();
  auto* player = window_.findChild<FullScreenFramePlayer*>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->frameCount(), 21);
  EXPECT_EQ(player->index(), card->state()->frameIndex());
  // Moves the player away from the card's own frame, so that 15 on the card shows that the index
  // was handed back on closing.
  player->scrubTo(15);
  QTest::mouseClick(player->closeButton(), Qt::LeftButton);
  pumpClock();
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->frameIndex() == 15; }));

  // The close button on the frames goes back to the still image.
  settle();
  QTest::mouseClick(child<QWidget>(card, "huxtCloseFrames"), Qt::LeftButton);
  EXPECT_TRUE(card->state()->frames().empty());
  EXPECT_FALSE(card->state()->playing());
  EXPECT_EQ(card->state()->frameIndex(), 0);
  ASSERT_TRUE(stillShown(card));
}

TEST_F(HuxtForecastCardTest, APlayerIndexIsClampedIntoTheFramesAndNoneLeavesTheFrame) {
  needExtractor();
  publish();
  auto* card = place();
  ASSERT_TRUE(runLoopUntil([&] { return card->state() && card->state()->available(); }));
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(framesReady(card));
  // Frames start to play as soon as they are cut, so this toggle pauses. A running timer could
  // move the index between the cases.
  card->state()->toggleHuxtPlayback();
  struct Case {
    std::optional<int> closedAt;
    int expected;
  };
  // With indexes 0 to 20, 99 ends at 20 and −4 at 0. The case without an index relies on the 5
  // left by the one before it, so the order matters.
  for (const Case& c : {Case{99, 20}, Case{-4, 0}, Case{5, 5}, Case{std::nullopt, 5}}) {
    card->state()->applyPlayerIndex(c.closedAt);
    EXPECT_EQ(card->state()->frameIndex(), c.expected) << c.closedAt.value_or(-999);
  }
}

TEST_F(HuxtForecastCardTest, RefreshDuringPlaybackStopsDropsTheFramesDeletesTheCacheAndReadsTheImageAgain) {
  needExtractor();
  publish();
  auto* card = place();
  ASSERT_TRUE(runLoopUntil([&] { return card->state() && card->state()->available(); }));
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(framesReady(card));
  ASSERT_TRUE(card->state()->playing());
  ASSERT_TRUE(fs::exists(huxtFrameRoot()));
  // Planted so that the empty log at the end proves that the refresh cleared it.
  card->state()->issues().addIssueWarning("an earlier failure");
  // Both counts are read before the refresh, as the checks look at the difference: one step of the
  // image's revision and one more HEAD.
  const std::int64_t revision = card->state()->forecastImage().revision;
  const std::size_t imageHeads = requests("HEAD", kImagePath);

  platform::runDetached(card->state()->refreshHuxtCard());
  // Checked before the event loop turns again, so playback has to stop and the frames have to go
  // before the refresh first waits for anything.
  EXPECT_FALSE(card->state()->playing());
  EXPECT_FALSE(card->state()->playbackTimerRunning());
  EXPECT_TRUE(card->state()->frames().empty());
  ASSERT_TRUE(runLoopUntil([&] {
    return card->state()->forecastImage().revision == revision + 1 && !card->state()->refreshing() &&
           !card->state()->probing();
  }));
  EXPECT_FALSE(fs::exists(huxtFrameRoot()));
  EXPECT_EQ(requests("HEAD", kImagePath), imageHeads + 1);
  EXPECT_TRUE(issues(card).empty());

  // The next play cuts the video again.
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(framesReady(card));
  // The refresh deleted the stored frames, so the clip is fetched a second time although its ETag
  // is the same.
  EXPECT_EQ(requests("GET", kVideoPath), 2u);
}

TEST_F(HuxtForecastCardTest, AStoppedBucketPlaysTheLastFramesFromTheCache) {
  needExtractor();
  publish();
  auto* card = place();
  ASSERT_TRUE(runLoopUntil([&] { return card->state() && card->state()->available(); }));
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(framesReady(card));
  // Clears the frames held by the card but leaves the cache folder, unlike a refresh. With the
  // bucket stopped next, the second play has just the disk to take its frames from.
  card->state()->dropHuxtFrames();

  bucket_.reset();
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  ASSERT_TRUE(framesReady(card));
  EXPECT_EQ(card->state()->frames().size(), 21u);
  EXPECT_TRUE(card->state()->playing());
  EXPECT_TRUE(issues(card).empty());
  snapshot("huxt_card_last_frames_bucket_stopped");
}

TEST_F(HuxtForecastCardTest, AnAnimationWithoutFramesOrUnreachableWarnsAndKeepsTheStillImage) {
  struct Case {
    const char* name;
    std::optional<Response> video;  // none: the animation is not published
    const char* warning;
  };
  // An undecodable video is what a build without a frame extractor gives too: no frames.
  const Case cases[] = {
      {"undecodable", Response{.body = "not a video at all"}, "Unexpected data format"},
      {"missing", Response{.status = 404, .body = "NoSuchKey"}, "Data not found on server"},
      {"failing", Response{.status = 503, .body = "SlowDown"}, "Server error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // Stored frames would be played when the bucket fails, as in the test above, and the expected
    // warning would not come.
    fs::remove_all(huxtFrameRoot(), ignored);
    publish();
    // HEAD gets the same status as GET, so the failure is met whichever of the two the card sends
    // first. The still image stays published, so the card itself remains available.
    bucket_->route("HEAD", kVideoPath, Response{.status = c.video->status});
    bucket_->route("GET", kVideoPath, *c.video);
    auto* card = place();
    ASSERT_TRUE(runLoopUntil([&] { return card->state() && card->state()->available(); }));
    ASSERT_TRUE(stillShown(card));
    platform::runDetached(card->state()->playOrExtractHuxtFrames());
    ASSERT_TRUE(runLoopUntil([&] { return !card->state()->extracting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(card->state()->frames().empty());
    EXPECT_FALSE(card->state()->playing());
    const auto entries = issues(card);
    ASSERT_EQ(entries.size(), 1u);
    // Losing the animation is a warning, because the still image remains. In the next test the
    // image itself can't be reached, and that is an error.
    EXPECT_EQ(entries[0].level, common::CardSeverity::warning);
    EXPECT_NE(entries[0].message.find(c.warning), std::string::npos) << entries[0].message;
    settle();
    EXPECT_NE(child<QWidget>(card, "huxtImage"), nullptr) << "the still image stays";
    EXPECT_EQ(child<QWidget>(card, "huxtCloseFrames"), nullptr);
    if (std::string(c.name) == "undecodable") snapshot("huxt_card_no_frames_still_image");
    delete card;
  }
}

// Each case fails the HEAD request for the still image: 404 has a text of its own, 403 and 500
// share one, and a stopped server gives a third. The card then shows a caption in place of the
// image.
TEST_F(HuxtForecastCardTest, TheAvailabilityCheckNamesEachFailureAndRunsAgainWhenTheNetworkReturns) {
  struct Case {
    const char* name;
    int status;  // 0: the bucket is stopped
    const char* error;
  };
  const Case cases[] = {
      {"missing", 404, "Data not found on server"},
      {"forbidden", 403, "Server error"},
      {"failing", 500, "Server error"},
      {"stopped", 0, "reach server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!bucket_) bucket_.emplace();
    platform::Preferences::instance().setString(kHuxtBucketUrlKey, bucket_->url("/huxt"));
    bucket_->route("HEAD", kImagePath, Response{.status = c.status == 0 ? 200 : c.status});
    // Stopped after the URL is set, so the card has an address at which nothing listens.
    if (c.status == 0) bucket_.reset();
    auto* card = place();
    ASSERT_TRUE(runLoopUntil([&] { return card->state() && !card->state()->probing(); }));
    EXPECT_FALSE(card->state()->available());
    const auto entries = issues(card);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, common::CardSeverity::error);
    EXPECT_NE(entries[0].message.find(c.error), std::string::npos) << entries[0].message;
    settle();
    auto* caption = child<QLabel>(card, "huxtUnavailable");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Solar wind data unavailable.");
    EXPECT_EQ(child<QWidget>(card, "huxtImage"), nullptr);
    if (c.status == 0) {
      snapshot("huxt_card_error_offline");
      // The network comes back: the check runs again and the image shows.
      bucket_.emplace();
      platform::Preferences::instance().setString(kHuxtBucketUrlKey, bucket_->url("/huxt"));
      publish();
      // The new server, its URL and its routes have to be in place before the signal, because the
      // signal is what makes the same card check again.
      map::signalNetworkRestored();
      ASSERT_TRUE(runLoopUntil([&] { return card->state()->available() && !card->state()->probing(); }));
      ASSERT_TRUE(stillShown(card));
    }
    // A card left here would stay on the page beside the one of the next case.
    delete card;
  }
}

}  // namespace
}  // namespace orvane::weather
