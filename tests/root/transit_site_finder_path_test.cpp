// The started application's shooting-location finder, a staff tool: with an
// analysis held (served from the cache while the backend cannot be reached),
// the transit windows page's "Find Shooting Locations" opens the finder for
// the page's day; its search runs the real transit site search in its worker
// and ends in the result (here: the analysis's week has no transits near the
// observer) with the controls enabled again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_site_analysis_run.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_popup_overlay.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/typed_children.h"
#include "user_data/account/account_service.h"

namespace orvane::root {
namespace {

// The cached archive is built for this point and the camera is moved to the same point, so both
// have to use this one pair.
constexpr double kLatitude = 46.54;
constexpr double kLongitude = 7.98;

// Runs the test against the started application with two things swapped: a backend address that
// nobody answers, and an account port that hands out the fixture's own user. The view and the
// hand-driven clock come from the base fixture.
class TransitSiteFinderPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    // Nothing listens on the unused port, so backend requests cannot get an answer. It is set
    // before the base SetUp, so the application already starts with this address.
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    // The analysis cache is shared by the whole process. The test later expects exactly one entry
    // in it, so anything an earlier test left has to go first.
    aerospace::corridorSiteAnalysisCache().clear();
    orvane::testing::StartedAppTest::SetUp();
    // After start-up, which fills the port with the real account.
    account.emplace(common::backendUserDataPort, [this](auto& port) {
      // The lambda reads the member each time it is called, so a later change to user->level shows
      // up in the next call without filling the port again.
      port.signedInUser = [this] { return user; };
    });
    root = view.findChild<AppRoot*>();
    // If this fails, GoogleTest skips the test body but still runs TearDown, so TearDown must not
    // rely on root.
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  // The corridor layer is switched off while the application is still up, because its controller
  // is a singleton that outlives the test. The account fill is undone last, so code that asks for
  // the signed-in user during shutdown still gets the fixture's one.
  void TearDown() override {
    map::dismissMapPopupOverlay();
    orvane::testing::runTask(corridors().setCorridorLayerEnabled(false));
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(aerospace::kCorridorCacheKey);
    orvane::testing::StartedAppTest::TearDown();
    aerospace::corridorSiteAnalysisCache().clear();
    account.reset();
  }
  static aerospace::AircraftCorridorController& corridors() {
    return aerospace::AircraftCorridorController::instance();
  }
  // The finder's spinner turns for ever, so time is moved on by a step
  // rather than settled.
  void settle() {
    // One call moves the clock on by five steps of 400 ms, 2 seconds in all. Each round runs
    // microtasks and events after its step, so work started by one round can finish in the next.
    for (int i = 0; i < 5; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QApplication::processEvents();
      // processEvents does not carry out deleteLater requests made at this loop level. Without
      // this line, closed widgets would remain children of the view and the lookups below could
      // still find them.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Goes from the first frame to the home page: accepts the consent screen if it is up, then moves
  // the clock past the splash and its finish delays. Returns null when the current route or the
  // gate's content is of another type.
  home::HomePage* homePage() {
    orvane::testing::settleWithEvents(clock);
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // Returns the first button whose text or object name matches. isVisibleTo asks whether the
  // button or a parent below the view is hidden, not whether another widget covers it.
  QAbstractButton* shownButton(const QString& textOrName) {
    for (QAbstractButton* button : orvane::testing::childrenOfType<QAbstractButton>(&view)) {
      if (button->isVisibleTo(&view) && (button->text() == textOrName || button->objectName() == textOrName)) {
        return button;
      }
    }
    return nullptr;
  }
  bool shownNamed(const char* name) {
    // Goes through every widget of that name, as a hidden one may come before the shown one.
    for (QWidget* widget : view.findChildren<QWidget*>(name)) {
      if (widget->isVisibleTo(&view)) return true;
    }
    return false;
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  // An optional lets the fill start after the base SetUp and end at a chosen point in TearDown.
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  // Found inside the view, not owned by the fixture.
  AppRoot* root = nullptr;
};

TEST_F(TransitSiteFinderPathTest, TheTransitWindowsPageOpensTheFinderWhoseSearchRunsOnTheHeldAnalysis) {
  // Preferences hold text, so the archive's bytes are stored as base64. This has to happen before
  // showCorridorsOnMap, which needs an analysis while the backend gives no answer.
  platform::Preferences::instance().setString(
      aerospace::kCorridorCacheKey,
      base::encodeBase64(aerospace::corridorTestSiteArchive(kLatitude, kLongitude, {{12, 5000}, {30, 36000}})));
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  // Without animation the camera stands at the archive's point before the corridors are asked for.
  map::homeMapCamera().moveCamera(
      {.target = common::GeoPoint{kLatitude, kLongitude}, .zoom = 9, .animate = false});
  settle();
  orvane::testing::runTask(corridors().showCorridorsOnMap());
  ASSERT_NE(corridors().siteResult(), nullptr);

  aerospace::openTransitWindowsPage(page);
  QAbstractButton* finderButton = nullptr;
  // The outcome is kept in a variable instead of being asserted at once, so that a failure can
  // first list what was on screen.
  const bool found = orvane::testing::runLoopUntil([&] {
    settle();
    finderButton = shownButton("transitWindowsFindSpot");
    return finderButton != nullptr;
  });
  if (!found) {
    for (QAbstractButton* b : orvane::testing::childrenOfType<QAbstractButton>(&view)) {
      // ADD_FAILURE records and carries on, so each visible button is reported before the
      // assertion below ends the test.
      if (b->isVisibleTo(&view)) ADD_FAILURE() << "shown: " << b->objectName().toStdString() << " " << b->text().toStdString();
    }
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(finderButton->text(), "Find Shooting Locations");
  finderButton->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return shownButton("siteFinderSearch") != nullptr;
  }));
  QAbstractButton* search = shownButton("siteFinderSearch");
  // click() does nothing on a disabled button, and the wait for a result would then run until its
  // limit.
  ASSERT_TRUE(search->isEnabled());
  look("transit_site_finder_app_idle");

  search->click();
  // Missing progress alone would not prove an end, since it is also missing before the search
  // starts, so one of the outcomes must show as well. The error counts as an end too, which lets a
  // failed search stop the wait and be reported below. The limit is in real time because the
  // worker does not follow the test's clock.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        settle();
        return !shownNamed("siteFinderProgress") &&
               (shownNamed("siteFinderEmpty") || shownNamed("siteFinderAccessHint") || shownNamed("siteFinderError"));
      },
      std::chrono::seconds(60)));
  EXPECT_FALSE(shownNamed("siteFinderError"));
  EXPECT_TRUE(shownButton("siteFinderSearch")->isEnabled());
  // The cache was emptied in SetUp, so this entry was added during the test.
  EXPECT_EQ(aerospace::corridorSiteAnalysisCache().size(), 1u);
  look("transit_site_finder_app_result");

  // Losing staff rights empties the open page.
  user->level = 20;
  corridors().requestCorridorPublish();
  // Writing the field tells nobody. This notification makes the account's listeners look again,
  // and the port now answers with level 20 instead of 30.
  user_data::accountService().listeners().notifyChanged();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return shownButton("siteFinderSearch") == nullptr;
  }));
  // The count falls from 1 to 0: the held analysis goes together with the page's contents.
  EXPECT_EQ(aerospace::corridorSiteAnalysisCache().size(), 0u);
}

}  // namespace
}  // namespace orvane::root
