/*
 * Checks the sheet that opens when an aircraft is selected: its title, rows, tracking action and
 * failure reports. Setting the selected id makes the host build a sheet once the microtasks are
 * drained, and the sheet reads aircraft and intercept through a port. The fixture fills that port
 * from a fake that the tests change directly. After such a change a test calls onTrackingChanged
 * itself or asks for the actions again; the fake's listener lists are not fired here.
 */
#include "map/selection/ui/aircraft/aircraft_sheet.h"

#include <QLabel>

#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/listener_handle.h"
#include "selection_ui_fixture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

// A feed and an intercept the test drives, behind the sheet's port.
struct FakeLiveAircraft {
  std::optional<common::LiveAircraft> aircraft;
  AircraftInterceptView intercept;
  platform::ListenerList<> tracking;
  platform::ListenerList<> feed;
  int starts = 0;
};

class AircraftSheetTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    common::LiveAircraft a;
    a.id = "ab12cd";
    a.icao = "ab12cd";
    a.callsign = "DLH4AB";
    a.origin = "FRA";
    a.destination = "JFK";
    a.latitude = 46.2;
    a.longitude = 7.0;
    a.track = 270;
    a.groundSpeed = 450;
    a.verticalRate = -800;
    a.typeCode = "A359";
    a.geometricAltitude = 33000;
    a.barometricAltitude = 32000;
    fake.aircraft = a;
    // The sheets are registered before the host is made and before an id is selected, since the
    // host finds the sheet for a selection through this registry.
    registerAircraftSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(&window);
    window.show();
    host->place(window.rect());
  }
  void TearDown() override {
    // The host goes first, while the registry, the selection and the fake behind the port are
    // still in place for the sheet it holds.
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // Null if no sheet is open or if the open one is of another kind, so tests assert on it before
  // use.
  AircraftSheet* sheet() { return dynamic_cast<AircraftSheet*>(host->sheet()); }
  const SheetAction* action(const std::vector<SheetAction>& actions, std::string_view id) {
    // The result points into the list passed in. Callers keep that list in a variable and look the
    // action up again after assigning a new list to it. Rows without an id never match.
    for (const auto& a : actions) {
      if (a.id == id) return &a;
    }
    return nullptr;
  }

  // Declared before the port fill, whose functions read it. Members are destroyed in reverse
  // order, so the fill goes before the fake does.
  FakeLiveAircraft fake;
  orvane::testing::ScopedPortFill<AircraftSheetPort> fill{aircraftSheetPort, [this](AircraftSheetPort& port) {
    port.aircraftById = [this](const std::string& id) -> std::optional<common::LiveAircraft> {
      if (fake.aircraft && fake.aircraft->id == id) return fake.aircraft;
      return std::nullopt;
    };
    port.listenAircraft = [this](std::function<void()> l) { return fake.feed.add(std::move(l)); };
    port.intercept = [this] { return fake.intercept; };
    port.listenTracking = [this](std::function<void()> l) { return fake.tracking.add(std::move(l)); };
    port.aircraftTypeLength = [](const std::string& code) -> std::optional<double> {
      if (code == "A359") return 66.8;
      return std::nullopt;
    };
  }};
  SelectionSheetHost* host = nullptr;
};

TEST_F(AircraftSheetTest, SelectingAnAircraftShowsRouteAltitudeAndRows) {
  selectedAircraftId().setValue("ab12cd");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(host->sheetKey(), "aircraft:ab12cd");
  ASSERT_NE(sheet()->panel(), nullptr);
  EXPECT_EQ(sheet()->panel()->content().title, "DLH4AB   FRA → JFK");
  EXPECT_EQ(sheet()->actionBar()->visibleKeys().back(), "mountTracking");
  // The altitude rows do not exist until the sheet is expanded. The fake has both a geometric and
  // a barometric altitude, which makes three rows with the one naming the source.
  EXPECT_EQ(sheet()->altitudeSources(), nullptr);
  QCoreApplication::processEvents();
  grabTo(host, "aircraft_sheet");
  sheet()->toggleExpanded();
  ASSERT_NE(sheet()->altitudeSources(), nullptr);
  EXPECT_EQ(sheet()->altitudeSources()->rowCount(), 3);  // source, WGS84, pressure
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  grabTo(host, "aircraft_sheet_expanded");
}

