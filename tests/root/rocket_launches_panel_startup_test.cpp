// The rocket launches panel as the user reaches it: the ephemeris page's
// sky-objects tab, its rocket tile, then the panel; and the rocket launches
// tool card of the tool pages. The launch list is served by the local server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QUuid>

#include "aerospace/rockets/launch_list_state.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/rockets/ui/launch_row.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/front_page/ui/routes.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// Position of the sky-objects tab in the page's tab bar, so it has to follow any change in the tab
// order.
constexpr int kSkyObjectsTab = 3;

// Builds the service's answer: launches p0, p1 and p2, then "dusk" as the fourth. The tests depend
// on this order, taking "dusk" from row 3 and p1 from row 1.
std::string launchesBody() {
  nlohmann::json results = nlohmann::json::array();
  // Times are counted from now so that these launches are still to come: p0 in 30 hours, p1 in 70
  // and p2 in 110.
  const base::DateTime first = base::DateTime::now().toUtc().add(base::Duration::hours(30));
  const std::vector<std::pair<std::string, std::string>> launches{
      {"Long March 2F/G | Shenzhou 23", "Jiuquan Satellite Launch Center, People's Republic of China"},
      {"Falcon 9 Block 5 | Starlink Group 12-7", "Cape Canaveral SFS, FL, USA"},
      {"Electron | Owl Night Long", "Onenui Station, Mahia Peninsula, New Zealand"}};
  for (std::size_t i = 0; i < launches.size(); ++i) {
    results.push_back({{"id", "p" + std::to_string(i)},
                       {"name", launches[i].first},
                       {"net", first.add(base::Duration::hours(40 * static_cast<int>(i))).toIso8601String()},
                       {"net_precision", {{"name", "Minute"}}},
                       {"launch_service_provider", {{"name", i == 0 ? "CASC" : i == 1 ? "SpaceX" : "Rocket Lab"}}},
                       {"pad", {{"name", "Launch Area 4"},
                                {"latitude", "28.5"},
                                {"longitude", "-80.6"},
                                {"location", {{"name", launches[i].second}}}}}});
  }
  // A launch from Cape Canaveral just after sunset: its plume is lit over a
  // darkening sky, so its transit map has cells to show.
  results.push_back({{"id", "dusk"},
                     {"name", "Falcon 9 | Dusk"},
                     {"net", "2027-03-01T23:45:00Z"},
                     {"net_precision", {{"name", "Second"}}},
                     {"pad", {{"name", "Space Launch Complex 40"},
                              {"latitude", "28.56"},
                              {"longitude", "-80.58"},
                              {"location", {{"name", "Cape Canaveral SFS, FL, USA"}}}}}});
  // The count has to equal the number of results, three from the loop plus "dusk".
  return nlohmann::json{{"count", 4}, {"results", results}}.dump();
}

// The server's answer is held in `body` and `status`, which a test may change before the list is
// requested. The usual path is acceptPrivacyTerms, then openPanelFromTheRocketTile, then a wait
// for the rows, since the launches arrive after the panel is already open.
class RocketLaunchesPanelStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void SetUp() override {
    // Never the real service: the list comes from the local server.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The handler reads `status` when a request arrives, not when the route is set up, so a test
    // can turn the service into a failing one after SetUp.
    server.route("GET", prefix + "/2.3.0/launches/upcoming/", [this](const orvane::testing::RecordedRequest&) {
      return LocalHttpServer::Response{.status = status, .body = status == 200 ? body : std::string()};
    });
    // The address is set before the base SetUp, so the app already starts with the local server as
    // its launch service.
    platform::Preferences::instance().setString(aerospace::kLaunchLibraryBaseUrlKey, server.url(prefix) + "/");
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    // Opening a launch moves the planning time to its liftoff.
    common::PlanningContext::instance().clearPlanningTime();
    // The open tool is closed while the page still exists; the base TearDown comes last because
    // page() looks the page up in the app's view.
    if (page() != nullptr) page()->model().closeTool();
    // The tests set this shared state to step 0, which should not carry over into the next one.
    home::TimeSliderState::instance().setTimeScaleStep(4);
    // Consent, the chosen tab and the service address are stored preferences, so they are removed
    // to let the next start begin without them.
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    platform::Preferences::instance().remove(aerospace::kLaunchLibraryBaseUrlKey);
    orvane::testing::AppStartTest::TearDown();
  }

  // The assertions leave only this helper when they fail, not the calling test, which then stops
  // at its own check for the panel.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // There is no consent screen once the terms have been accepted, and then nothing needs to be
    // clicked.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
  planning::EphemerisPage* page() const {
    // Null when there is no view or the page is not in it; both TearDown and the tile helper check
    // for that.
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  // Opens the page, its sky-objects tab and taps the rocket tile.
  aerospace::LaunchListView* openPanelFromTheRocketTile() {
    planning::EphemerisPage* shown = page();
    if (!shown) return nullptr;
    // Step 0 opens the panel fully, so that the tab bar and the tiles can be clicked.
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    QTest::mouseClick(shown->tabBar()->button(kSkyObjectsTab), Qt::LeftButton);
    settle();
    // The tab view declares no meta-object: found by its C++ type.
    planning::ephemeris::SkyObjectsTabView* tab = nullptr;
    for (QWidget* child : shown->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<planning::ephemeris::SkyObjectsTabView*>(child)) tab = found;
    }
    // The rocket tile is the third, so fewer than three tiles would put the index below out of
    // range.
    if (!tab || tab->tileRow()->tileViews().size() < 3) return nullptr;
    planning::EphemerisTileView* rocketTile = tab->tileRow()->tileViews()[2];
    // The tile was taken by position, so its key confirms that it is the rocket one before it is
    // tapped.
    EXPECT_EQ(rocketTile->tile().key, "ephemeris.aerospace.rocket_launches");
    QTest::mouseClick(rocketTile, Qt::LeftButton);
    // No settle here: the list's spinner turns until the launches arrive.
    orvane::testing::runLoopUntil([shown] { return dynamic_cast<aerospace::LaunchListView*>(shown->toolView()); });
    // The cast is repeated because the wait may have ended without the list; callers then get null
    // and stop.
    return dynamic_cast<aerospace::LaunchListView*>(shown->toolView());
  }

  LocalHttpServer server;
  // Built anew for each test, so the launch times are counted from that test's start.
  std::string body = launchesBody();
  int status = 200;
};

