/*
 * Drives the home status banners from a fake map, a switchable device-offline test and the map's
 * internet probe flag, then checks which banners are posted and what their retries do. The early
 * tests read the banner centre directly, and the last one starts the whole app and follows the
 * banners to the strip on screen. Much of the state is process-wide, so the fixture resets it
 * before and after a test.
 */
#include "home/status/home_status_banners.h"
#include "support/app_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/home_banner_card.h"
#include "home/banners/ui/home_banner_strip.h"
#include "home/status/ports.h"
#include "map/surface/internet_probe.h"
#include "map/state/tile_retry_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/message_classes.h"
#include "root/locales/root_localization.h"
#include "root/splash/splash_host.h"
#include "home/status/sync_notice.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::ScopedPortFill;

// The map's inputs to the Google tiles banner, as the map will give them.
struct FakeMap {
  platform::ValueNotifier<std::string> engine{"google"};
  platform::ValueNotifier<std::optional<std::string>> style;
  platform::ValueNotifier<bool> unreachable{false};
  // The port's actions append their names here, so a test can check both which steps ran and in
  // what order.
  std::vector<std::string> calls;
  // Counts how often the banners ask for the inputs to listen to, which shows whether a second
  // start registered again.
  int tileInputReads = 0;
};

// Fills the map port with functions that read and record on the fake map. A test changes a
// notifier or the offline state and then looks at the banner centre. The banners are not started
// here, so a test that relies on the listeners calls startHomeStatusBanners itself.
class HomeStatusBannersTest : public ::testing::Test {
 protected:
  HomeStatusBannersTest()
      : port(homeStatusMapPort, [this](HomeStatusMapPort& services) {
          services.tileInputs = [this] {
            ++map.tileInputReads;
            return std::vector<platform::Listenable*>{&map.engine, &map.style, &map.unreachable};
          };
          services.baseMapEngine = [this] { return map.engine.value(); };
          services.homeMapStyle = [this] { return map.style.value(); };
          services.googleTilesUnreachable = [this] { return map.unreachable.value(); };
          services.runReconnectionSteps = [this] { map.calls.push_back("reconnect"); };
          services.detectGoogleTileRegion = [this](bool force) -> QCoro::Task<> {
            map.calls.push_back(force ? "detect forced" : "detect");
            co_return;
          };
          // Refresh and reload are recorded like the detection, so one list shows how the three
          // interleave during a Google retry.
          services.refreshGoogleTileOverlays = [this] { map.calls.push_back("refresh"); };
          services.reloadTileOverlay = [this](const std::string& id) { map.calls.push_back("reload " + id); };
        }) {
    // Each test starts the banners on its own map's inputs.
    resetHomeStatusBannersForTesting();
    // Starts from a known online state, since the flag is shared by the process and may hold what
    // an earlier test left.
    setOffline(false);
  }
  // The reset comes first, while the map's notifiers are still alive, because the members are
  // destroyed after this body. The banners posted by these tests are then removed by id, so none
  // reaches the next test.
  ~HomeStatusBannersTest() override {
    resetHomeStatusBannersForTesting();
    common::setDeviceOfflineTest([] { return false; });  // as the test main leaves it
    map::internetUnreachable().setValue(false);
    for (const char* id : {"offline", "google_tiles", "sync_failed"}) home::removeHomeBanner(id);
  }

  // Replacing the test function alone changes nothing that is cached, so the online flag is
  // refreshed straight after it. The lambda copies the bool and stays valid after this call
  // returns.
  void setOffline(bool offline) {
    common::setDeviceOfflineTest([offline] { return offline; });
    common::refreshOnlineFlag();
  }

  // Declared before the port, so it is built first and destroyed last: the port's lambdas point
  // into it.
  FakeMap map;
  ScopedPortFill<HomeStatusMapPort> port;
};

TEST_F(HomeStatusBannersTest, TheGoogleStylesAreTheSixRasterStyles) {
  for (const char* style : {"googleStandard", "googleSatellite", "googleTerrain", "googleOfficialStandard",
                            "googleOfficialSatellite", "googleOfficialTerrain"}) {
    EXPECT_TRUE(isGoogleRasterStyle(style)) << style;
  }
  // The near misses matter: "google" alone is the engine's name and not a style, and the empty
  // string is no style either.
  for (const char* style : {"osm", "google", "amapStandard", ""}) EXPECT_FALSE(isGoogleRasterStyle(style)) << style;
}

