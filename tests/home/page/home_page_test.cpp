#include "home/page/home_page.h"
#include "home/page/home_page_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/context/location_service.h"
#include "common/context/now_tick_counter.h"
#include "common/context/planning_context.h"
#include "common/context/viewfinder_open_requests.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/anchored_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_workspace_view.h"
#include "home/page/map_presentation.h"
#include "home/page/ports.h"
#include "home/page/unavailable_pane.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_actions.h"
#include "home/rail/home_control_rail.h"
#include "home/rail/home_menu_button.h"
#include "home/rail/ports.h"
#include "home/shell/camera_framing.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/workspace_pane_geometry.h"
#include "home/shell/ui/home_date_panel_host.h"
#include "home/shell/ui/ports.h"
#include "home/shell/ui/workspace_split_divider.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_obstructions.h"
#include "map/surface/pin_status_row.h"
#include "map/surface/window_areas_state.h"
#include "platform/core/channel_registry.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

// The home page's window, with the workspace settings put back after each test.
class HomePageTest : public HomePageFixture {
 protected:
  // The window goes first, so that no living page reacts when the settings return to the map. Work
  // the page left behind is then finished: queued microtasks run, and pending deleteLater() calls
  // are carried out by hand, because they otherwise wait for an event loop. The keys are removed
  // after the setter, so a value it might store does not reach the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HomeWorkspaceState& settings = HomeWorkspaceState::instance();
    setWorkspacePresentation(settings, WorkspacePresentation::map, WorkspacePane::map);
    for (const char* key : {kWorkspaceVersionKey, kWorkspacePresentationKey, kWorkspaceFocusedPaneKey}) {
      platform::Preferences::instance().remove(key);
    }
  }

};

// A stand-in for the home map: a plain green field.
QWidget* standInMap(bool) { return new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), nullptr); }

TEST_F(HomePageTest, OpensOnTheMapWithTheMenuButtonAtTheTopLeftAndTheRailAtTheTopRight) {
  open();
  MapPresentation* map = page->mapPresentation();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(page->workspaceView(), nullptr);
  EXPECT_FALSE(map->viewfinderFull());
  EXPECT_EQ(map->geometry(), page->rect());
  auto* unavailable = dynamic_cast<UnavailablePane*>(map->mapView());
  ASSERT_NE(unavailable, nullptr) << "this version has no map view: the pane says so";
  EXPECT_EQ(unavailable->message(), "The map is not available in this version");
  ASSERT_NE(map->menuButton(), nullptr);
  // mapTo() gives the button's corner in page coordinates whatever widgets lie between, so the
  // numbers are margins: 10 px from the left edge and 3 px from the top.
  EXPECT_EQ(map->menuButton()->button()->mapTo(page, QPoint(0, 0)), QPoint(10, 3));
  EXPECT_EQ(map->menuButton()->button()->label(), "Open navigation menu");
  ASSERT_NE(map->rail(), nullptr);
  // QRect counts its right edge as the last pixel column inside it, hence the extra 1: on a page
  // 480 px wide, a margin of 10 px puts that column at 469.
  EXPECT_EQ(map->rail()->geometry().topRight(), QPoint(480 - 10 - 1, 3));
  EXPECT_EQ(map->viewfinderView(), nullptr);
  ASSERT_NE(map->datePanel(), nullptr);
  EXPECT_EQ(map->datePanel()->panel(), nullptr) << "no date-time panel in this version: its host shows nothing";
  snapshot("home_page_map_unavailable");

  // The page built its map during open(), before this builder was in the port, so rebuildContent()
  // has to build the views again. The presentation is then read from the page afresh instead of
  // through the earlier pointer.
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) { port.buildMapView = standInMap; });
  page->rebuildContent();
  settle();
  EXPECT_NE(dynamic_cast<orvane::testing::SolidWidget*>(page->mapPresentation()->mapView()), nullptr);
  snapshot("home_page_map");
}

