/*
 * Drives the home control rail inside a plain window and checks which buttons it builds, where
 * they sit, and what their labels, colours and clicks do. The rail draws on three sources: ports
 * filled by the test, the host passed to its constructor, and shared state for the collapsed flag
 * and the pins. A test prepares what it needs, calls open(), and after a change triggers a rebuild
 * and calls settle() before looking again. TearDown() puts the shared state back for the next
 * test.
 */
#include "home/rail/home_control_rail.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "common/backend/ports.h"
#include "common/context/viewfinder_open_requests.h"
#include "common/l10n/message_lookup.h"
#include "common/state/coalesced_notifier.h"
#include "common/widgets/view_test_support.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/ports.h"
#include "home/rail/rail_collapsed.h"
#include "home/rail/toolbar_rail_button.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

using common::HomeMapPinKind;

// A map of the Bernese Alps at `zoom` as wide as the test window.
common::MapViewSnapshot mapView(double zoom) {
  common::MapViewSnapshot view;
  view.centre = common::GeoPoint{47, 8};
  view.zoom = zoom;
  view.width = 480;
  view.height = 800;
  return view;
}

// A map-coloured window in English with the rail at its top right.
class HomeControlRailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(480, 800);
    // Provided on the window before any rail exists, so the labels compared in the tests come out
    // in English.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // A green-grey stand-in for the map under the rail.
    backdrop = new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), &window);
    // No layout ties the backdrop to the window, so a test that resizes the window has to resize
    // the backdrop too.
    backdrop->resize(window.size());
  }
  void TearDown() override {
    // The rail goes first, so the resets below cannot make it rebuild. Deleting a child also takes
    // it off its parent's list, so the window will not delete it again; a null pointer is
    // harmless.
    delete rail;
    railCollapsed().setValue(false);
    auto& pins = map::homeMapCameraState();
    pins.cameraPinPoint.setValue(std::nullopt);
    pins.scenePinPoint.setValue(std::nullopt);
    pins.selectedPinKind.setValue(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Hands over the host and shows the window, so a test sets host, window size and initial state
  // before calling this. The last argument of place() is 0 here; the short-window test places the
  // rail again with 60.
  HomeControlRail* open() {
    rail = new HomeControlRail(host, &window);
    rail->place(window.rect(), window.height(), 0);
    window.show();
    return rail;
  }
  // Queued notifications run first, since they may replace buttons. Deferred deletions come next,
  // so that findChild() does not meet a button already given up with deleteLater().
  void settle() {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // Checks only that the picture could be written; it is not compared with a reference image.
  void snapshot(const char* name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // The two button classes are tried in turn. An anchor without a button gives a null pointer,
  // which fails both casts and yields an empty string.
  QString labelOf(const char* anchor) const {
    QAbstractButton* button = rail->button(anchor);
    if (auto* toolbar = dynamic_cast<ToolbarRailButton*>(button)) return toolbar->label();
    if (auto* glass = dynamic_cast<GlassRailButton*>(button)) return glass->label();
    return {};
  }

  HomeRailHost host;
  QWidget window;
  QWidget* backdrop = nullptr;
  // Owned by the window as its child; this pointer stays null until open() is called.
  HomeControlRail* rail = nullptr;
};

TEST_F(HomeControlRailTest, TheFullRailStacksItsBlocksTopToBottomAtTheTopRight) {
  open();
  EXPECT_EQ(rail->anchors(), (std::vector<std::string>{kRailSearchAnchor, kRailVrAnchor, kRailCameraPinAnchor,
                                                       kRailScenePinAnchor, kRailAddMarkerAnchor, kRailLayersAnchor}))
      << "no zoom, location or compass without a map, and no building areas for a guest";
  // QRect::right() is the last pixel inside, hence the extra 1: with a margin of 10 in a width of
  // 480 the corner lies at x = 469.
  EXPECT_EQ(rail->geometry().topRight(), QPoint(480 - 10 - 1, 3));
  EXPECT_EQ(rail->width(), 42);
  EXPECT_EQ(labelOf(kRailSearchAnchor), "Search");
  EXPECT_EQ(labelOf(kRailVrAnchor), "VR");
  EXPECT_EQ(labelOf(kRailAddMarkerAnchor), "Add marker");
  EXPECT_EQ(labelOf(kRailLayersAnchor), "Map Layers");
  EXPECT_EQ(labelOf(kRailCameraPinAnchor), "Pin Camera. Camera pin is not placed.");
  QAbstractButton* toggle = rail->findChild<QAbstractButton*>(kRailCollapseToggleName);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->height(), 30);
  // bottom() is also the last pixel inside the scroll area, so adding 1 gives the first free row,
  // and the gap starts there.
  EXPECT_EQ(toggle->geometry().top(), rail->scrollArea()->geometry().bottom() + 1 + HomeControlRail::kGap);
  snapshot("home_rail_expanded");
}

TEST_F(HomeControlRailTest, TheToggleCollapsesTheRailToItselfAndBack) {
  open();
  // Looked up anew at each use, because a rebuild may replace the button and leave a stored
  // pointer dangling.
  auto toggle = [&] { return rail->findChild<QAbstractButton*>(kRailCollapseToggleName); };
  QTest::mouseClick(toggle(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(railCollapsed().value());
  EXPECT_TRUE(rail->anchors().empty());
  ASSERT_NE(toggle(), nullptr);
  EXPECT_EQ(toggle()->height(), 42);
  EXPECT_EQ(dynamic_cast<GlassRailButton*>(toggle())->label(), "Expand map buttons");
  EXPECT_EQ(rail->height(), 42);
  snapshot("home_rail_collapsed");

  QTest::mouseClick(toggle(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(railCollapsed().value());
  EXPECT_EQ(dynamic_cast<GlassRailButton*>(toggle())->label(), "Collapse map buttons");
  EXPECT_EQ(rail->anchors().size(), 6u);
}

TEST_F(HomeControlRailTest, AMapEditingStepLeavesOnlySearchAndAnExpandedTrackRecordingNoRail) {
  bool editing = false;
  bool recording = false;
  common::CoalescedNotifier mapChanged;
  orvane::testing::ScopedPortFill fill(homeRailPort, [&](HomeRailPort& port) {
    port.mapEditStepActive = [&] { return editing; };
    port.trackRecordingExpanded = [&] { return recording; };
    port.mapChanges = [&]() -> platform::Listenable* { return &mapChanged; };
  });
  open();
  // The flags are plain locals read through the port, so the rail learns of a change only from the
  // notification, which settle() lets through.
  editing = true;
  mapChanged.notifyChanged();
  settle();
  EXPECT_TRUE(rail->anchors().empty()) << "the lone search button is no tour anchor";
  QAbstractButton* search = rail->findChild<QAbstractButton*>(kRailSearchOnlyName);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(dynamic_cast<GlassRailButton*>(search)->label(), "Search");
  EXPECT_EQ(rail->findChild<QAbstractButton*>(kRailCollapseToggleName), nullptr);
  EXPECT_EQ(rail->size(), QSize(42, 42));

  // Editing is still on here, so this also shows that an expanded recording wins over the lone
  // search button: the size drops from 42 by 42 to nothing.
  recording = true;
  mapChanged.notifyChanged();
  settle();
  EXPECT_EQ(rail->findChildren<QAbstractButton*>().size(), 0);
  EXPECT_EQ(rail->size(), QSize(0, 0));

  editing = recording = false;
  mapChanged.notifyChanged();
  settle();
  EXPECT_EQ(rail->anchors().size(), 6u);
}

TEST_F(HomeControlRailTest, AShortWindowScrollsTheButtonsAboveTheToggle) {
  window.resize(480, 260);
  backdrop->resize(window.size());
  open();
  // Replaces the placement made by open(), this time with 60 as the last argument, which shortens
  // the scroll area.
  rail->place(window.rect(), 260, 60);
  // 260 - 0 - 3 - max(60, 0) - 8 - 30
  EXPECT_EQ(rail->scrollArea()->height(), 159);
  // The content must be taller than the viewport, otherwise there would be nothing to scroll.
  EXPECT_GT(rail->scrollArea()->widget()->height(), 159);
}

TEST_F(HomeControlRailTest, StaffSeeTheBuildingAreaButtonOthersNever) {
  common::SignedInUser user{.objectId = "u1", .sessionToken = "r:token", .level = 35};
  orvane::testing::ScopedPortFill account(common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
    // Copies the user at each call, so the level lowered further down is what the next rebuild
    // reads.
    port.signedInUser = [&] { return std::optional(user); };
  });
  open();
  const auto anchors = rail->anchors();
  // Counting, rather than searching, also catches a button added twice.
  EXPECT_EQ(std::count(anchors.begin(), anchors.end(), kRailBuildingAreaAnchor), 1);
  EXPECT_EQ(labelOf(kRailBuildingAreaAnchor), "Build 3D Buildings");
  // Level 35 shows the button and 20 hides it; the test does not fix where between them the limit
  // lies.
  user.level = 20;
  rail->rebuild();
  settle();
  EXPECT_EQ(rail->button(kRailBuildingAreaAnchor), nullptr);
}

TEST_F(HomeControlRailTest, TheMapsControlsJoinTheRailWhereTheMapProvidesThem) {
  common::MapViewSnapshot view = mapView(10);
  view.bearingDegrees = 0.4;
  int northUps = 0;
  orvane::testing::ScopedPortFill fill(homeRailPort, [&](HomeRailPort& port) {
    port.mapView = [&] { return std::optional(view); };
    // Makes a new widget at each call, as the rebuilds below may ask again after an earlier one
    // was deleted.
    port.buildZoomControl = [] {
      auto* zoom = new QWidget;
      zoom->setFixedSize(42, 84);
      return zoom;
    };
    port.buildCurrentLocationControl = [] {
      auto* locate = new QWidget;
      locate->setFixedSize(42, 42);
      return locate;
    };
    port.northUp = [&] { ++northUps; };
  });
  open();
  EXPECT_EQ(rail->anchors(), (std::vector<std::string>{kRailSearchAnchor, kRailVrAnchor, kRailCameraPinAnchor,
                                                       kRailScenePinAnchor, kRailAddMarkerAnchor, kRailZoomAnchor,
                                                       kRailLayersAnchor, kRailLocateAnchor}));
  // The rail follows the map's own compass rule: half a degree is not
  // turned, and a bearing just short of a full turn is.
  view.bearingDegrees = 0.5;
  // No change notifier is filled in this test, so each new bearing is brought in by an explicit
  // rebuild.
  rail->rebuild();
  settle();
  EXPECT_EQ(rail->button(kRailCompassAnchor), nullptr);
  // This is only 0.2 degrees from north, less than the 0.5 that hid the compass, yet the button
  // appears: the bearing is compared as it stands, not by its shortest distance to north.
  view.bearingDegrees = 359.8;
  rail->rebuild();
  settle();
  EXPECT_NE(rail->button(kRailCompassAnchor), nullptr);
  view.bearingDegrees = 0.6;
  rail->rebuild();
  settle();
  ASSERT_NE(rail->button(kRailCompassAnchor), nullptr);
  EXPECT_EQ(labelOf(kRailCompassAnchor), "North up");
  QTest::mouseClick(rail->button(kRailCompassAnchor), Qt::LeftButton);
  EXPECT_EQ(northUps, 1);
}

TEST_F(HomeControlRailTest, APinButtonTogglesItsPinOrMovesItToTheOtherSelectedPin) {
  std::vector<HomeMapPinKind> toggled;
  std::vector<std::pair<HomeMapPinKind, common::GeoPoint>> placed;
  orvane::testing::ScopedPortFill fill(homeRailPort, [&](HomeRailPort& port) {
    port.togglePin = [&](QWidget*, HomeMapPinKind kind) { toggled.push_back(kind); };
    port.placePinAt = [&](QWidget*, HomeMapPinKind kind, common::GeoPoint point) { placed.emplace_back(kind, point); };
  });
  open();
  // No pin is selected yet, so the click toggles the camera pin instead of placing it at a point.
  QTest::mouseClick(rail->button(kRailCameraPinAnchor), Qt::LeftButton);
  EXPECT_EQ(toggled, (std::vector<HomeMapPinKind>{HomeMapPinKind::camera}));

  auto& pins = map::homeMapCameraState();
  pins.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  // With the scene pin selected and placed, the camera button changes its meaning: it now offers
  // to put the camera pin at the scene pin's point.
  pins.selectedPinKind.setValue(HomeMapPinKind::scene);
  settle();
  EXPECT_EQ(labelOf(kRailCameraPinAnchor), "Pin Camera here. Camera pin is not placed.");
  // The fill gives no map view, and a placed pin then reads as visible, not as far away.
  EXPECT_EQ(labelOf(kRailScenePinAnchor), "Unpin Scene. Scene pin is within the visible map area.");
  auto* scene = dynamic_cast<ToolbarRailButton*>(rail->button(kRailScenePinAnchor));
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->options().placed);
  EXPECT_TRUE(scene->options().selectedLook);
  EXPECT_EQ(scene->iconColour(), platform::ui::Theme::of(scene).colors().accent);
  QTest::mouseClick(rail->button(kRailCameraPinAnchor), Qt::LeftButton);
  // Stops the test before placed[0] is read from an empty vector.
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].first, HomeMapPinKind::camera);
  EXPECT_EQ(placed[0].second.latitude, 46.5);
  EXPECT_EQ(toggled.size(), 1u) << "moving the pin is no toggle";
}

TEST_F(HomeControlRailTest, AFarAwayPinTakesTheAlertColour) {
  const common::MapViewSnapshot view = mapView(12);
  orvane::testing::ScopedPortFill fill(homeRailPort, [&](HomeRailPort& port) {
    port.mapView = [&] { return std::optional(view); };
  });
  // The view is centred on 47, 8, so this pin lies about 81 degrees of latitude and 143 of
  // longitude away, far outside a window at zoom 12.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{-33.9, 151.2});
  open();
  auto* camera = dynamic_cast<ToolbarRailButton*>(rail->button(kRailCameraPinAnchor));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->label(), "Unpin Camera. Camera pin is far from the visible map area.");
  EXPECT_EQ(camera->iconColour(), platform::ui::Theme::of(camera).colors().statusBad);
}

TEST_F(HomeControlRailTest, AButtonWhoseFeatureIsMissingSaysSo) {
  open();
  // Starts after open(), so the messages found come from the clicks and not from building the
  // rail.
  orvane::testing::LogCapture log;
  QTest::mouseClick(rail->button(kRailLayersAnchor), Qt::LeftButton);
  QTest::mouseClick(rail->button(kRailCameraPinAnchor), Qt::LeftButton);
  EXPECT_TRUE(log.contains("[home] the map layers panel is not available"));
  EXPECT_TRUE(log.contains("[home] placing a pin is not available"));
  // Without a navigator the search page cannot open either.
  QTest::mouseClick(rail->button(kRailSearchAnchor), Qt::LeftButton);
  EXPECT_TRUE(log.contains("[home] the page home.search is not available"));
}

TEST_F(HomeControlRailTest, TheVrCellOpensTheViewfinderOrSwitchesItOffBesideTheMap) {
  bool besideMap = false;
  int opened = 0;
  int switchedOff = 0;
  // Has to be set before open(), which passes the host to the rail's constructor.
  host = {.viewfinderBesideMap = [&] { return besideMap; }, .switchViewfinderOff = [&] { ++switchedOff; }};
  // The cell asks the home page through the viewfinder requests.
  const platform::ListenerHandle requests = common::viewfinderOpenRequests().addListener([&] { ++opened; });
  open();
  QTest::mouseClick(rail->button(kRailVrAnchor), Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(railFaceOf(rail->button(kRailVrAnchor))->shownColour(),
            platform::ui::Theme::of(rail).colors().text);
  // The host's function reads this local by reference, but the colour follows only once the rail
  // is rebuilt.
  besideMap = true;
  rail->rebuild();
  settle();
  EXPECT_EQ(railFaceOf(rail->button(kRailVrAnchor))->shownColour(),
            platform::ui::Theme::of(rail).colors().accent);
  QTest::mouseClick(rail->button(kRailVrAnchor), Qt::LeftButton);
  EXPECT_EQ(switchedOff, 1);
  // Still one: switching the viewfinder off sends no further open request.
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace orvane::home
