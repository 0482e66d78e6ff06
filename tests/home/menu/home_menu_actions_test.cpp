/*
 * Drives the home menu's actions through a real window and navigator, with the pages and services
 * behind them replaced by callbacks in homeMenuPort. A test fills the port, calls an action, lets
 * the window settle and then looks at the top route or at what the callbacks recorded. Hooks,
 * paste mode, the pending panel request and the planning time are shared by the whole process, so
 * they are put back after use. Two plain tests cover the plan name and the day key, and a snapshot
 * fixture at the end saves pictures of a sheet and of a notice.
 */
#include "home/menu/home_menu_actions.h"

#include <QLabel>
#include <QPainter>
#include <vector>

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "common/widgets/panes/nested_page_host.h"
#include "common/widgets/panes/layout_nested_pages.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "home/menu/list_pages.h"
#include "home/menu/page_beside_map.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "common/context/planning_context.h"
#include "home/shell/home_page_hooks.h"
#include "planning/ephemeris/home_panel_request.h"
#include "platform/ui/side_panel_route.h"
#include "platform/ui/theme.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using orvane::testing::ScopedPortFill;
using viewfinder::ViewfinderBackground;

// The object name equals the text, so a test can find the page with findChild or recognise it
// after it was handed over. The label is returned without a parent.
QWidget* labelled(const char* name) {
  auto* page = new QLabel(name);
  page->setObjectName(name);
  return page;
}

class HomeMenuActionsTest : public common::testing::ViewTest {
 protected:
  // Left empty so that a test opens the window itself, at the size it needs; the tests without a
  // window skip that step.
  void SetUp() override {}
  void TearDown() override {
    // These values live in singletons and would reach the next test. They are reset before the
    // base class takes its own fixture down.
    homePageHooks() = {};
    pasteModeNotifier().setValue(false);
    planning::HomePanelRequests::instance().take();
    ViewTest::TearDown();
  }

  // The name of the route on top of the window's navigator.
  std::string topRoute() const { return navigator->currentRoute()->name(); }
};

// The limits 780 and 1200 are those of the layout rule, checked here through the route that is
// built from it. The route is inspected without being pushed.
TEST_F(HomeMenuActionsTest, ListPagesSlideInAsASheetWhereTheMapKeepsRoom) {
  const struct {
    int windowWidth;
    int sheetWidth;
    bool preferFullPage;
    bool sheet;
  } cases[] = {{779, kListSheetWidth, false, false},
               {780, kListSheetWidth, false, true},
               {1199, kPlanListSheetWidth, true, false},
               {1200, kPlanListSheetWidth, true, true}};
  for (const auto& c : cases) {
    openWindow({c.windowWidth, 700});
    auto route = listPageRoute(home, [] { return labelled("list"); }, "L", c.sheetWidth, c.preferFullPage);
    // The type of the route tells the two presentations apart: a null result means a full page.
    auto* sheet = dynamic_cast<platform::ui::SidePanelRoute*>(route.get());
    EXPECT_EQ(sheet != nullptr, c.sheet) << c.windowWidth;
    EXPECT_EQ(route->name(), "L");
    if (sheet != nullptr) {
      EXPECT_TRUE(sheet->barrierDismissible());
      // Black at 46 of 255, about 18 percent, so the map stays visible behind the sheet.
      EXPECT_EQ(sheet->barrierColor(), QColor(0, 0, 0, 46));
    }
  }
}

TEST_F(HomeMenuActionsTest, MarkerListOpensAsALeftSheetOfItsWidth) {
  openWindow({1000, 700});
  // Declared before the fill, so it is destroyed after it and the callback's reference stays
  // valid.
  std::optional<common::GeoPoint> given;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.userMarkerListPage = [&](std::optional<common::GeoPoint> place) {
      given = place;
      return labelled("markers");
    };
  });
  openUserMarkerList(home);
  settle();
  ASSERT_EQ(topRoute(), kUserMarkerListRoute);
  QWidget* page = window->findChild<QWidget*>("markers");
  ASSERT_NE(page, nullptr);
  // Mapped to the window, since x() alone would be relative to the page's parent. 0 means flush
  // with the left edge.
  EXPECT_EQ(page->mapTo(window.get(), QPoint(0, 0)).x(), 0);
  EXPECT_EQ(page->width(), kListSheetWidth);
}