// The page is shorter than the window while a banner stands above it.
TEST_F(HomePageTest, TheRailEndsAboveTheZoomControlAtEveryPageSize) {
  // The sizes mix a tall page, a narrow short one, a wide short one and a very small one, because
  // the rail has to give way when height runs out. Each pass opens the page anew, so every pointer
  // is fetched inside the loop.
  for (const QSize size : {QSize(480, 800), QSize(480, 420), QSize(1280, 360), QSize(360, 300)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    open(size);
    MapPresentation* map = page->mapPresentation();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->rail(), nullptr);
    const QWidget* zoom = map->cornerControls().pinStatus;
    ASSERT_NE(zoom, nullptr);
    // Without this the check below could pass against the leftover geometry of a hidden control.
    ASSERT_TRUE(zoom->isVisible());
    const QRect rail = map->rail()->geometry();
    // bottom() is the last pixel row of the rail, so the rows left free are top - bottom - 1. The
    // inequality asks for at least kGap of them; a rail ending at row 200 with a gap of 8 would
    // need the zoom control to start at row 209 or lower.
    EXPECT_LE(rail.bottom() + HomeControlRail::kGap, zoom->geometry().top() - 1);
    // The collapse toggle stays whole under the column, which scrolls instead.
    const QWidget* toggle = map->rail()->findChild<QWidget*>(kRailCollapseToggleName);
    ASSERT_NE(toggle, nullptr);
    // geometry() is relative to the toggle's parent and rect() to the rail itself, so the
    // comparison relies on the toggle being a direct child of the rail.
    EXPECT_TRUE(map->rail()->rect().contains(toggle->geometry()));
    if (size == QSize(480, 420)) snapshot("home_page_rail_above_zoom");
  }
}

// No viewfinder builder is filled in, so the view covering the page is an UnavailablePane. It
// still carries the close button, which allows the full round trip: viewfinder on, map hidden but
// kept, click, map visible again.
TEST_F(HomePageTest, TheViewfinderCoversANarrowPageAndItsCloseButtonReturnsToTheMap) {
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) { port.buildMapView = standInMap; });
  open();
  EXPECT_TRUE(page->setViewfinderMode(true));
  settle();
  // Held by reference, so the same name shows vr here and map after the close button has been
  // clicked.
  const HomeWorkspaceSettings& settings = HomeWorkspaceState::instance().settings();
  EXPECT_EQ(settings.presentation, WorkspacePresentation::vr) << "480 px cannot hold two panes";
  EXPECT_EQ(settings.focusedPane, WorkspacePane::vr);
  MapPresentation* map = page->mapPresentation();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->viewfinderFull());
  EXPECT_FALSE(page->state().workspaceShowsBoth);
  EXPECT_EQ(map->rail(), nullptr);
  EXPECT_EQ(map->menuButton(), nullptr);
  ASSERT_NE(map->mapView(), nullptr) << "the map stays alive under the viewfinder";
  EXPECT_FALSE(map->mapView()->isVisible());
  auto* viewfinder = dynamic_cast<UnavailablePane*>(map->viewfinderView());
  ASSERT_NE(viewfinder, nullptr);
  EXPECT_EQ(viewfinder->objectName(), "vr");
  snapshot("home_page_viewfinder");

  // The lookup goes by object name through all descendants of the pane, so renaming the button
  // breaks this test.
  auto* close = viewfinder->findChild<QAbstractButton*>(QStringLiteral("home_vr_close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  settle();
  EXPECT_FALSE(page->state().viewfinderMode);
  EXPECT_EQ(settings.presentation, WorkspacePresentation::map);
  ASSERT_NE(page->mapPresentation(), nullptr);
  EXPECT_FALSE(page->mapPresentation()->viewfinderFull());
  EXPECT_TRUE(page->mapPresentation()->mapView()->isVisible());
}

// At 1400 px both panes fit, so the switch that covers a narrow page gives a split here. The same
// rail cell is used both ways: the first click is on the rail of the single map, the second on the
// rail of the map pane.
TEST_F(HomePageTest, AWideWindowShowsMapAndViewfinderSideBySideAndTheVrCellSwitchesTheViewfinderOff) {
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) { port.buildMapView = standInMap; });
  open({1400, 900});
  ASSERT_NE(page->mapPresentation(), nullptr) << "the map alone until the viewfinder is on";
  // The rail's VR cell asks for the viewfinder as every other feature does.
  QTest::mouseClick(page->mapPresentation()->rail()->button(kRailVrAnchor), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->state().viewfinderMode);
  EXPECT_EQ(HomeWorkspaceState::instance().settings().presentation, WorkspacePresentation::split);
  HomeWorkspaceView* workspace = page->workspaceView();
  ASSERT_NE(workspace, nullptr);
  EXPECT_TRUE(page->state().workspaceShowsBoth);
  // Both panes are of the class that also serves as the single view. They differ in content: the
  // map pane keeps its rail, while the viewfinder pane has none and a base layer of its own name.
  auto* mapPane = dynamic_cast<MapPresentation*>(workspace->pane(WorkspacePane::map));
  auto* viewfinderPane = dynamic_cast<MapPresentation*>(workspace->pane(WorkspacePane::vr));
  ASSERT_NE(mapPane, nullptr);
  ASSERT_NE(viewfinderPane, nullptr);
  // Each pane's view stands on its pane's page stack, which has its place.
  const QRect mapArea = workspace->paneHost(WorkspacePane::map)->geometry();
  const QRect viewfinderArea = workspace->paneHost(WorkspacePane::vr)->geometry();
  EXPECT_TRUE(workspace->paneHost(WorkspacePane::map)->isAncestorOf(mapPane));
  EXPECT_LT(mapArea.right(), viewfinderArea.left()) << "the map first, left of the divider";
  ASSERT_NE(workspace->divider(), nullptr);
  // right() lies inside its rectangle, so the strict comparisons mean that the divider shares no
  // pixel column with either pane. They take the divider and the pane hosts to have the same
  // parent, since geometry() is relative to it.
  EXPECT_GT(workspace->divider()->geometry().left(), mapArea.right());
  EXPECT_LT(workspace->divider()->geometry().right(), viewfinderArea.left());
  EXPECT_FALSE(mapPane->viewfinderFull());
  EXPECT_EQ(viewfinderPane->rail(), nullptr);
  EXPECT_EQ(viewfinderPane->baseLayer()->objectName(), "workspace-vr");
  ASSERT_NE(mapPane->rail(), nullptr);
  QAbstractButton* vr = mapPane->rail()->button(kRailVrAnchor);
  // The expected colour comes from the theme at the cell itself, so the check does not depend on
  // which theme the window uses.
  EXPECT_EQ(railFaceOf(vr)->shownColour(), platform::ui::Theme::of(vr).colors().accent);
  snapshot("home_page_split");

  // This click ends the split. The pointers to the workspace, its panes and the cell are not used
  // after it, and the checks go back to the page.
  QTest::mouseClick(vr, Qt::LeftButton);
  settle();
  EXPECT_FALSE(page->state().viewfinderMode);
  EXPECT_EQ(page->workspaceView(), nullptr);
  ASSERT_NE(page->mapPresentation(), nullptr);
}

