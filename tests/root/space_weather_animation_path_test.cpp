// The two animation cards on the user's path: the front page's tool-card
// route opens them by their ids; the model card plays frames from the local
// server, its model source sheet lists the feeds and a choice loads the new
// feed; the full-screen button opens the frame viewer. Looked at on the way.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QDir>
#include <QTest>
#include <QUuid>

#include "home/front_page/tool_card_catalogue.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/aurora/ui/aurora_image_view.h"
#include "weather/space_weather/core/animation_product.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/space_weather/ui/animation_player_card.h"
#include "weather/space_weather/ui/full_screen_frame_viewer.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// Finds a view by object name and type, but only while it is visible. A closed sheet that still
// exists hidden therefore gives null, which the tests use to check that it closed.
template <typename T>
T* shownView(QWidget* root, const char* name) {
  for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* view = dynamic_cast<T*>(widget); view && view->isVisible()) return view;
  }
  return nullptr;
}

class SpaceWeatherAnimationPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // A new prefix for each test gives its feeds addresses of their own, so answers cached under
    // earlier addresses cannot match.
    prefix_ = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Set before the base SetUp starts the app, so that the local address is in place from the
    // first request.
    platform::Preferences::instance().setString(weather::kSwpcBaseUrlKey, server.url(prefix_));
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    // The app is torn down before the key goes, so it does not run on with the default address.
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(weather::kSwpcBaseUrlKey);
  }
  // Three frames 20 minutes apart around now, the middle one now.
  void serveFrames(const std::string& path) {
    const base::DateTime now = base::DateTime::now().toUtc();
    std::string json = "[";
    for (int i = 0; i < 3; ++i) {
      // At 12:00 the frames get 11:40, 12:00 and 12:20. The first 19 characters hold the date and
      // time to the second; the Z is added below.
      const std::string time = now.add(base::Duration::minutes(20 * (i - 1))).toIso8601String().substr(0, 19);
      // The image address carries the prefix itself, as a path from the server's root, and matches
      // the routes registered below.
      json += std::string(i ? "," : "") + R"({"url": ")" + prefix_ + "/images/" + std::to_string(i) +
              R"(.png", "time_tag": ")" + time + R"(Z"})";
    }
    server.route("GET", prefix_ + path, LocalHttpServer::Response{.body = json + "]"});
    for (int i = 0; i < 3; ++i) {
      server.route("GET", prefix_ + "/images/" + std::to_string(i) + ".png",
                   LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = framePng(i)});
    }
  }
  // An ionosphere-map-like frame: a band of colour that moves with `step`.
  static std::string framePng(int step) {
    QImage image(360, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient band(0, 0, 360, 0);
    band.setColorAt(0, QColor(20, 30, 120));
    // The bright stop sits at 0.3, 0.5 and 0.7 for steps 0 to 2. Gradient stops must lie within 0
    // to 1, so step 3 is the last that fits.
    band.setColorAt(0.3 + 0.2 * step, QColor(240, 80, 40));
    band.setColorAt(1, QColor(20, 30, 120));
    painter.fillRect(image.rect(), band);
    // Painting ends before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Copies by length, so zero bytes within the PNG survive.
    return bytes.toStdString();
  }
  // Moves time on instead of settling: a spinner may turn for ever.
  void pump() {
    // Moves the clock on by 3 x 400 ms = 1.2 s in all, enough here for sheets and pages to finish
    // their transitions.
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Plain event processing can leave deferred deletions waiting. Sending them removes closed
      // widgets, so do not keep pointers to those across a pump.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void look(const char* name) {
    snapshot(name);
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) view->grab().save(shots + "/" + name + ".png");
  }
  // Opens a card by the id in the route and returns it once its first load has ended, or null if
  // that does not happen in time. The card is looked up again on each pass, because the page
  // appears only after the push has run.
  weather::AnimationPlayerCard* openCard(const char* id, const char* objectName) {
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", id}}));
    weather::AnimationPlayerCard* card = nullptr;
    const bool opened = runLoopUntil([&] {
      QWidget* page = currentPage();
      card = page ? shownView<weather::AnimationPlayerCard>(page, objectName) : nullptr;
      return card != nullptr && card->state() && !card->state()->loading();
    });
    return opened ? card : nullptr;
  }

  LocalHttpServer server;
  std::string prefix_;
};