TEST_F(HomeMenuActionsTest, ListsWithoutTheirPageSayTheyAreNotAvailable) {
  openWindow({1000, 700});
  // An empty port has no page factories, so both calls have to cope with callbacks that are not
  // set.
  ScopedPortFill fill(homeMenuPort, [](HomeMenuPort& port) { port = {}; });
  const auto routes = navigator->routes().size();
  openUserPlanList(home);
  openUserTrackList(home);
  settle();
  // An unavailable list must not leave a route behind, so the number of routes is compared rather
  // than the top name.
  EXPECT_EQ(navigator->routes().size(), routes);
}

// A stored key that is not active still leads to the credentials. For the 3D tiles an active
// Cesium key opens the viewfinder, but when neither key is active the credentials open at the
// Google entry, even if the stored key is the Cesium one.
TEST_F(HomeMenuActionsTest, ViewfinderBackgroundsOpenTheViewfinderOrTheCredentials) {
  const struct {
    ViewfinderBackground background;
    std::vector<std::string> activeKeys, storedKeys;
    std::optional<std::string> credentialsFor;  // else the viewfinder opens
  } cases[] = {
      {ViewfinderBackground::picture, {}, {}, std::nullopt},
      {ViewfinderBackground::streetView, {"google_streetview"}, {"google_streetview"}, std::nullopt},
      {ViewfinderBackground::streetView, {}, {"google_streetview"}, "google_streetview"},
      {ViewfinderBackground::streetView, {}, {}, "google_streetview"},
      {ViewfinderBackground::google3dTiles, {"cesium_ion"}, {"cesium_ion"}, std::nullopt},
      {ViewfinderBackground::google3dTiles, {}, {"cesium_ion"}, "google_3d_tiles"},
      {ViewfinderBackground::google3dTiles, {}, {}, "google_3d_tiles"},
  };
  for (const auto& c : cases) {
    // Each case gets a new window, so a credentials page from the case before cannot be taken for
    // the result of this one.
    openWindow({1000, 700});
    std::optional<ViewfinderBackground> opened;
    std::optional<std::string> focused;
    auto has = [](const std::vector<std::string>& keys) {
      // The list is captured by value, so the returned check does not depend on the argument it
      // was made from.
      return [keys](const std::string& id) { return std::find(keys.begin(), keys.end(), id) != keys.end(); };
    };
    ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
      port.isProviderKeyActive = has(c.activeKeys);
      port.hasProviderKey = has(c.storedKeys);
      port.openViewfinderMode = [&](const QWidget*, ViewfinderBackground background) { opened = background; };
      port.providerCredentialsPage = [&](std::optional<std::string> provider, std::optional<std::string>) {
        focused = provider;
        return labelled("credentials");
      };
    });
    openViewfinderWithSource(home, c.background);
    settle();
    // Both recorders are checked in both branches: exactly one of the viewfinder and the
    // credentials page may have been asked for.
    if (c.credentialsFor) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(focused, c.credentialsFor);
      EXPECT_EQ(topRoute(), "ProviderCredentialsPage");
    } else {
      EXPECT_EQ(opened, c.background);
      EXPECT_FALSE(focused);
    }
  }
}