// Each pane has its own panel anchor and controller. The test shows that both a message and the
// space reserved at the bottom of the map stay with the pane they belong to.
TEST_F(HomePageTest, EachPaneOfTheSplitShowsItsOwnMessagesAndTheMapsKeepItsCoveredBottomFree) {
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) { port.buildMapView = standInMap; });
  open({1400, 900});
  page->setViewfinderMode(true);
  settle();
  HomeWorkspaceView* workspace = page->workspaceView();
  ASSERT_NE(workspace, nullptr);
  common::FloatingPanelAnchor* mapAnchor = workspace->panelAnchor(WorkspacePane::map);
  common::FloatingPanelAnchor* vrAnchor = workspace->panelAnchor(WorkspacePane::vr);
  ASSERT_NE(mapAnchor, nullptr);
  ASSERT_NE(vrAnchor, nullptr);
  EXPECT_EQ(mapAnchor->area(), workspace->paneHost(WorkspacePane::map));
  EXPECT_EQ(vrAnchor->area(), workspace->paneHost(WorkspacePane::vr));
  common::FloatingPanelController& mapPanel = workspace->panelController(WorkspacePane::map);
  common::FloatingPanelController& vrPanel = workspace->panelController(WorkspacePane::vr);

  // The widget passed in decides where the message appears: it stands in the viewfinder pane, so
  // that pane's controller gets the panel and the map's controller stays empty.
  common::showSnackMessage(workspace->pane(WorkspacePane::vr), QStringLiteral("Saved"));
  settle();
  ASSERT_NE(common::anchoredMessagePanel(vrPanel), nullptr) << "a message from the viewfinder stays in its pane";
  EXPECT_EQ(common::anchoredMessagePanel(mapPanel), nullptr);
  common::ToastCard* shown = common::anchoredMessagePanel(vrPanel);
  // The centre of the message is taken to window coordinates and from there to the workspace's,
  // because the pane host's geometry is given in the latter. Comparing without the conversion
  // would mix two origins.
  const QPoint toast = shown->mapTo(window.get(), shown->rect().center());
  EXPECT_TRUE(workspace->paneHost(WorkspacePane::vr)->geometry().contains(workspace->mapFrom(window.get(), toast)));
  snapshot("home_page_split_pane_message");

  // The reserve is one value for the whole process, yet only the map pane's inset follows it. It
  // is put back to 0 below because TearDown() does not reset it.
  mapReserveNotifier().setValue(120);
  EXPECT_EQ(mapPanel.bottomInset, 120);
  EXPECT_EQ(vrPanel.bottomInset, 0);
  mapReserveNotifier().setValue(0);

  // QPointer turns null when its widget is destroyed, so it can be asked about the message after
  // the pane has gone, which the plain pointer could not.
  const QPointer<QWidget> message(shown);
  page->setViewfinderMode(false);
  settle();
  EXPECT_EQ(page->workspaceView(), nullptr);
  EXPECT_TRUE(message.isNull()) << "the message goes with its pane";
}

