// The rocket visibility map in the browser engine: the bundled map library,
// the drawn layers and the fitted view, with tiles from the local server;
// nothing here reaches the internet. These tests load the engine, so they
// carry the "web" label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/rocket_visibility_map.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

// As for the station map pages: the engine's own teardown of a page shown from
// an HTML string trips these checks inside libQt6WebEngineCore, which is not
// ours and not instrumented.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

RocketLaunch duskLaunch(const char* id, const char* orbit) {
  RocketLaunch launch;
  launch.id = id;
  launch.name = "Falcon 9 | Dusk test";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);
  launch.padLatitude = 28.5;
  launch.padLongitude = -80.6;
  launch.orbitName = orbit;
  return launch;
}

class RocketVisibilityMapPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
  void SetUp() override {
    platform::web::installQtWebPages();
    RocketTrajectoryStore::instance().resetForTesting();
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    platform::Preferences::instance().setString(kVisibilityMapTileUrlKey, server.url("/tiles/{z}/{x}/{y}.png"));
    (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
    window.resize(520, 720);
  }
  void TearDown() override {
    platform::web::setWebPageHostFactory({});
    platform::Preferences::instance().remove(kVisibilityMapTileUrlKey);
    RocketTrajectoryStore::instance().resetForTesting();
  }

  // Shows the page and waits until its map has loaded.
  platform::web::QtWebPageHost& open(RocketLaunch launch) {
    page = new RocketVisibilityMap(std::move(launch), &window);
    window.layout()->addWidget(page);
    auto& web = static_cast<platform::web::QtWebPageHost&>(*page->webController());
    bool loaded = false;
    const QMetaObject::Connection watch =
        QObject::connect(web.webView(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    window.show();
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }, std::chrono::seconds(60)));
    // A later load must not reach this frame's flag.
    QObject::disconnect(watch);
    return web;
  }
  static QVariant run(platform::web::QtWebPageHost& web, const char* script) { return runTask(web.runScript(script)); }
  void save(platform::web::QtWebPageHost& web, const char* name) {
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          for (const auto& request : server.requests()) {
            if (request.path.rfind("/tiles/", 0) == 0) return true;
          }
          return false;
        },
        std::chrono::seconds(30)))
        << "tiles come from the configured server";
    QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/" + name + ".png"));
    EXPECT_TRUE(web.webView()->grab().toImage().save(QCoreApplication::applicationDirPath() + "/" + name + "_map.png"));
  }

  orvane::testing::LocalHttpServer server;
  QWidget window;
  RocketVisibilityMap* page = nullptr;
};

TEST_F(RocketVisibilityMapPageTest, TheGtoPlumeMapDrawsItsCellsTrackAndPadWithTheBundledLibrary) {
  auto& web = open(duskLaunch("web-gto", "Geostationary Transfer Orbit"));
  ASSERT_TRUE(page->transitMap());
  const RocketTransitMap& map = *page->transitMap();
  EXPECT_EQ(run(web, "L.version").toString(), "1.9.4");
  EXPECT_EQ(run(web, "D.cells.length").toInt(), static_cast<int>(map.cells.size()));
  // Layers: tiles, one rectangle per cell, one line per track segment, each
  // transit line of two points or more with its two end marks, and the pad.
  int expected = 1 + static_cast<int>(map.cells.size()) + std::max(0, static_cast<int>(map.track.size()) - 1) + 1;
  for (const auto* line : {&map.sunTransit, &map.moonTransit}) expected += line->size() >= 2 ? 3 : 0;
  EXPECT_EQ(run(web, "(() => { let n = 0; map.eachLayer((l) => { if (!(l instanceof L.Renderer)) n++; }); return n; })()")
                .toInt(),
            expected);
  // The view holds the pad, the apex and every cell centre.
  EXPECT_TRUE(run(web, "map.getBounds().contains([D.padLat, D.padLng]) && map.getBounds().contains([D.apexLat, D.apexLng])"
                       " && D.cells.every((c) => map.getBounds().contains([c[0], c[1]]))")
                  .toBool());
  EXPECT_EQ(run(web, "map.getMaxZoom()").toInt(), 11);
  save(web, "rocket_visibility_map_page_gto");
}

TEST_F(RocketVisibilityMapPageTest, TheLowOrbitMapColoursTheSegmentsByStageAndLight) {
  auto& web = open(duskLaunch("web-leo", "Low Earth Orbit"));
  ASSERT_TRUE(page->transitMap());
  // Each segment's colour: the later point's stage 1 red, else sunlit at both ends, else grey.
  const QString colours = run(web, "(() => { const out = []; map.eachLayer((l) => { if (l instanceof L.Polyline &&"
                                   " !(l instanceof L.Polygon) && l.options.weight === 3) out.push(l.options.color); });"
                                   " return out.join(','); })()")
                              .toString();
  const RocketTransitMap& map = *page->transitMap();
  QStringList expected;
  for (std::size_t i = 1; i < map.track.size(); ++i) {
    const auto& a = map.track[i - 1];
    const auto& b = map.track[i];
    expected << (b[3] == 1 ? "#ff453a" : a[2] == 1 && b[2] == 1 ? QString::fromStdString(visibilityMapHtmlOptions().sunlitTrackColour) : "#8895a7");
  }
  EXPECT_EQ(colours, expected.join(','));
  save(web, "rocket_visibility_map_page_leo");
}

TEST_F(RocketVisibilityMapPageTest, AClickOnTheAttributionLinkOpensTheBrowserAndTheMapStays) {
  orvane::testing::RecordingUrlLauncher launcher;
  auto& web = open(duskLaunch("web-link", "Low Earth Orbit"));
  const QString before = run(web, "location.href").toString();
  const QString link = run(web, "(() => { const a = document.querySelector('.leaflet-control-attribution a');"
                                " return a ? a.href : ''; })()")
                           .toString();
  ASSERT_FALSE(link.isEmpty()) << "the attribution carries a link";
  run(web, "document.querySelector('.leaflet-control-attribution a').click()");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !launcher.opened().empty(); }, std::chrono::seconds(30)));
  EXPECT_EQ(launcher.opened().front().url, link.toStdString());
  // One more script round trip: a navigation would have replaced the document by now.
  EXPECT_EQ(run(web, "location.href").toString(), before);
  EXPECT_TRUE(run(web, "typeof map !== 'undefined' && typeof D !== 'undefined'").toBool()) << "the map page stays";
}

}  // namespace
}  // namespace orvane::aerospace
