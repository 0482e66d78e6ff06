// The started application's corridor transit windows page, a staff tool:
// opened the way the corridor panels open it (openTransitWindowsPage) with an
// analysis served from the corridor cache, it computes the day's Sun and Moon
// windows and shows them; for others it does not open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "aerospace/corridors/transit_windows_cache.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/startup/ui/splash_host.h"
#include "root/startup/ui/splash_overlay.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// The cached corridor site and the map camera both use this point, so the map looks at the place
// the cache has data for. Change them together.
constexpr double kLatitude = 46.54;
constexpr double kLongitude = 7.98;

// Fixture that starts the application with a corridor analysis already in its cache and a
// signed-in user the test controls. Tests go through homePage() first and then open the tool from
// the page it returns.
class CorridorTransitWindowsPathTest : public orvane::testing::StartedAppTest {
 protected:
  // The preferences are written before the base class starts the application, so they are there
  // for whatever reads them during start-up. The windows cache is emptied too, so that results of
  // an earlier test cannot stand in for computed ones.
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    // Points the backend at a local port where nothing listens, so requests to it fail on this
    // machine and reach no real server.
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    prefs.setString(aerospace::kCorridorCacheKey,
                    base::encodeBase64(aerospace::corridorTestSiteArchive(kLatitude, kLongitude, {{12, 5000}, {30, 36000}})));
    aerospace::transitWindowsCache().clear();
    orvane::testing::StartedAppTest::SetUp();
    // After the start-up, which fills the port with the app's own account.
    account.emplace(common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; });
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  // Pops the open pages down to the first and settles, so they are gone before the application is.
  // The account fill is released last, which keeps the test's user in the port during the base
  // class's teardown.
  void TearDown() override {
    while (root && root->navigator().canPop()) root->navigator().pop();
    settle();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(aerospace::kCorridorCacheKey);
    orvane::testing::StartedAppTest::TearDown();
    account.reset();
  }
  // Repeats the round because finished animations, microtasks and events can each queue more of
  // the others. Do not call it while the windows page is computing: the turning spinner is an
  // animation too, and pump() is meant for that time.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Walks from the current route through the split and the privacy gate to the home page,
  // accepting the consent if it is asked for. Returns null when a layer is not of the expected
  // type.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    // Steps past the splash animation and the two delays after it. Settling alone may stop at the
    // last running animation, before those delays have passed.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    // Moves without animation, so the camera needs no clock time to arrive.
    map::HomeMapController::instance().camera().moveCamera(
        {.target = common::GeoPoint{kLatitude, kLongitude}, .zoom = 9, .animate = false});
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // The loop without settling animations: the page's spinner turns while it computes.
  void pump() {
    // Advances by a single step of 16 ms, about one frame at 60 per second, and returns even if
    // animations are still running.
    clock.advance(std::chrono::milliseconds(16));
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  // Searches the view afresh on each call and gives null while no such page exists, so callers
  // need not hold a pointer across turns of the loop.
  aerospace::CorridorTransitWindowsPage* shownPage() {
    return view.findChild<aerospace::CorridorTransitWindowsPage*>("corridorTransitWindowsPage");
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  // The port's function reads this member on each call, so a test can change the level midway
  // without filling the port again.
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  // Optional because it can be filled only after start-up and must be released at a chosen moment
  // in TearDown.
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  AppRoot* root = nullptr;
};

TEST_F(CorridorTransitWindowsPathTest, StaffOpenThePageAndSeeTheDaysWindowsOfTheLoadedCorridors) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);

  // Level 20 is refused and 30 below is let in, with the same page and user otherwise, so the
  // level alone makes the difference.
  user->level = 20;
  aerospace::openTransitWindowsPage(page);
  settle();
  EXPECT_EQ(shownPage(), nullptr) << "not a staff user";

  user->level = 30;
  aerospace::openTransitWindowsPage(page);
  pump();
  ASSERT_NE(shownPage(), nullptr);
  aerospace::AircraftCorridorController& corridors = aerospace::AircraftCorridorController::instance();
  // Waits for all the signs together: the page exists, the corridors have a result, a key has been
  // recorded and loading is over. Not loading would be too weak alone, as it could also hold
  // before the work has begun.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        pump();
        aerospace::CorridorTransitWindowsPage* shown = shownPage();
        return shown && corridors.siteResult() && shown->lastKey() && !shown->loading();
      },
      std::chrono::seconds(30)));
  aerospace::CorridorTransitWindowsPage* shown = shownPage();
  EXPECT_FALSE(shown->failed());
  EXPECT_TRUE(shown->selectedDate().has_value());
  // Whether there are windows depends on the day and the sky, so neither outcome is fixed. The
  // test ties the display to the data: rows exactly when windows() has entries, and the "none"
  // label exactly when it is empty.
  const bool rows = shown->findChild<QWidget*>("transitWindowRow") != nullptr;
  const bool none = shown->findChild<QLabel*>("transitWindowsNone") != nullptr;
  EXPECT_EQ(rows, !shown->windows().empty());
  EXPECT_EQ(none, shown->windows().empty());
  clock.advance(std::chrono::milliseconds(400));  // the page's slide-in
  pump();
  look("corridor_transit_windows_page");
}

}  // namespace
}  // namespace orvane::root