// The refresh callbacks run in the order of their registration, and the selection is cleared after
// them. The callback taken out from the middle must not run and must not disturb its neighbours.
TEST_F(HomeMenuActionsTest, PasteModeRefreshesTheHomeAndClearsSelections) {
  std::vector<std::string> calls;
  auto first = registerHomeRefreshCallback([&] { calls.push_back("first"); });
  auto removed = registerHomeRefreshCallback([&] { calls.push_back("removed"); });
  auto last = registerHomeRefreshCallback([&] { calls.push_back("last"); });
  removed.remove();
  homePageHooks().clearHomeSelection = [&] { calls.push_back("selection"); };
  // The selected aircraft is held by a shared feed, apart from the home page's own selection hook,
  // so its clearing is checked separately.
  aerospace::LiveAircraftFeed::instance().selectedAircraft().setValue("abc");

  enterPasteMode(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "selection"}));
  EXPECT_EQ(aerospace::LiveAircraftFeed::instance().selectedAircraft().value(), std::nullopt);
  EXPECT_TRUE(pasteModeNotifier().value());
}

// The slider is reset before the request is announced, so a listener that opens the panel finds
// the time already reset. The order in calls shows this.
TEST_F(HomeMenuActionsTest, PlanningFeaturesOpenTheirTab) {
  std::vector<std::string> calls;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.resetDateTimeSlider = [&] { calls.push_back("slider"); };
  });
  auto listener = planning::HomePanelRequests::instance().listenable().addListener([&] { calls.push_back("request"); });
  EXPECT_TRUE(openPlanningFeature("planning.timelapse.shoot.multiday"));
  EXPECT_EQ(calls, (std::vector<std::string>{"slider", "request"}));
  // The parts after the tab, shoot.multiday, are not passed on: the request carries the tab index
  // 1 and an empty path.
  EXPECT_EQ(planning::HomePanelRequests::instance().pending(), (planning::HomePanelRequest{.featurePath = "", .tabIndex = 1}));
  // The same tab asked again is announced again.
  planning::HomePanelRequests::instance().take();
  // Cleared after take(), so an announcement made by taking the request would not be counted.
  calls.clear();
  EXPECT_TRUE(openPlanningFeature("planning.timelapse"));
  // Asked twice without a take() in between: the pending request is equal both times, yet each
  // call has to announce it.
  EXPECT_TRUE(openPlanningFeature("planning.timelapse"));
  EXPECT_EQ(calls, (std::vector<std::string>{"slider", "request", "slider", "request"}));

  planning::HomePanelRequests::instance().take();
  calls.clear();
  EXPECT_FALSE(openPlanningFeature("planning.tide"));
  // An id without a tab is turned down before the slider is touched.
  EXPECT_TRUE(calls.empty());
}

// The card named here as unavailable is left out and the others keep their order. The requested
// first card is passed on as it was given.
TEST_F(HomeMenuActionsTest, PhotoToolsOfferTheAvailableToolsInOrder) {
  openWindow();
  std::optional<ToolGroupRequest> shown;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.isToolCardAvailable = [](const std::string& id) { return id != "focal_length_calculator"; };
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  openPhotoTools(home, "panorama_calculator");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->cardIds, (std::vector<std::string>{"dof_calculator", "focus_stack_calculator",
                                                      "panorama_calculator", "exif_tool"}));
  EXPECT_EQ(shown->groupId, "photo_tools");
  EXPECT_EQ(shown->initialCard, "panorama_calculator");
  EXPECT_FALSE(shown->title.empty());
}

