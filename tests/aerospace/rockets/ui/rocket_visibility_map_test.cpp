// The rocket visibility map page: its modes and passivation times, the
// heading adjuster, what it hands the web view, the "no visible region"
// texts, and the route that finds the launch in the upcoming list.
#include "aerospace/rockets/ui/rocket_visibility_map.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QUuid>

#include "aerospace/rockets/ui/launch_heading_adjuster.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/ui/rocket_visibility_panels.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "aerospace/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "rocket_ui_test_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;

// Half an hour after sunset at Cape Canaveral: the plume climbs into sunlight
// above a darkening sky.
RocketLaunch duskLaunch(const char* orbit) {
  RocketLaunch launch;
  // The orbit name goes into the id, so launches for different orbits have separate keys in the
  // trajectory store ("vis-Low Earth Orbit" for one). Two launches for the same orbit share an id
  // and whatever is stored under it.
  launch.id = std::string("vis-") + orbit;
  launch.name = "Falcon 9 | Dusk test";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);
  launch.padLatitude = 28.5;
  launch.padLongitude = -80.6;
  launch.orbitName = orbit;
  return launch;
}

// The upcoming list as the launch service answers it: a GTO and a low-orbit
// launch at dusk, and one without a pad.
constexpr const char* kUpcomingBody = R"({"count": 3, "results": [
  {"id": "gto-1", "name": "Falcon 9 | Comsat 7", "net": "2025-03-01T23:50:00Z",
   "pad": {"latitude": "28.5", "longitude": "-80.6", "location": {"name": "Cape Canaveral, FL, USA"}},
   "mission": {"orbit": {"name": "Geostationary Transfer Orbit", "abbrev": "GTO"}},
   "rocket": {"configuration": {"full_name": "Falcon 9 Block 5"}}},
  {"id": "leo-1", "name": "Falcon 9 | Starlink 12-3", "net": "2025-03-01T23:50:00Z",
   "pad": {"latitude": "28.5", "longitude": "-80.6", "location": {"name": "Cape Canaveral, FL, USA"}},
   "mission": {"orbit": {"name": "Low Earth Orbit", "abbrev": "LEO"}},
   "rocket": {"configuration": {"full_name": "Falcon 9 Block 5"}}},
  {"id": "nopad-1", "name": "Electron | Test", "net": "2025-03-01T23:50:00Z"}]})";

// Opens pages against a local server, with a recorder in place of a web engine. The host clears
// the trajectory tables when it is built and again when it is destroyed; the preferences are
// process-wide and are cleaned up in TearDown.
class RocketVisibilityMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web.emplace();
    // Set before a page is opened: the first test expects this address, placeholders included, in
    // the html that the page builds.
    platform::Preferences::instance().setString(kVisibilityMapTileUrlKey, server.url("/tiles/{z}/{x}/{y}.png"));
  }
  // Both keys are removed whichever of them the test set, since a leftover value would reach the
  // next test through the shared preferences. The recorder goes first, while the host and its
  // pages are still alive.
  void TearDown() override {
    web.reset();
    platform::Preferences::instance().remove(kVisibilityMapTileUrlKey);
    platform::Preferences::instance().remove(kLaunchLibraryBaseUrlKey);
  }
  // The page becomes a child of the content widget, which deletes it. A second open() in the same
  // test adds another page below the first instead of replacing it.
  RocketVisibilityMap* open(RocketLaunch launch) {
    return host.add(new RocketVisibilityMap(std::move(launch), host.content));
  }
  // Fills the upcoming list's cache from the fixture, served under a fresh
  // prefix (a cache entry of its own), as the launch list's fetch would.
  void fillUpcomingListCache() {
    // Id128 writes the id as 32 hex digits without braces or dashes, so it fits into a path as it
    // is.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    server.route("GET", prefix + "/2.3.0/launches/upcoming/", {.body = kUpcomingBody});
    platform::Preferences::instance().setString(kLaunchLibraryBaseUrlKey, server.url(prefix));
    // The launch without a pad counts too. An ASSERT in a helper leaves just the helper, so after
    // a failure here the calling test still goes on.
    ASSERT_EQ(orvane::testing::runTask(fetchUpcomingLaunches()).launches.size(), 3u);
  }

  // Members are destroyed from the last to the first, so the host and its pages go before the
  // server whose address they were given.
  LocalHttpServer server;
  std::optional<orvane::testing::RecordingWebPages> web;
  aerospace::testing::RocketViewHost host;
};