TEST_F(SpaceWeatherAnimationPathTest, TheModelCardOpensPlaysChangesFeedAndGoesFullScreen) {
  EXPECT_TRUE(home::isCatalogueCard("sw_model_animation"));
  // Both feeds are routed before the card opens, since opening it already requests the default
  // one. The second call registers the same images again.
  serveFrames(weather::defaultAnimationProduct().framesPath);
  const weather::AnimationProduct& lasco = weather::modelAnimationProducts().front();
  serveFrames(lasco.framesPath);
  pump();
  weather::AnimationPlayerCard* card = openCard("sw_model_animation", "modelAnimationCard");
  ASSERT_NE(card, nullptr) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.sw_model_animation"));
  ASSERT_EQ(card->state()->frames().size(), 3u);
  // The card starts on the frame nearest to now: of -20, 0 and +20 minutes that is the middle one.
  EXPECT_EQ(card->state()->index(), 1);
  // The list of frames arrives before the pictures do, so the image's height is awaited
  // separately.
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* image = card->findChild<QWidget*>(QStringLiteral("animationFrameImage"));
    return image && image->height() > 160;
  })) << "the frame image loads";
  pump();
  look("model_animation_card_in_app");

  // The feed already shown: the sheet closes, nothing reloads and playback goes on.
  card->state()->toggleFramePlayback();
  QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("modelSourceButton")), Qt::LeftButton);
  pump();
  QWidget* same = root->findChild<QWidget*>(QStringLiteral("modelSource_geospace_global"));
  ASSERT_NE(same, nullptr);
  QTest::mouseClick(same, Qt::LeftButton);
  pump();
  EXPECT_EQ(shownView<QWidget>(root, "modelSourceSheet"), nullptr) << "the sheet closed";
  EXPECT_TRUE(card->state()->playing());
  // Still the single request made when the card opened: choosing the feed already shown must not
  // fetch it again.
  EXPECT_EQ(server.requestCount(prefix_ + weather::defaultAnimationProduct().framesPath), 1u);
  // Stops the frames from advancing during the steps that follow.
  card->state()->stopFramePlayback();
  pump();

  QWidget* source = card->findChild<QWidget*>(QStringLiteral("modelSourceButton"));
  ASSERT_NE(source, nullptr);
  QTest::mouseClick(source, Qt::LeftButton);
  pump();
  ASSERT_NE(shownView<QWidget>(root, "modelSourceSheet"), nullptr);
  look("model_source_sheet");
  QWidget* row = root->findChild<QWidget*>(QStringLiteral("modelSource_lasco_c2"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  // The new product's id alone would not show that its frames came; the finished load and exactly
  // one request to its path do.
  ASSERT_TRUE(runLoopUntil([&] {
    return card->state()->product().id == "lasco_c2" && !card->state()->loading() &&
           server.requestCount(prefix_ + lasco.framesPath) == 1;
  }));
  pump();
  EXPECT_EQ(shownView<QWidget>(root, "modelSourceSheet"), nullptr) << "the sheet closed";

  QWidget* fullScreen = card->findChild<QWidget*>(QStringLiteral("animationFullScreenButton"));
  ASSERT_NE(fullScreen, nullptr);
  QTest::mouseClick(fullScreen, Qt::LeftButton);
  pump();
  auto* viewer = shownView<weather::FullScreenFrameViewer>(root, "fullScreenFrameViewer");
  ASSERT_NE(viewer, nullptr);
  // The viewer loads its picture on its own, so its status is awaited before the snapshot.
  ASSERT_TRUE(runLoopUntil([&] { return viewer->imageView()->status() == weather::AuroraImageView::Status::shown; }));
  pump();
  look("model_animation_full_screen");
  // Moves to the last of the three frames; after closing, the card must stand at that same index,
  // which shows that the viewer hands its position back.
  viewer->scrubTo(2);
  QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return card->state()->index() == 2; }));
}

TEST_F(SpaceWeatherAnimationPathTest, TheSolarWindForecastCardOpensFromItsId) {
  // Only this card's own feed is served, so the three frames below must come from it.
  serveFrames(weather::kEnlilFramesPath);
  pump();
  weather::AnimationPlayerCard* card = openCard("sw_forecast", "solarWindForecastCard");
  ASSERT_NE(card, nullptr) << "start-up installs the card";
  EXPECT_EQ(card->state()->frames().size(), 3u);
  // This card has a fixed feed and so offers no button for choosing a source.
  EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("modelSourceButton")), nullptr);
}

}  // namespace
}  // namespace orvane::root
