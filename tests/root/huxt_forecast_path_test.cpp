// The HUXt forecast card on the user's path: the front page's tool-card route
// opens it by its catalogue id, the dashboard image comes from the local
// bucket, and play cuts the published animation into frames.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "home/front_page/tool_card_catalogue.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/video_frame_extractor.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/space_weather/huxt_frames.h"
#include "weather/space_weather/ui/huxt_forecast_card.h"

namespace orvane::root {
namespace {

namespace fs = std::filesystem;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// Paints a 480 by 270 picture, a yellow-to-violet disc on light grey, and returns it encoded as
// PNG, so that the server can hand out a real image without a fixture on disk. The painter is
// ended before the save, as the image must not be read while it is still being painted on.
std::string dashboardPng() {
  QImage image(480, 270, QImage::Format_RGB32);
  image.fill(QColor(245, 245, 245));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient speed(QPointF(170, 135), 120);
  speed.setColorAt(0, QColor(250, 220, 60));
  speed.setColorAt(1, QColor(40, 30, 110));
  painter.setBrush(speed);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(170, 135), 120, 120);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Starts the application with its HUXt bucket address pointing at the test's own server. The
// address is written before the base set-up runs, so that whatever start-up reads already names
// the local bucket.
class HuxtForecastPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(weather::kHuxtBucketUrlKey, server.url("/huxt"));
    orvane::testing::AppStartTest::SetUp();
    // Frames left by an earlier run would let the card show an animation that this test never
    // extracted. The error_code form does not throw when the folder cannot be removed.
    std::error_code ignored;
    fs::remove_all(weather::huxtFrameRoot(), ignored);
  }
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(weather::kHuxtBucketUrlKey);
  }
  // Moves the test clock by 3 x 400 = 1200 ms in all. Each round first lets timers come due, then
  // runs the microtasks and Qt events that follow. Deferred deletes are sent by hand because
  // processEvents() alone may leave them queued. Several rounds are needed as one round's work can
  // queue more for the next.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void look(const char* name) {
    snapshot(name);
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) view->grab().save(shots + "/" + name + ".png");
  }

  // Built before SetUp() asks for its address, and kept until after TearDown(), so the application
  // has a bucket for its whole run.
  LocalHttpServer server;
};

TEST_F(HuxtForecastPathTest, TheCardOpensFromItsIdShowsTheDashboardAndPlaysTheAnimation) {
  EXPECT_TRUE(home::isCatalogueCard("huxt_forecast"));
  const std::string image = "/huxt/WSA_DONKI_huxt_forecast_latest.png";
  // HEAD and GET are routed separately, so a check for the file and its download both find an
  // answer.
  server.route("HEAD", image, LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}});
  server.route("GET", image, LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = dashboardPng()});
  std::ifstream in(fs::path(ORVANE_HUXT_VIDEOS) / "huxt_5s.mp4", std::ios::binary);
  const std::string video{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string animation = "/huxt/WSA_DONKI_huxt_animation_latest.mp4";
  // HEAD and GET carry the same ETag, so both describe one version of the animation.
  server.route("HEAD", animation, LocalHttpServer::Response{.headers = {{"ETag", "\"path\""}}});
  server.route("GET", animation, LocalHttpServer::Response{.headers = {{"ETag", "\"path\""}}, .body = video});
  pump();

  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "huxt_forecast"}}));
  weather::HuxtForecastCard* card = nullptr;
  // The checks run from the page to the card to its state, as each one uses the pointer tested
  // before it. The card found last stays in the outer variable for the rest of the test.
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* page = currentPage();
    card = page ? page->findChild<weather::HuxtForecastCard*>() : nullptr;
    return card && card->isVisible() && card->state() && card->state()->available();
  })) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.huxt_forecast"));
  // The clock moves only when the test advances it, so pump() runs inside each try. A box higher
  // than 160 pixels is taken as the sign that the picture has arrived.
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    QWidget* box = card->findChild<QWidget*>(QStringLiteral("huxtImage"));
    return box && box->height() > 160;
  })) << "the dashboard image loads";
  look("huxt_card_in_app");

  // The skip leaves the test here, after the route and the dashboard image have been checked, so
  // those checks count in builds without an extractor too.
  if (!platform::videoFrameExtractorAvailable()) GTEST_SKIP() << "built without a video-frame extractor";
  platform::runDetached(card->state()->playOrExtractHuxtFrames());
  // Not extracting is also true before the work has begun, so the frames must be there as well.
  // Cutting a real video takes real time, hence the limit of 60 seconds.
  ASSERT_TRUE(runLoopUntil([&] { return !card->state()->extracting() && !card->state()->frames().empty(); },
                           std::chrono::seconds(60)));
  // Playback follows the extraction without a second call; the toggle below is the first one made.
  EXPECT_TRUE(card->state()->playing());
  card->state()->toggleHuxtPlayback();
  pump();
  look("huxt_card_in_app_frames");
}

}  // namespace
}  // namespace orvane::root
