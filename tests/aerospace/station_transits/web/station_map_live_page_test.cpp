// The station map page in the browser engine: once its page has loaded, a
// tick of the running clock moves the station through the page's
// updateStation. Tiles come from the local server; nothing here reaches the
// internet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineView>

#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/ui/station_map_page.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

// Drives the page from outside only: it changes the shared planning time, bumps the shared tick,
// and then reads the marker back from the page's script variables.
TEST(StationMapLivePage, ATickMovesTheStationOnTheLoadedPage) {
  // Qt WebEngine reads this variable when it starts its processes, so it has to be set before the
  // first web view exists.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The downcast of webController() further down relies on the Qt host being the one installed
  // here.
  platform::web::installQtWebPages();
  QWidget window;
  common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  window.resize(640, 480);
  const TleRecord iss = parseTle(
      "ISS (ZARYA)\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  // The epoch field 08264.51782528 means day 264.51782528 of 2008, which is 20 September, about
  // 12:25:40 UTC.
  const base::DateTime epoch = elementSetEpoch(iss);
  // The planning time belongs to a process-wide instance, so it is set before the page is built
  // and cleared again at the end of the test.
  common::PlanningContext::instance().applyPlanningTime(epoch);
  orvane::testing::LocalHttpServer server;
  auto* page = new StationMapPage({.elementSet = iss, .stationName = "ISS", .time = epoch}, &window,
                                  server.url("/tiles/{z}/{x}/{y}.png"));
  page->resize(window.size());
  window.show();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->pageLoaded(); }, std::chrono::seconds(60)));

  // At 15.72 revolutions a day, 20 minutes is about 0.22 of an orbit, or 79 degrees along the
  // track, so a marker that stayed put cannot match the expected position.
  const base::DateTime later = epoch.add(base::Duration::minutes(20));
  // The time changes before the tick, so whatever the tick sets off already sees the later
  // instant.
  common::PlanningContext::instance().applyPlanningTime(later);
  common::liveClockTick().setValue(common::liveClockTick().value() + 1);
  const StationMapData expected = computeStationMapData(iss, later, 0, 0);
  auto& web = static_cast<platform::web::QtWebPageHost&>(*page->webController());
  // The update reaches the page asynchronously, so the latitude is polled until it matches; the
  // longitude is then read once.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return std::abs(runTask(web.runScript("station.getLatLng().lat")).toDouble() - expected.subpoint[0]) < 1e-9; },
      std::chrono::seconds(20)));
  EXPECT_NEAR(runTask(web.runScript("station.getLatLng().lng")).toDouble(), expected.subpoint[1], 1e-9);
  EXPECT_EQ(runTask(web.runScript("trackLine.getLatLngs().length")).toInt(), 25);
  ASSERT_NE(page->infoPanel(), nullptr);
  EXPECT_TRUE(page->infoPanel()->isVisible());
  // QRect::bottom() is the last row inside the rectangle, so height - 13 leaves a 12-pixel gap: in
  // a parent 480 pixels high the panel ends at row 467, with rows 468 to 479 below it.
  EXPECT_EQ(page->infoPanel()->geometry().bottom(), page->infoPanel()->parentWidget()->height() - 13);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/common_view_snapshots");
  // QPixmap::save does not create directories, so the folder must exist first.
  QDir().mkpath(dir);
  EXPECT_TRUE(window.grab().save(dir + "/station_map_live_page.png"));
  common::PlanningContext::instance().clearPlanningTime();
  // The server is declared after the window and so is destroyed before it. Deleting the page here
  // ends it while its tile server still runs, and also takes it off the window's child list.
  delete page;
  platform::web::setWebPageHostFactory({});
}

TEST(StationMapLivePage, AClickOnTheAttributionLinkOpensTheBrowserAndTheMapStays) {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  // The launcher is never handed to the page; constructing it has to be enough for opened() to
  // receive the link, so it must outlive the click.
  orvane::testing::RecordingUrlLauncher launcher;
  QWidget window;
  common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  window.resize(640, 480);
  const TleRecord iss = parseTle(
      "ISS (ZARYA)\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  const base::DateTime epoch = elementSetEpoch(iss);
  common::PlanningContext::instance().applyPlanningTime(epoch);
  orvane::testing::LocalHttpServer server;
  auto* page = new StationMapPage({.elementSet = iss, .stationName = "ISS", .time = epoch}, &window,
                                  server.url("/tiles/{z}/{x}/{y}.png"));
  page->resize(window.size());
  window.show();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->pageLoaded(); }, std::chrono::seconds(60)));
  auto& web = static_cast<platform::web::QtWebPageHost&>(*page->webController());
  const QString before = runTask(web.runScript("location.href")).toString();
  // Yields an empty string instead of a script error when there is no anchor. The href property
  // gives the resolved absolute URL, which is the form compared with the launcher's.
  const QString link = runTask(web.runScript("(() => { const a = document.querySelector("
                                             "'.leaflet-control-attribution a'); return a ? a.href : ''; })()"))
                           .toString();
  EXPECT_FALSE(link.isEmpty()) << "the attribution carries a link";
  runTask(web.runScript("document.querySelector('.leaflet-control-attribution a').click()"));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !launcher.opened().empty(); }, std::chrono::seconds(30)));
  // EXPECT does not stop the test, so this guard keeps front() off an empty list while the
  // clean-up below still runs.
  if (!launcher.opened().empty()) {
    EXPECT_EQ(launcher.opened().front().url, link.toStdString());
  }
  EXPECT_EQ(runTask(web.runScript("location.href")).toString(), before);
  // typeof gives 'undefined' for an undeclared name instead of throwing, so a replaced page shows
  // up as false.
  EXPECT_TRUE(runTask(web.runScript("typeof station !== 'undefined'")).toBool()) << "the map page stays";
  common::PlanningContext::instance().clearPlanningTime();
  delete page;
  platform::web::setWebPageHostFactory({});
}

}  // namespace
}  // namespace orvane::aerospace