// The viewfinder is switched on just once. The page then picks the layout from its width alone:
// split at 1400 px, covered at 480 px, and split again at 1400 px, so the mode has to survive both
// changes.
TEST_F(HomePageTest, ShrinkingTheWindowTurnsTheSplitIntoTheViewfinderOverThePage) {
  open({1400, 900});
  page->setViewfinderMode(true);
  settle();
  ASSERT_NE(page->workspaceView(), nullptr);
  // The window and the navigator are given the same size by hand, and settle() follows so that the
  // page can change its layout before it is read.
  window->resize(480, 900);
  navigator->resize(480, 900);
  settle();
  ASSERT_NE(page->mapPresentation(), nullptr);
  EXPECT_TRUE(page->mapPresentation()->viewfinderFull());
  window->resize(1400, 900);
  navigator->resize(1400, 900);
  settle();
  EXPECT_NE(page->workspaceView(), nullptr);
}

// A stand-in date-time panel, 80 pixels high.
class FixedHeightPanel : public DatePanelView {
 public:
  using DatePanelView::DatePanelView;
  // Host values are ignored, so the panel's size hint stays the same through every state the page
  // goes through.
  void setHostValues(const DatePanelValues&) override {}
  QSize sizeHint() const override { return {640, 80}; }
};

// Three flags act on two widgets. The strip is there unless the top controls are hidden or a panel
// is open; the date-time panel is there unless a panel is open or it is hidden itself. The table
// below tries no flag, then each flag alone.
TEST_F(HomePageTest, TheViewfindersFlagsHideTheStripAndThePanelWhileItCoversThePage) {
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) {
    port.buildMapView = standInMap;
    port.buildStatusStrip = [](std::optional<std::set<std::string>>) { return new QWidget; };
  });
  orvane::testing::ScopedPortFill panels(homeDatePanelViewPort, [](HomeDatePanelViewPort& port) {
    port.buildDatePanel = [](DatePanelCallbacks, QWidget* parent) -> DatePanelView* {
      return new FixedHeightPanel(parent);
    };
  });
  open();
  ASSERT_NE(page->mapPresentation()->statusStrip(), nullptr);
  // The strip keeps 60 px free at either side, which leaves 480 - 120 = 360 px of width.
  EXPECT_EQ(page->mapPresentation()->statusStrip()->geometry(), QRect(60, 3, 480 - 60 - 60, 42));
  ASSERT_NE(page->mapPresentation()->datePanel(), nullptr);
  EXPECT_EQ(page->mapPresentation()->datePanel()->parentWidget(), page->mapPresentation());
  // What the date-time panel covers of the map, as it will of the viewfinder.
  const double covered = mapReserveNotifier().value();
  // With a cover of 0 the occupancy check in the loop would expect 0 in every case and prove
  // nothing.
  ASSERT_GT(covered, 0);

  page->setViewfinderMode(true);
  settle();
  EXPECT_NE(page->mapPresentation()->statusStrip(), nullptr);
  EXPECT_NE(page->mapPresentation()->datePanel(), nullptr);
  const struct {
    bool hidesTopControls, panelOpen, hidesDatePanel;
    bool strip, panel;
  } cases[] = {
      {false, false, false, true, true},
      {true, false, false, false, true},
      {false, true, false, false, false},
      {false, false, true, true, false},
  };
  // The flags are passed together, so each case replaces the previous one completely and the order
  // of the table does not matter.
  for (const auto& c : cases) {
    page->setViewfinderFlags(c.hidesTopControls, c.panelOpen, c.hidesDatePanel);
    settle();
    EXPECT_EQ(page->mapPresentation()->statusStrip() != nullptr, c.strip) << c.hidesTopControls << c.panelOpen;
    EXPECT_EQ(page->mapPresentation()->datePanel() != nullptr, c.panel) << c.panelOpen << c.hidesDatePanel;
    // While the panel is shown, the viewfinder's bottom occupancy equals what the panel covered of
    // the map; once the panel is gone it has to fall back to 0.
    EXPECT_EQ(map::homeMapObstructions().viewfinderBottomOccupancy().value(), c.panel ? covered : 0)
        << "the viewfinder's controls keep clear of the panel over it";
  }
  // There is no settle() here: the flags have to be cleared by the time the call returns.
  page->setViewfinderMode(false);
  EXPECT_FALSE(page->state().vfHidesTopControls || page->state().vfPanelOpen || page->state().vfHidesDatePanel)
      << "switching the viewfinder off forgets its flags";
}