TEST_F(RocketVisibilityMapTest, AGtoLaunchStartsInPlumeModeWithTheLateCloudTime) {
  auto* page = open(duskLaunch("Geostationary Transfer Orbit"));
  EXPECT_FALSE(page->passivationMode());
  // 1620 s is 27 minutes, which lies between the 15 and 30 minute chips; that is why none of the
  // four is checked further down.
  EXPECT_DOUBLE_EQ(page->passivationSeconds(), 1620);
  ASSERT_TRUE(page->transitMap());
  ASSERT_TRUE(page->mapShown());
  EXPECT_EQ(page->loadCount(), 1);
  EXPECT_EQ(web->record->loads, 1);
  EXPECT_EQ(web->record->html.toStdString(), page->loadedHtml());
  EXPECT_NE(page->loadedHtml().find(R"("padLat":28.5,"padLng":-80.6)"), std::string::npos);
  EXPECT_NE(page->loadedHtml().find(server.url("/tiles/{z}/{x}/{y}.png")), std::string::npos);
  EXPECT_EQ(web->record->url.toString(), QString::fromLatin1(kVisibilityMapBaseUrl));
  ASSERT_NE(page->headingAdjuster(), nullptr) << "an estimated trajectory can be turned";
  ASSERT_NE(page->legend(), nullptr);
  ASSERT_NE(page->sourceChip(), nullptr);
  EXPECT_TRUE(page->noRegionText().isEmpty());

  // The selected chip does nothing; the other one switches and recomputes.
  page->modeBar()->plumeChip()->click();
  // Lets work queued by the click run first; otherwise a reload that comes a little later would
  // escape the count.
  QCoreApplication::processEvents();
  EXPECT_EQ(page->loadCount(), 1);
  page->modeBar()->passivationChip()->click();
  // The switch may come after click() has returned, so the event loop runs until it has happened,
  // for 5 s at the most.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->passivationMode(); }, std::chrono::seconds(5)));
  for (const int minutes : {5, 9, 15, 30}) {
    ASSERT_NE(page->modeBar()->timeChip(minutes), nullptr);
    EXPECT_FALSE(page->modeBar()->timeChip(minutes)->isChecked()) << "1620 s is none of the chips: " << minutes;
  }
  page->modeBar()->timeChip(15)->click();
  // The chip counts in minutes and the page in seconds: 15 × 60 = 900.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->passivationSeconds() == 900; }, std::chrono::seconds(5)));
  EXPECT_TRUE(page->modeBar()->timeChip(15)->isChecked());
}

TEST_F(RocketVisibilityMapTest, ALowOrbitLaunchOffersTheNineMinuteCloud) {
  auto* page = open(duskLaunch("Low Earth Orbit"));
  // 540 s is 9 minutes, so unlike the GTO time it matches a chip, which is checked as soon as
  // passivation mode is on.
  EXPECT_DOUBLE_EQ(page->passivationSeconds(), 540);
  page->setPassivationMode(true);
  ASSERT_NE(page->modeBar()->timeChip(9), nullptr);
  EXPECT_TRUE(page->modeBar()->timeChip(9)->isChecked());
  // Whatever the cloud gives, the page shows either the map or the passivation text.
  EXPECT_EQ(page->mapShown(), hasVisibleRegion(true, page->transitMap()));
  if (!page->mapShown()) {
    EXPECT_EQ(page->noRegionText(), "No visible region at this passivation time — the cloud isn't sunlit then, "
                                    "or no sky is dark within range. Try another T+ time.");
  }
}

TEST_F(RocketVisibilityMapTest, HeadingChangesRecomputeTheMapAndAnImportedTrackHidesTheAdjuster) {
  auto* page = open(duskLaunch("Low Earth Orbit"));
  ASSERT_NE(page->headingAdjuster(), nullptr);
  // The later counts are relative to this one. Starting from 1, the finished drag gives 2 and the
  // two recomputations of the reset give 4, which is loads + 3.
  const int loads = page->loadCount();
  page->headingAdjuster()->beginDrag();
  page->headingAdjuster()->updateDrag(0.5);
  EXPECT_EQ(page->loadCount(), loads) << "not live: nothing moves while dragging";
  page->headingAdjuster()->endDrag(0.5);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->loadCount() == loads + 1; }, std::chrono::seconds(10)));
  // A reset recomputes at once and again after the server refresh, with the
  // same adjuster in the rebuilt controls.
  LaunchHeadingAdjuster* adjuster = page->headingAdjuster();
  orvane::testing::runTask(adjuster->resetHeading());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->loadCount() == loads + 3; }, std::chrono::seconds(10)));
  EXPECT_EQ(page->headingAdjuster(), adjuster);
  EXPECT_FALSE(adjuster->manualHeadingStored());

  // Stored before the page is opened, under the same id as the launch below, because the page
  // finds the track through that id.
  RocketTrajectoryStore::instance().saveRocketTrack(
      "vis-imported", {{28.5, -80.6, 0, 0, 2}, {28.9, -79.9, 90, 150, 2}, {29.6, -78.5, 180, 300, 2}});
  RocketLaunch imported = duskLaunch("Low Earth Orbit");
  imported.id = "vis-imported";
  auto* importedPage = open(imported);
  EXPECT_EQ(importedPage->headingAdjuster(), nullptr);
}