// Changes one input at a time. The Google banner needs all of these at once: the google engine, a
// Google raster style, unreachable tiles and a device that is online.
TEST_F(HomeStatusBannersTest, TheBannersFollowTheirConditions) {
  startHomeStatusBanners();
  startHomeStatusBanners();
  EXPECT_EQ(map.tileInputReads, 1) << "a second start adds no second set of listeners";
  EXPECT_FALSE(home::hasHomeBanner("offline"));
  EXPECT_FALSE(home::hasHomeBanner("google_tiles"));

  map.unreachable.setValue(true);
  // The style is still nullopt here, so unreachable tiles alone must not raise the banner.
  EXPECT_FALSE(home::hasHomeBanner("google_tiles")) << "no style chosen yet";
  map.style.setValue("googleSatellite");
  EXPECT_TRUE(home::hasHomeBanner("google_tiles"));
  EXPECT_EQ(home::topHomeBanner()->id, "google_tiles");

  setOffline(true);
  EXPECT_TRUE(home::hasHomeBanner("offline"));
  EXPECT_FALSE(home::hasHomeBanner("google_tiles")) << "offline, only the offline banner";
  setOffline(false);
  EXPECT_FALSE(home::hasHomeBanner("offline")) << "back online";
  // Nothing was set again on the map: the banner returns because its own conditions still hold
  // once the device is online.
  EXPECT_TRUE(home::hasHomeBanner("google_tiles"));

  map.style.setValue("osm");
  EXPECT_FALSE(home::hasHomeBanner("google_tiles")) << "another style removes it at once";
  map.style.setValue("googleTerrain");
  // The style is a Google one again and the tiles are still unreachable, so the engine is the one
  // condition that fails.
  map.engine.setValue("mapbox");
  EXPECT_FALSE(home::hasHomeBanner("google_tiles")) << "another engine";
}

TEST_F(HomeStatusBannersTest, TheOfflineRetryRepostsItsFailedFormOrReconnects) {
  setOffline(true);
  // The banners were not started in this test, so no listener posts the offline banner and it is
  // synced by hand.
  syncOfflineBanner();
  QWidget context;
  // The banner's texts are functions of a widget, so a bare widget with the English messages is
  // enough to read them.
  common::LocalizationScope::provide(&context, root::lookupCardMessages(common::parseLocaleName("en")), root::lookupAppLocalizations(common::parseLocaleName("en")));
  const home::HomeBanner* shown = home::topHomeBanner();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title(&context), "No network");
  EXPECT_EQ(shown->priority, 2);
  ASSERT_EQ(shown->actions.size(), 1u);
  EXPECT_EQ(shown->actions[0].label(&context), "Retry");

  int syncs = 0;
  // Counts the uploads. The fill covers both retries below: the one still offline must leave the
  // count at 0 and the one back online must raise it to 1.
  ScopedPortFill<HomeStatusSyncPort> sync(homeStatusSyncPort, [&](HomeStatusSyncPort& port) {
    port.syncPendingUserData = [&]() -> QCoro::Task<> {
      ++syncs;
      co_return;
    };
  });
  orvane::testing::runTask(shown->actions[0].run(&context));
  platform::drainMicrotasks();
  // The top banner is read again, not through the earlier pointer, because the failed retry posts
  // the banner anew with another message.
  EXPECT_EQ(home::topHomeBanner()->message(&context),
            "Still no connection. Check Airplane mode, Wi-Fi or mobile data, then try again.");
  EXPECT_TRUE(map.calls.empty());

  EXPECT_EQ(syncs, 0);

  setOffline(false);
  // Calls the retry directly, now that the device is online, and expects the map's reconnection
  // steps followed up by one sync.
  orvane::testing::runTask(retryOffline());
  EXPECT_EQ(map.calls, std::vector<std::string>{"reconnect"});
  EXPECT_EQ(syncs, 1) << "the network back uploads the pending changes once";
}

// Connected, but the map's probe after failed tiles found no internet: the
// app says it is offline, and its retry starts the map's tiles over instead
// of reconnecting.
TEST_F(HomeStatusBannersTest, NoInternetBehindTheConnectionShowsTheOfflineBanner) {
  startHomeStatusBanners();
  map.style.setValue("googleSatellite");
  map.unreachable.setValue(true);
  syncGoogleTilesBanner();
  ASSERT_TRUE(home::hasHomeBanner("google_tiles"));
  // The request counter belongs to the process, so the test compares with its value before the
  // retry and not with a fixed number.
  const int retriesBefore = map::baseTileRetryRequests().value();

  // The device itself still counts as online; the probe's flag alone must swap the Google banner
  // for the offline one.
  map::internetUnreachable().setValue(true);
  EXPECT_TRUE(home::hasHomeBanner("offline"));
  EXPECT_FALSE(home::hasHomeBanner("google_tiles")) << "without the internet no Google host is to blame";
  orvane::testing::runTask(retryOffline());
  EXPECT_EQ(map::baseTileRetryRequests().value(), retriesBefore + 1) << "the map loads its tiles again";
  EXPECT_TRUE(map.calls.empty()) << "no reconnection while the probe has not answered again";
  EXPECT_TRUE(home::hasHomeBanner("offline")) << "until the map's probe says otherwise";

  // Clearing the flag brings the Google banner back, as the style and the unreachable tiles have
  // not changed.
  map::internetUnreachable().setValue(false);
  EXPECT_FALSE(home::hasHomeBanner("offline")) << "tiles loaded again";
  EXPECT_TRUE(home::hasHomeBanner("google_tiles"));
}