// onNowTick() is called directly, so the test needs no real minute to pass. It checks the three
// states in turn: time following now, time pinned, and page covered.
TEST_F(HomePageTest, TheMinuteTickBumpsNowOnlyWhileTheTimeFollowsNowAndThePageIsOnTop) {
  open();
  EXPECT_EQ(page->nowTicker().interval(), 60000);
  EXPECT_TRUE(page->nowTicker().isActive());
  platform::ValueNotifier<std::int64_t>& counter = common::nowTickCounter();
  // The counter is shared by the process, so only its growth from this starting value is checked.
  const std::int64_t before = counter.value();
  page->onNowTick();
  EXPECT_EQ(counter.value(), before + 1);

  common::PlanningContext& planning = common::PlanningContext::instance();
  // The pinned time is the present moment, which shows that pinning alone stops the tick, however
  // close the pinned time is to now. The context is shared, so the time is cleared again below;
  // the last check also needs that, or the pinned time would hide the effect of the covering page.
  planning.applyPlanningTime(base::DateTime::now());
  page->onNowTick();
  EXPECT_EQ(counter.value(), before + 1) << "a pinned planning time is no 'now'";
  planning.clearPlanningTime();

  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  page->onNowTick();
  EXPECT_EQ(counter.value(), before + 1) << "covered by another page";
}

TEST_F(HomePageTest, AViewfinderRequestSwitchesTheViewfinderOn) {
  open();
  // A request is a change of this shared counter, not a particular value, so one is added to
  // whatever it holds.
  platform::ValueNotifier<std::int64_t>& requests = common::viewfinderOpenRequests();
  requests.setValue(requests.value() + 1);
  settle();
  EXPECT_TRUE(page->state().viewfinderMode);
  EXPECT_TRUE(page->mapPresentation()->viewfinderFull());
}

