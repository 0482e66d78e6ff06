// The station transit map page in the browser engine: the bundled map library,
// the layers, the view and the live update. Tiles come from the local server;
// nothing here reaches the internet. These tests load the engine, so they
// carry the "web" label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWebEngineView>
#include <QWidget>

#include "aerospace/station_transits/ui/station_transit_map_view.h"
#include "common/l10n/message_lookup.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

// Tearing down a page shown from an HTML string (QWebEngineView::setHtml) makes
// the engine's own code free an object with a sized delete of another size,
// which AddressSanitizer reports from inside libQt6WebEngineCore; that code is
// not ours and not instrumented, so this check is off for these tests only.
// The engine also keeps objects of such a page (and fontconfig's) to the end
// of the process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

StationTransitMapData passData(bool withCorridor) {
  StationTransitMapData data;
  data.stationName = "ISS";
  data.observer = {48.1, 11.6};
  data.subpoint = {47.0, 8.0};
  data.track = {{46, 6}, {47, 8}, {48, 10}};
  data.hasPass = true;
  if (withCorridor) {
    data.center = {48.3, 11.9};
    data.corridorPolygon = std::vector<common::GeoPoint>{{48.0, 11.0}, {48.6, 12.4}, {48.5, 12.5}, {47.9, 11.1}};
    data.corridorCenter = {{47.95, 11.05}, {48.55, 12.45}};
    data.corridorBorderA = {{48.0, 11.0}, {48.6, 12.4}};
    data.corridorBorderB = {{47.9, 11.1}, {48.5, 12.5}};
  }
  return data;
}

class StationTransitMapPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
  void SetUp() override {
    platform::web::installQtWebPages();
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(640, 480);
  }
  void TearDown() override { platform::web::setWebPageHostFactory({}); }

  // Shows the view and waits until its page has loaded.
  platform::web::QtWebPageHost& open(StationTransitMapData data) {
    view = new StationTransitMapView(std::move(data), std::nullopt, server.url("/tiles/{z}/{x}/{y}.png"), &window);
    view->resize(640, 480);
    window.show();
    auto& page = static_cast<platform::web::QtWebPageHost&>(*view->page());
    bool loaded = false;
    const QMetaObject::Connection watch =
        QObject::connect(page.webView(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }, std::chrono::seconds(60)));
    // A later load must not reach this frame's flag.
    QObject::disconnect(watch);
    return page;
  }

  static int layerCount(platform::web::QtWebPageHost& page) {
    return runTask(page.runScript("(() => { let n = 0; map.eachLayer((layer) => { if (!(layer instanceof L.Renderer)) n++; }); return n; })()")).toInt();
  }

  orvane::testing::LocalHttpServer server;
  QWidget window;
  StationTransitMapView* view = nullptr;
};

TEST_F(StationTransitMapPageTest, APassWithItsCorridorDrawsEveryLayerWithTheBundledLibrary) {
  auto& page = open(passData(true));
  EXPECT_EQ(runTask(page.runScript("L.version")).toString(), "1.9.4");
  // Tiles, track, station, observer, centre, sight line, band, centre line, two borders.
  EXPECT_EQ(layerCount(page), 10);
  EXPECT_TRUE(runTask(page.runScript("map.getBounds().contains([48.1, 11.6]) && map.getBounds().contains([48.6, 12.4])"))
                  .toBool());
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        for (const auto& request : server.requests()) {
          if (request.path.rfind("/tiles/", 0) == 0) return true;
        }
        return false;
      },
      std::chrono::seconds(30)))
      << "tiles come from the configured server";
  QImage shot = page.webView()->grab().toImage();
  EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/station_transit_map_page.png"));
}

TEST_F(StationTransitMapPageTest, WithoutCentreAndCorridorOnlyTheBasicLayersFittedToTheTrack) {
  auto& page = open(passData(false));
  EXPECT_EQ(layerCount(page), 4) << "tiles, track, station, observer";
  EXPECT_TRUE(runTask(page.runScript("map.getBounds().contains([46, 6]) && map.getBounds().contains([48.1, 11.6])"))
                  .toBool());
  runTask(page.runScript("updateStation({subpoint: [10, 20], track: [[9, 19], [10, 20]]})"));
  EXPECT_DOUBLE_EQ(runTask(page.runScript("station.getLatLng().lat")).toDouble(), 10.0);
  EXPECT_EQ(runTask(page.runScript("trackLine.getLatLngs().length")).toInt(), 2);
}

TEST_F(StationTransitMapPageTest, AClickOnTheAttributionLinkOpensTheBrowserAndTheMapStays) {
  orvane::testing::RecordingUrlLauncher launcher;
  auto& page = open(passData(false));
  const QString before = runTask(page.runScript("location.href")).toString();
  const QString link = runTask(page.runScript("(() => { const a = document.querySelector("
                                              "'.leaflet-control-attribution a'); return a ? a.href : ''; })()"))
                           .toString();
  ASSERT_FALSE(link.isEmpty()) << "the attribution carries a link";
  runTask(page.runScript("document.querySelector('.leaflet-control-attribution a').click()"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !launcher.opened().empty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(launcher.opened().front().url, link.toStdString());
  EXPECT_EQ(runTask(page.runScript("location.href")).toString(), before);
  EXPECT_TRUE(runTask(page.runScript("typeof map !== 'undefined'")).toBool()) << "the map page stays";
}

}  // namespace
}  // namespace orvane::aerospace