TEST_F(RocketLaunchesPanelStartupTest, TheRocketTileOpensThePanelWithTheLaunches) {
  acceptPrivacyTerms();
  aerospace::LaunchListView* list = openPanelFromTheRocketTile();
  ASSERT_NE(list, nullptr) << "the rocket tile opens the rocket launches panel";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return list->rows().size() == 4; }));
  ASSERT_TRUE(planning::EphemerisSlots::instance().headerTitle.value());
  EXPECT_EQ(*planning::EphemerisSlots::instance().headerTitle.value(), QStringLiteral("Rocket Launches"));
  EXPECT_NE(list->locationPill(), nullptr);
  // The tool rests the panel folded; opened fully for the look.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  EXPECT_GT(list->height(), 200);
  snapshot("rocket_launches_panel_normal");
  // Closing the panel takes any launch off the map.
  aerospace::RocketLaunch focus;
  // A launch with an empty map is enough here: it only has to be selected, so that closing has
  // something to clear.
  focus.id = "p1";
  aerospace::selectedRocketLaunch().setValue(aerospace::SelectedRocketLaunch{focus, {}});
  planning::EphemerisSlots::instance().runHeaderClose();
  settle();
  // Closing has to do both, remove the tool from the page and deselect the launch.
  EXPECT_EQ(page()->toolFrame(), nullptr);
  EXPECT_FALSE(aerospace::selectedRocketLaunch().value());
}

TEST_F(RocketLaunchesPanelStartupTest, ATappedLaunchWithARegionGoesOnTheMapAndThePanelShowsItsHeader) {
  acceptPrivacyTerms();
  aerospace::LaunchListView* list = openPanelFromTheRocketTile();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return list->rows().size() == 4; }));
  aerospace::LaunchRow* dusk = list->rows()[3];
  // The row is taken by position, so its id is checked before the click; another launch might have
  // no region to show.
  ASSERT_EQ(dusk->launch().id, "dusk");
  dusk->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return aerospace::selectedRocketLaunch().value() && list->transitHeader() != nullptr;
  }));
  EXPECT_EQ(aerospace::selectedRocketLaunch().value()->launch.id, "dusk");
  // "dusk" has a fixed time and pad chosen so that its plume is lit, which is why cells can be
  // demanded here. The other launches move with the current time and give no such certainty.
  EXPECT_FALSE(aerospace::selectedRocketLaunch().value()->map.cells.empty());
  EXPECT_EQ(list->transitHeader()->title(), QStringLiteral("Falcon 9 | Dusk"));
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  snapshot("rocket_launches_panel_transit");
  // The selection is shared by the process and would otherwise still be set when the next test
  // starts.
  aerospace::selectedRocketLaunch().setValue(std::nullopt);
}

TEST_F(RocketLaunchesPanelStartupTest, AServiceErrorSaysTheLaunchServiceFailedWithTheIssue) {
  // Set before the panel is opened, so the list request is answered with a 500 and an empty body.
  status = 500;
  acceptPrivacyTerms();
  aerospace::LaunchListView* list = openPanelFromTheRocketTile();
  ASSERT_NE(list, nullptr);
  // No rows will come in this case, so the wait is for the message that takes their place.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !list->bodyMessage().isEmpty(); }));
  EXPECT_EQ(list->bodyMessage(),
            QStringLiteral("Couldn't load The Space Devs · LL2 data — Server error, try again later"))
      << "a list never had is not an empty one";
  // The failure also has to be logged once, not only shown as text.
  EXPECT_EQ(list->state()->issues.issueLogEntries().size(), 1u);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  snapshot("rocket_launches_panel_error");
}

TEST_F(RocketLaunchesPanelStartupTest, TheRocketLaunchesToolCardOpensTheLaunchList) {
  acceptPrivacyTerms();
  // The route is pushed without waiting for its task, because the page has to be looked at while
  // it is open.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "rocket_launches"}}));
  QWidget* shown = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    // There may be no current page while the route is changing, so null is checked before the
    // name.
    shown = currentPage();
    return shown && shown->objectName() == QStringLiteral("toolCardPage.rocket_launches");
  }));
  // The widget is fetched by object name and then cast, as the list declares no meta-object that
  // findChild could match by type.
  auto* list = dynamic_cast<aerospace::LaunchListView*>(shown->findChild<QWidget*>(QStringLiteral("launchListView")));
  ASSERT_NE(list, nullptr) << "the card shows the launch list, not the unavailable notice";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return list->rows().size() == 4; }));
  EXPECT_EQ(list->rows()[1]->launch().name, "Falcon 9 Block 5 | Starlink Group 12-7");
  settle();
  // The page scrolls the list: it stands as tall as its rows ask, even though
  // they arrived after it was laid out.
  EXPECT_EQ(list->height(), list->heightForWidth(list->width()));
  // A lower bound as well, since an empty list could also match its own small height.
  EXPECT_GT(list->height(), 300);
  snapshot("rocket_launches_tool_card");
}

}  // namespace
}  // namespace orvane::root