// The rail port supplies the unread count and two hooks. The badge is empty at 0, shows the number
// up to 99, and shows 99+ from 100 on.
TEST_F(HomePageTest, TheMenuButtonCountsUnreadRepliesAndOpensTheHomeMenu) {
  platform::ValueNotifier<int> unread{0};
  int transientsDismissed = 0;
  int recounts = 0;
  orvane::testing::ScopedPortFill rail(homeRailPort, [&](HomeRailPort& port) {
    port.feedbackUnreadCount = [&] { return &unread; };
    port.dismissHomeTransients = [&] { ++transientsDismissed; };
    port.refreshFeedbackReplies = [&] { ++recounts; };
  });
  open();
  HomeMenuButton* menu = page->mapPresentation()->menuButton();
  EXPECT_EQ(menu->badgeText(), "");
  // 99 and 100 are the two sides of the limit. The badge is read right after each change, without
  // settle(), so it has to follow the notifier at once.
  unread.setValue(99);
  EXPECT_EQ(menu->badgeText(), "99");
  unread.setValue(100);
  EXPECT_EQ(menu->badgeText(), "99+");
  snapshot("home_page_menu_badge");

  int menusOpened = 0;
  // The menu is opened by its route name, so a factory that counts its calls and returns an empty
  // page can take its place.
  navigator->routeRegistry().add(kHomeMenuRoute, [&](const nlohmann::json&) {
    ++menusOpened;
    return std::make_unique<platform::ui::PageRoute>(new QWidget);
  });
  QTest::mouseClick(menu->button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(menusOpened, 1);
  // The hooks are counted rather than flagged, so a click that ran one of them twice would fail
  // too.
  EXPECT_EQ(transientsDismissed, 1);
  EXPECT_EQ(recounts, 1);
}

// Uses a planning context and a location service of its own, with no window. syncSkyWithPlace()
// returns whether it moved the sky, and each step below changes one condition.
TEST(HomeSkySync, TheSkyMovesOnlyWhenTheEffectivePlaceChangesAndNotWhileLocating) {
  common::PlanningContext context;
  common::LocationService location;
  EXPECT_FALSE(syncSkyWithPlace(context, location)) << "no place and the device at (0, 0): nothing moves";
  location.deviceLatitude = 48.137;
  location.deviceLongitude = 11.575;
  // The coordinates are already set here, so it is the locating flag alone that holds the sky
  // back.
  location.locating = true;
  EXPECT_FALSE(syncSkyWithPlace(context, location)) << "while locating";
  location.locating = false;
  EXPECT_TRUE(syncSkyWithPlace(context, location));
  EXPECT_EQ(context.skyBodyPositions().latitude(), 48.137);
  EXPECT_EQ(context.sunEventTimeline().longitude(), 11.575);
  EXPECT_FALSE(syncSkyWithPlace(context, location)) << "the same place again";
  // The planning place, once chosen, wins over the device.
  context.place().setValue(common::GeoPoint{47.37, 8.54});
  // The device still reports 48.137, so reading 47.37 shows that the chosen place took over.
  EXPECT_TRUE(syncSkyWithPlace(context, location));
  EXPECT_EQ(context.skyBodyPositions().latitude(), 47.37);
  // The timeline is computed asynchronously, so the event loop has to run until it reports a
  // result.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return context.sunEventTimeline().computed(); }));
}

// Covers both answers to the page's question about window areas. With no host on the channel the
// polling ends and there are no regions; with a dual-screen host the regions arrive and the
// polling goes on.
TEST_F(HomePageTest, TheDesktopStopsAskingForWindowAreasWhileADualScreenHostHandsThemToThePage) {
  open();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->windowAreas().polling(); }))
      << "no host answers the device-information channel here";
  EXPECT_EQ(windowRegionsOf(page), nullptr);
  EXPECT_FALSE(map::dualScreenMode());
  // The first page is closed before the handler is installed, so the second one starts with the
  // host in place.
  window.reset();
  settle();

  // Two areas of 480 x 390 px lie one above the other, and the division between them fills rows
  // 390 to 410: 390 + 20 + 390 = 800, the full height.
  const nlohmann::json duo = {{"width", 480}, {"height", 800}, {"isDuo", true},
                              {"regions", nlohmann::json::array({{{"left", 0}, {"top", 0}, {"right", 480},
                                                                  {"bottom", 390}},
                                                                 {{"left", 0}, {"top", 410}, {"right", 480},
                                                                  {"bottom", 800}}})},
                              {"divisions", nlohmann::json::array({{{"left", 0}, {"top", 390}, {"right", 480},
                                                                    {"bottom", 410}}})}};
  // The destructor also runs when an assertion leaves the test early, so neither the handler nor
  // the dual-screen mode can reach a later test.
  struct HostGoesAfter {
    ~HostGoesAfter() {
      platform::ChannelRegistry::instance().setMethodHandler(map::kDeviceInfoChannel, {});
      map::resetDualScreenModeForTesting();
    }
  } hostGoesAfter;
  // Every call is answered with a new copy of the same JSON, so repeated polling sees a stable
  // layout.
  platform::ChannelRegistry::instance().setMethodHandler(
      map::kDeviceInfoChannel, [duo](const std::string&, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        co_return nlohmann::json(duo);
      });
  open();
  // The answer comes through a coroutine, so the loop runs until the page has taken the regions
  // over.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return windowRegionsOf(page) != nullptr; }));
  ASSERT_NE(windowRegionsOf(page), nullptr);
  EXPECT_EQ(windowRegionsOf(page)->divisions.size(), 1u);
  EXPECT_TRUE(map::dualScreenMode());
  EXPECT_TRUE(page->windowAreas().polling());
}

}  // namespace
}  // namespace orvane::home