TEST_F(HomeMenuActionsTest, WeatherToolsOfferTheHorizonToolToStaffOnly) {
  openWindow();
  std::optional<ToolGroupRequest> shown;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.isToolCardAvailable = [](const std::string&) { return true; };
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  // Captured by reference below, so assigning a user later changes what the port answers without
  // filling it again.
  std::optional<common::SignedInUser> user;
  ScopedPortFill account(common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
    port.signedInUser = [&] { return user; };
  });
  // Opened signed out first: the seven cards everyone gets, without the horizon tool.
  openWeatherTools(home);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->cardIds, (std::vector<std::string>{"weather", "shoot_tonight", "sky_clarity", "sun_moon_visible",
                                                      "burning_clouds", "weather_range", "cloud_profile"}));
  EXPECT_EQ(shown->groupId, "weather_tools");
  EXPECT_FALSE(shown->title.empty());
  // The list is built anew at each opening: a staff sign-in shows at the next one.
  user = common::SignedInUser{.objectId = "u1", .sessionToken = "r:token", .level = 30};
  openWeatherTools(home, "horizon_bodies");
  EXPECT_EQ(shown->cardIds, (std::vector<std::string>{"weather", "shoot_tonight", "sky_clarity", "sun_moon_visible",
                                                      "burning_clouds", "weather_range", "cloud_profile",
                                                      "horizon_bodies"}));
  EXPECT_EQ(shown->initialCard, "horizon_bodies");
}

// The context widget decides where the settings go. A page inside a nested host gets them as the
// next page of that host; the home page, which is outside one, gets a new route on the navigator.
TEST_F(HomeMenuActionsTest, AppearanceSettingsOpenInTheirPane) {
  openWindow({1200, 800});
  ScopedPortFill fill(homeMenuPort,
                      [](HomeMenuPort& port) { port.appearanceSettingsPage = [] { return labelled("appearance"); }; });
  auto* host = new common::NestedPageHost([] { return labelled("root"); }, common::layoutNestedPages);
  auto hostRoute = navigator->push(std::make_unique<platform::ui::PageRoute>(host));
  settle();
  openAppearanceSettings(host->page(0));
  settle();
  ASSERT_EQ(host->pageCount(), 2);
  EXPECT_EQ(host->page(1)->objectName(), "appearance");

  // Outside a pane it covers the window as a page.
  const auto routes = navigator->routes().size();
  openAppearanceSettings(home);
  settle();
  EXPECT_EQ(navigator->routes().size(), routes + 1);
}

// A hidden pane host would take pages where they cannot be seen, so the home page is returned
// then, and likewise when there is no host.
TEST_F(HomeMenuActionsTest, NavigationContextIsTheShownPaneHost) {
  openWindow();
  auto* paneHost = new QWidget(home);
  paneHost->show();
  EXPECT_EQ(homeNavigationContext(home, paneHost), paneHost);
  paneHost->hide();
  EXPECT_EQ(homeNavigationContext(home, paneHost), home);
  EXPECT_EQ(homeNavigationContext(home, nullptr), home);
}

TEST_F(HomeMenuActionsTest, PageBesideTheMapNeedsAWideWindow) {
  openWindow({839, 700});
  auto* map = labelled("map");
  auto* page = labelled("page");
  // Both widgets are used again after this refusal, so it must neither delete them nor give them a
  // parent that goes away with the first window.
  EXPECT_EQ(pageBesideMap(home, map, page), nullptr);

  openWindow({1200, 800});
  auto* split = pageBesideMap(home, map, page);
  ASSERT_NE(split, nullptr);
  split->setParent(home);
  // Qt hides a widget when its parent is changed, so it has to be shown again.
  split->show();
  split->resize(1200, 800);
  // Halves of what the 1-wide divider leaves.
  EXPECT_EQ(map->geometry(), QRect(0, 0, 600, 800));
  EXPECT_EQ(page->x(), 601);
  // A split that exists already adapts to a later narrow size: at 700 the map is hidden and the
  // page takes the full width.
  split->resize(700, 800);
  EXPECT_FALSE(map->isVisibleTo(split));
  EXPECT_EQ(page->geometry(), QRect(0, 0, 700, 800));
}