TEST_F(HomeStatusBannersTest, TheGoogleRetryResetsTheTileRetriesAroundTheNewDetection) {
  auto& retries = map::TileRetryState::instance();
  // Three failures and one fetched overlay stand for a map that has been failing for a while. The
  // retry must empty the counts and reload the overlay both before and after the forced detection.
  retries.failureCounts()["google_sat"] = 3;
  retries.fetchedOverlayIds() = {"google_sat"};
  orvane::testing::runTask(retryGoogleTiles());
  EXPECT_EQ(map.calls, (std::vector<std::string>{"reload google_sat", "detect forced", "refresh", "reload google_sat"}));
  EXPECT_TRUE(retries.failureCounts().empty());
  // The retry state is a singleton, so the overlay id put in above is taken out again for later
  // tests.
  retries.fetchedOverlayIds().clear();
}

TEST_F(HomeStatusBannersTest, WithoutTheMapNoGoogleBannerIsShown) {
  // Covers the fixture's fill with a port whose functions are all empty, for the length of this
  // test.
  ScopedPortFill<HomeStatusMapPort> empty(homeStatusMapPort, [](HomeStatusMapPort& services) { services = {}; });
  syncGoogleTilesBanner();
  EXPECT_FALSE(home::hasHomeBanner("google_tiles"));
  orvane::testing::runTask(retryGoogleTiles());  // every step says it is not available
}

// The banners over the root view, as start-up shows them.
TEST_F(HomeStatusBannersTest, TheBannersShowOverTheRootView) {
  QWidget view;
  ASSERT_TRUE(orvane::testing::startAppOn(view));
  view.resize(720, 480);
  view.show();
  root::AppRoot* root = root::AppRoot::current();
  ASSERT_NE(root, nullptr);
  // Nothing floats over the start-up splash: the banners show once it has gone.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !root::splashShowing().value(); }, std::chrono::seconds(10)));
  // Three rounds, because handling events can queue new microtasks and those can post further
  // events. One pass could leave the layout or the text of a banner behind.
  const auto settle = [] {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  };
  // The entries run in order and build on each other: the second goes back online before its
  // banner can show, and the third removes the second's banner before posting its own.
  const struct {
    const char* name;
    std::function<void()> post;
    const char* title;
  } screens[] = {
      {"offline", [this] { setOffline(true); }, "No network"},
      {"google_tiles",
       [this] {
         setOffline(false);
         map.style.setValue("googleStandard");
         map.unreachable.setValue(true);
         // The listeners of the first start in this process may be another test's.
         syncGoogleTilesBanner();
       },
       "Map tiles unavailable"},
      {"sync_failed",
       [] {
         // Its conditions still hold at this point, so the Google banner is taken away by hand to
         // leave the strip to the sync notice.
         home::removeHomeBanner("google_tiles");
         home::postHomeBanner(syncFailedBanner());
       },
       "Sync failed"},
  };
  for (const auto& screen : screens) {
    screen.post();
    settle();
    home::HomeBannerStrip& banner = root->bannerStrip();
    // The centre may tell its change after the frame being drawn.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return banner.shownId() == screen.name; })) << screen.name;
    settle();
    EXPECT_TRUE(banner.isVisible()) << screen.name;
    const QRect shown(banner.mapTo(root, QPoint(0, 0)), banner.size());
    // The page area must still fill the whole root while a banner is up, so the banner takes no
    // room from the pages.
    EXPECT_EQ(QRect(root->navigator().mapTo(root, QPoint(0, 0)), root->navigator().size()), root->rect())
        << screen.name << ": it floats over the pages";
    EXPECT_GT(shown.height(), 0) << screen.name;
    // One pixel of slack covers QRect's integer centre. A strip 400 wide at x 160 in a root 720
    // wide spans 160 to 559, which gives 359, not 360.
    EXPECT_NEAR(shown.center().x(), root->width() / 2, 1) << screen.name << ": centred";
    const QString path = common::testing::snapshotDir() + "/home_banner_" + screen.name + ".png";
    EXPECT_TRUE(view.grab().save(path)) << path.toStdString();
  }
  // A new language reaches the banner shown; a narrow window wraps its text.
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  view.resize(380, 480);
  settle();
  // The banner was not posted again, so the German title shows that a visible card looks up its
  // text anew when the language changes.
  EXPECT_EQ(root->bannerStrip().card()->findChild<QLabel*>("homeBannerTitle")->text(), "Synchronisierung fehlgeschlagen");
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/home_banner_sync_failed_de_narrow.png"));
  // Clears the chosen language, which is shared by the process, so that later tests do not run in
  // German.
  common::chosenLocaleNotifier().setValue(std::nullopt);

  home::removeHomeBanner("sync_failed");
  settle();
  // The card closes before the strip goes.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !root->bannerStrip().isVisible(); }));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return root->navigator().geometry().top() == 0; }))
      << "the pages take the room back";
  // The default view is cleared before the root is deleted, and the microtasks are drained last so
  // that work queued by the teardown runs inside this test.
  platform::ui::setDefaultView(nullptr);
  delete root;
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::home