TEST_F(RocketVisibilityMapTest, NoPadOrNoWebViewGivesTheNoRegionText) {
  RocketLaunch noPad = duskLaunch("Low Earth Orbit");
  // Without coordinates no transit map is computed, so nothing is loaded even though the recorder
  // is installed.
  noPad.padLatitude.reset();
  noPad.padLongitude.reset();
  auto* page = open(noPad);
  EXPECT_FALSE(page->transitMap());
  EXPECT_FALSE(page->mapShown());
  EXPECT_EQ(page->loadCount(), 0);
  EXPECT_EQ(page->noRegionText(), "The plume isn't sunlit at this launch time, so there's no visible region to map.");
  host.save("rocket_visibility_map_no_pad", {480, 640});

  web.reset();  // no web engine in this process
  // Opened after the reset, so the page is built with no web engine to be had. This is the reverse
  // of the case above: the map is computed and just the means to show it is missing.
  auto* withoutWeb = open(duskLaunch("Geostationary Transfer Orbit"));
  EXPECT_EQ(withoutWeb->webController(), nullptr);
  EXPECT_TRUE(withoutWeb->transitMap()) << "the map is still computed";
  EXPECT_FALSE(withoutWeb->mapShown());
  EXPECT_FALSE(withoutWeb->noRegionText().isEmpty());
}

TEST_F(RocketVisibilityMapTest, TheRouteFindsTheLaunchInTheUpcomingList) {
  // Page transitions run on this clock: each push is moved to its end.
  platform::ui::ManualAnimationClock clock;
  fillUpcomingListCache();
  // Taken after the cache is filled, so the fetch itself is already counted and a request made by
  // one of the pages would raise the number.
  const std::size_t listRequests = server.requests().size();
  platform::ui::RouteRegistry registry;
  registerAerospaceRoutes(registry);
  platform::ui::Navigator* navigator = host.add(new platform::ui::Navigator);
  host.window.resize(480, 640);
  host.overlay->resize(480, 640);
  host.window.show();
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  // Opens the route for one launch id and returns its page after loading, or null if the current
  // page is of another type. The push is started without waiting for its result, and each call
  // puts its page on top of the earlier ones.
  const auto openRoute = [&](const char* id) -> RocketVisibilityMapRoutePage* {
    platform::runDetached(navigator->push(registry.create(kRocketVisibilityMapRoute, {{"launchId", id}})));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(navigator->currentRoute()->name(), kRocketVisibilityMapRoute);
    auto* page = dynamic_cast<RocketVisibilityMapRoutePage*>(navigator->currentRoute()->page());
    // The && keeps a null page from being dereferenced: the expectation fails, and the caller's
    // ASSERT_NE then stops the test.
    EXPECT_TRUE(page && orvane::testing::runLoopUntil([&] { return !page->loading(); }, std::chrono::seconds(20)));
    // The clock moves just when it is told to, so without this step the picture would catch the
    // page at the start of its transition.
    clock.advance(std::chrono::seconds(2));
    QCoreApplication::processEvents();
    return page;
  };
  auto* gto = openRoute("gto-1");
  ASSERT_NE(gto, nullptr);
  ASSERT_NE(gto->mapPage(), nullptr);
  EXPECT_EQ(gto->mapPage()->launch().name, "Falcon 9 | Comsat 7");
  EXPECT_DOUBLE_EQ(gto->mapPage()->passivationSeconds(), 1620);
  EXPECT_TRUE(gto->mapPage()->mapShown());
  host.save("rocket_visibility_map_gto", {480, 640});

  auto* leo = openRoute("leo-1");
  ASSERT_NE(leo, nullptr);
  ASSERT_NE(leo->mapPage(), nullptr);
  EXPECT_DOUBLE_EQ(leo->mapPage()->passivationSeconds(), 540);
  host.save("rocket_visibility_map_leo", {480, 640});

  // An id that isn't in the list still ends the loading, but with a text in place of a map page.
  auto* gone = openRoute("no-longer-listed");
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->mapPage(), nullptr);
  EXPECT_EQ(gone->notFoundText(), "This launch is no longer in the list of upcoming launches.");
  EXPECT_EQ(server.requests().size(), listRequests) << "the pages read the cached list only";
  host.save("rocket_visibility_map_not_found", {480, 640});
}

}  // namespace
}  // namespace orvane::aerospace
