// The Sun page on the user's path: the front page's tool-card route opens it
// by its catalogue id, the live image of the first channel comes from the
// local SDO server, a time-lapse load veils it, and a failed image shows the
// error panel.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "home/front_page/tool_card_catalogue.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/sun_imagery_services.h"
#include "weather/sun_imagery/ui/live_sun_page.h"
#include "weather/sun_imagery/ui/sun_image_error_panel.h"
#include "weather/sun_imagery/ui/sun_image_viewer.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// Draws the picture the local server hands out: a disc of radius 220 around the centre of a 512
// pixel square, which leaves 256 - 220 = 36 black pixels at each side.
std::string sunPng() {
  QImage image(512, 512, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the background is filled before the disc is drawn.
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient disc(QPointF(256, 256), 220);
  disc.setColorAt(0, QColor(255, 200, 90));
  disc.setColorAt(1, QColor(200, 90, 20));
  painter.setBrush(disc);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(256, 256), 220, 220);
  // The painter has to let go of the image before it is saved.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class LiveSunPagePathTest : public orvane::testing::AppStartTest {
 protected:
  // The addresses are stored before the base class starts the application, so that requests made
  // during start-up already go to the local server.
  void SetUp() override {
    auto& preferences = platform::Preferences::instance();
    preferences.setString(weather::kSdoHostKey, server.url("/sdo"));
    preferences.setString(weather::kSwpcBaseUrlKey, server.url("/swpc"));
    orvane::testing::AppStartTest::SetUp();
  }
  // The reverse order of SetUp(): the application ends first, and only then are the local
  // addresses taken away, so it does not fall back to other hosts while it is still running.
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    auto& preferences = platform::Preferences::instance();
    preferences.remove(weather::kSdoHostKey);
    preferences.remove(weather::kSwpcBaseUrlKey);
  }
  // Each call moves the test clock by 3 x 200 = 600 ms and delivers the deferred deletes, so that
  // widgets replaced by a rebuild are gone before the next search.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(200));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Searches only below the given widget, which hides the fixture's own root inside this method.
  // Gives null when nothing matches.
  template <typename T>
  T* first(QWidget* root) const {
    for (QWidget* child : root->findChildren<QWidget*>()) {
      if (auto* typed = dynamic_cast<T*>(child)) return typed;
    }
    return nullptr;
  }
  void look(const char* name) {
    snapshot(name);
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) view->grab().save(shots + "/" + name + ".png");
  }

  // A member of the fixture, so it has its address before SetUp() runs and still answers while
  // TearDown() ends the application.
  LocalHttpServer server;
};

TEST_F(LiveSunPagePathTest, TheCardOpensThePageWithTheLiveSunThenLoadingAndAFailedImage) {
  EXPECT_TRUE(home::isCatalogueCard("live_sun"));
  // The path ends in .jpg, but header and body are both PNG. The routes are set before the page
  // opens, because its first image is requested as soon as it does.
  server.route("GET", "/sdo/assets/img/latest/latest_1024_HMIIC.jpg",
               LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = sunPng()});
  // This is the image the page asks for when channel 3 is selected at the end of the test.
  server.route("GET", "/sdo/assets/img/latest/latest_1024_0304.jpg", LocalHttpServer::Response{.status = 503});
  pump();

  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "live_sun"}}));
  weather::LiveSunPage* page = nullptr;
  // The page is looked up again on each turn, and its state must be there too, since the checks
  // below dereference it.
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* current = currentPage();
    page = current ? current->findChild<weather::LiveSunPage*>() : nullptr;
    return page && page->isVisible() && page->state();
  })) << "start-up installs the page";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.live_sun"));
  // The image arrives over a real local connection while the page runs on the test clock, so each
  // turn pumps both. The view is searched again each time, as a rebuild may replace it.
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    auto* image = first<weather::SunFrameImageView>(page);
    return image && image->status() == weather::SunFrameImageView::Status::shown;
  })) << "the live image of the first channel loads";
  auto* title = page->findChild<QLabel*>(QStringLiteral("liveSunTitle"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), QStringLiteral("Diru Sun"));
  auto* channel = page->findChild<QWidget*>(QStringLiteral("sunChannelPill"));
  ASSERT_TRUE(channel);
  // No route is set for the /swpc addresses, so these requests end in errors; the summary must be
  // filled and the refresh over all the same.
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !page->state()->refreshing && page->state()->summary.has_value();
  })) << "the summary and the regions answer (here with errors)";
  look("live_sun_page");

  // A reference to the page's own state, so it also shows what the page changes later, such as the
  // channel index.
  weather::LiveSunPageState& state = *page->state();
  // Sets the state of a running load by hand, with 9 of 24 frames in, so the veil can be checked
  // without a real time-lapse.
  state.change([&] {
    state.loadingFrames = true;
    state.preloadTotal = 24;
    state.preloadedCount = 9;
  });
  pump();
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("sunImageVeil")));
  look("live_sun_page_loading");
  // The load is undone before the channel changes, so that the error panel is not checked under a
  // loading state.
  state.change([&] {
    state.loadingFrames = false;
    state.preloadTotal = 0;
    state.preloadedCount = 0;
  });

  // Another channel whose latest image the server does not have.
  page->selectSunChannel(3);
  // The index changes at once, while the failed image is only known after the request, which is
  // awaited next.
  EXPECT_EQ(state.channelIndex, 3);
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return first<weather::SunImageErrorPanel>(page) != nullptr;
  })) << "a failed image shows the error panel";
  EXPECT_FALSE(state.issueLog.issueLogEntries().empty()) << "the failed summary and regions are in the issue log";
  look("live_sun_page_error");
}

}  // namespace
}  // namespace orvane::root