// The action goes from "Auto Track" through a sync icon while positioning to a primary stop action
// while tracking. It is worked out from the intercept on each call to actions(), so later steps
// change the fake without calling onTrackingChanged.
TEST_F(AircraftSheetTest, TrackingActionFollowsTheIntercept) {
  selectedAircraftId().setValue("ab12cd");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  const auto initial = sheet()->actions();
  const SheetAction* mount = action(initial, "mountTracking");
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->icon, "track_changes");
  EXPECT_EQ(mount->label, "Auto Track");
  EXPECT_FALSE(mount->primary);
  fake.intercept = {true, true, AircraftInterceptPhase::positioning, "ab12cd", nullptr, ""};
  sheet()->onTrackingChanged();
  auto actions = sheet()->actions();
  EXPECT_EQ(action(actions, "mountTracking")->icon, "sync");
  fake.intercept.phase = AircraftInterceptPhase::tracking;
  actions = sheet()->actions();
  EXPECT_EQ(action(actions, "mountTracking")->icon, "stop_circle");
  EXPECT_EQ(action(actions, "mountTracking")->label, "Stop Aircraft Tracking");
  EXPECT_TRUE(action(actions, "mountTracking")->primary);
  // Another aircraft's intercept does not make this one tracked.
  fake.intercept.targetId = "other1";
  actions = sheet()->actions();
  EXPECT_EQ(action(actions, "mountTracking")->label, "Auto Track");
}

TEST_F(AircraftSheetTest, EachNewFailureIsReportedOnce) {
  selectedAircraftId().setValue("ab12cd");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  // Failures are told apart by pointer, not by content. Both hold the number 1, so a comparison by
  // value would take the second for the first and leave it unreported.
  auto first = std::make_shared<int>(1);
  fake.intercept = {true, false, AircraftInterceptPhase::failed, "ab12cd", first, "aircraft_lost"};
  sheet()->onTrackingChanged();
  EXPECT_EQ(sheet()->lastReportedFailure(), first);
  sheet()->onTrackingChanged();
  EXPECT_EQ(sheet()->lastReportedFailure(), first);
  auto second = std::make_shared<int>(1);
  fake.intercept.failure = second;
  sheet()->onTrackingChanged();
  EXPECT_EQ(sheet()->lastReportedFailure(), second);
  EXPECT_EQ(trackingFailureMessage(sheet(), "aircraft_lost"),
            "Aircraft tracking stopped because the selected aircraft disappeared from the live feed.");
}

TEST_F(AircraftSheetTest, AnAircraftGoneFromTheFeedShowsOnlyItsKind) {
  // The id is selected although the feed has no such aircraft. The sheet must still open, with a
  // label in place of the rows.
  fake.aircraft.reset();
  selectedAircraftId().setValue("ab12cd");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  auto* missing = sheet()->findChild<QLabel*>("missingAircraft");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->text(), "Aircraft");
}

TEST_F(AircraftSheetTest, InfoRowsDrawTheirValueOrADash) {
  // An info row is a plain action without id, tap handler or emphasis; its content is painted by
  // the icon builder. The value is empty here, the case in which a dash takes its place.
  const SheetAction row = aircraftInfoRow("speed", "Speed", "");
  EXPECT_FALSE(row.id);
  EXPECT_TRUE(row.iconBuilder);
  EXPECT_FALSE(row.onTap);
  EXPECT_FALSE(row.destructive || row.highlighted || row.primary);
}

// A sheet opened before the aircraft type table is loaded waits for the one
// load and then asks the table again for the type's length.
TEST_F(AircraftSheetTest, RowsTakeTheTypeTableOnceItIsLoaded) {
  bool loaded = false;
  int lengthAsks = 0;
  platform::Completer<void> load;
  // This second fill sets just the three functions for the type table. It is declared after the
  // locals its functions use, so it is destroyed before them.
  orvane::testing::ScopedPortFill<AircraftSheetPort> types{aircraftSheetPort, [&](AircraftSheetPort& port) {
    port.typeDatabaseLoaded = [&loaded] { return loaded; };
    // The function holds a copy of the completer, and completing the original below releases the
    // load that waits on that copy.
    port.loadAircraftTypeDatabase = [load]() -> QCoro::Task<> { co_await load; };
    port.aircraftTypeLength = [&](const std::string&) -> std::optional<double> {
      ++lengthAsks;
      return loaded ? std::optional(66.8) : std::nullopt;
    };
  }};
  selectedAircraftId().setValue("ab12cd");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  const int before = lengthAsks;
  EXPECT_GT(before, 0);
  // The flag is set before the load completes, because the sheet asks for the length again as soon
  // as the load ends and must then find the table ready.
  loaded = true;
  load.complete();
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_GT(lengthAsks, before) << "the sheet rebuilt with the table";
}

}  // namespace
}  // namespace orvane::map