TEST_F(HomeMenuActionsTest, AstroCalendarShowsThePlanLegendAndMovesThePlanningTime) {
  openWindow();
  std::optional<AstroCalendarRequest> given;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.astronomyCalendarPage = [&](AstroCalendarRequest request) {
      given = std::move(request);
      return labelled("calendar");
    };
  });
  AstroCalendarRequest request;
  // The key is the date written as year, month and day: 18 December 2026. The caller sets no
  // legend; the one checked below was added by the action.
  request.planDays[20261218] = {{.planId = "p1", .title = "Geminids"}};
  auto shown = openSkyEventCalendar(home, std::move(request));
  settle();
  ASSERT_TRUE(given);
  EXPECT_EQ(topRoute(), "AstronomyCalendarPage");
  EXPECT_EQ(given->planDays.at(20261218).front().planId, "p1");
  ASSERT_EQ(given->legend.size(), 1u);
  EXPECT_EQ(given->legend.front().size, 20);
  EXPECT_EQ(given->legend.front().colour, platform::ui::Theme::application().colors().accent);

  const base::DateTime day = base::DateTime::utc(2026, 12, 24);
  given->onDayChosen(day);
  // The chosen day arrives in UTC and is stored as wall clock time of the selected time zone, so
  // the comparison goes through the same conversion.
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime(), platform::toSelectedTimeZoneWallClock(day));
  // The planning time belongs to the shared context and is not part of TearDown, so it is cleared
  // here.
  common::PlanningContext::instance().clearPlanningTime();
}

// Names are trimmed before they are compared with empty, so one space counts as no name and the
// next candidate is used.
TEST(SavedPlanName, PlanNameThenShotTitleThenUntitled) {
  EXPECT_EQ(savedPlanName("  Sunrise  ", "Shot", "Untitled plan"), "Sunrise");
  EXPECT_EQ(savedPlanName(" ", " Moonrise\n", "Untitled plan"), "Moonrise");
  EXPECT_EQ(savedPlanName("", "", "Untitled plan"), "Untitled plan");
}

// Worked out as year * 10000 + month * 100 + day: 19990000 + 100 + 2 = 19990102. The time of day
// is dropped, so 23:59 stays on the 18th.
TEST(AstroCalendarDayKey, YearMonthDay) {
  EXPECT_EQ(astroCalendarDayKey(base::DateTime::utc(2026, 12, 18, 23, 59)), 20261218);
  EXPECT_EQ(astroCalendarDayKey(base::DateTime::utc(1999, 1, 2)), 19990102);
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

// The home page as a solid map-like colour, so that the sheet and the
// barrier show in the pictures.
class MapStandIn : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x7a, 0xa8, 0x8a)); }
};

// The pictures are saved for viewing and compared with nothing; a test fails when one cannot be
// written.
class HomeMenuSnapshots : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {}
  void snapshot(const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }
};

TEST_F(HomeMenuSnapshots, MarkerListSheetAndUnavailableNotice) {
  openMessengerWindow({1000, 700}, new common::testing::SizedPage);
  auto* map = new MapStandIn;
  map->setParent(home);
  // Sized by hand and shown explicitly, since a child added to a visible parent stays hidden until
  // it is shown.
  map->resize(home->size());
  map->show();
  {
    ScopedPortFill fill(homeMenuPort, [](HomeMenuPort& port) {
      port.userMarkerListPage = [](std::optional<common::GeoPoint>) {
        auto* page = new QLabel("Markers");
        page->setAlignment(Qt::AlignCenter);
        // Without a filled background the map colour would shine through the sheet.
        page->setAutoFillBackground(true);
        return page;
      };
    });
    openUserMarkerList(home);
    settle();
    snapshot("home_menu_marker_list_sheet");
    // The sheet is closed first, so the second picture shows the notice over the bare home page.
    navigator->pop();
    settle();
  }
  // Made after the first fill has left its block, so the two do not overlap.
  ScopedPortFill empty(homeMenuPort, [](HomeMenuPort& port) { port = {}; });
  openUserPlanList(home);
  settle();
  snapshot("home_menu_plan_list_unavailable");
}

}  // namespace
}  // namespace orvane::home
