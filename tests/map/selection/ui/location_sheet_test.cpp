/*
 * Checks the sheets shown for a selected point, a viewpoint, the map centre and the user's own
 * position. A test changes the selection, lets the view settle, and then looks inside the sheet
 * that the host has put up. Position fixes come from a fake device whose stream the test feeds by
 * hand, which drives the readouts and the averaging. Selection, sheet registry, map controller,
 * averager and device are shared by the whole process, so the fixture resets or restores them
 * around each test.
 */
#include "map/selection/ui/location/location_sheet.h"

#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/context/live_location_updates.h"
#include "common/context/position_averager.h"
#include "common/context/location_service.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "map/regions/map_view_fixture.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/location/map_centre_mark.h"
#include "map/selection/ui/location/my_location_panel.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

std::vector<QString> labels(const std::vector<SheetAction>& actions) {
  std::vector<QString> out;
  for (const auto& a : actions) out.push_back(a.label);
  return out;
}

// Stands in for the device's location service. Permission is granted at once, and fixes arrive
// only when a test adds them to updates; a single reading yields a default position.
class StreamDeviceLocation : public platform::services::DeviceLocation {
 public:
  platform::Stream<platform::services::DevicePosition> updates;
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override { co_return platform::services::DevicePosition{}; }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return updates; }
};

class LocationSheetsTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The earlier device is kept so that TearDown can put it back.
    previous = platform::services::setDeviceLocation(device);
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    // The sheets are registered before the host is created and before anything is selected, so a
    // selection finds its sheet.
    registerLocationSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(home);
    host->place(home->rect());
  }
  void TearDown() override {
    common::dismissAllPopups();
    // A run still in progress is cancelled first, as it would otherwise go on listening to the
    // fake device in the next test.
    common::PositionAverager::instance().cancel();
    settle();
    // The host goes before the registry is cleared and while its parent still exists; deleting it
    // here also takes it off the parent's list of children.
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    platform::services::setDeviceLocation(previous);
    MapViewTest::TearDown();
  }
  // The first view of a class without its own meta object (findChild cannot tell them apart).
  template <typename T>
  T* find() {
    // Without a sheet the result is null, so callers check it before use.
    if (host->sheet() == nullptr) return nullptr;
    for (QWidget* child : host->sheet()->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<T*>(child)) return view;
    }
    return nullptr;
  }

  std::shared_ptr<StreamDeviceLocation> device = std::make_shared<StreamDeviceLocation>();
  std::shared_ptr<platform::services::DeviceLocation> previous;
  SelectionSheetHost* host = nullptr;
};

TEST_F(LocationSheetsTest, APointWithoutAPlaceOffersClear) {
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("Lookout"));
  settle();
  auto* sheet = dynamic_cast<LocationSheet*>(host->sheet());
  ASSERT_NE(sheet, nullptr) << host->kindWord();
  auto* actions = find<LocationActions>();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->layoutId(), "point");
  // The checks rely on Clear being the last action, and the tap below picks it by that position.
  EXPECT_EQ(labels(actions->actions()).back(), "Clear");
  EXPECT_EQ(sheet->panel()->content().title, "Lookout");
  settle();
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("location_sheet")));
  actions->actions().back().onTap();
  settle();
  EXPECT_FALSE(selectedMapLocation().value());
}

TEST_F(LocationSheetsTest, AViewpointNamesItsKindAndViewDirection) {
  OsmPoi place{.id = "node/1", .kind = OsmPoiKind::viewpoint, .latitude = 45.5, .longitude = 6.5, .name = "Belvedere"};
  // The view runs from 350 to 10 degrees and so crosses north, where the start is greater than the
  // end.
  place.viewFrom = 350;
  place.viewTo = 10;
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("Belvedere"), place);
  settle();
  auto* actions = find<LocationActions>();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->layoutId(), "osmPoi");
  const auto list = actions->actions();
  EXPECT_EQ(labels(list), (std::vector<QString>{"Viewpoint", "View direction"}));
  EXPECT_EQ(list[0].id, "osmKind");
  // The view direction has no id but builds its own icon, unlike a plain entry picked by its id.
  EXPECT_FALSE(list[1].id);
  EXPECT_TRUE(list[1].iconBuilder);
}

TEST_F(LocationSheetsTest, MapCentreSheetFollowsTheAttachedView) {
  selectMapCentre();
  settle();
  auto* sheet = dynamic_cast<MapCentreSheet*>(host->sheet());
  ASSERT_NE(sheet, nullptr) << host->kindWord();
  // Before the map has reported a camera target there is no point to describe, so the sheet stays
  // at its bare height of 56.
  EXPECT_EQ(sheet->panel(), nullptr);
  EXPECT_EQ(sheet->height(), 56);
  homeMapCamera().setCameraTarget(GeoPoint{47, 8});
  // The target is set first and the revision raised after it, so that whoever reacts to the
  // revision reads the new target.
  homeMapCamera().bumpCameraMoveRevision();
  settle();
  ASSERT_NE(sheet->panel(), nullptr);
  EXPECT_EQ(sheet->panel()->content().title, "Map center");
  EXPECT_EQ(sheet->panel()->content().point, (GeoPoint{47, 8}));
  EXPECT_NE(find<MapCentreMark>(), nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("map_centre_sheet")));
}

TEST_F(LocationSheetsTest, MyLocationShowsGpsReadoutsAndAverages) {
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("My location"), std::nullopt, true, false);
  settle();
  auto* panel = find<MyLocationPanel>();
  ASSERT_NE(panel, nullptr);
  // The open panel counts as one user of location updates; the hiding test below expects the count
  // to return to 0.
  EXPECT_EQ(common::locationUpdateUsers(), 1);
  const auto names = labels(panel->actions());
  EXPECT_EQ(names, (std::vector<QString>{"Average", "GPS alt.", "Accuracy", "Hide"}));
  // Until the first fix arrives, a dash stands in for the accuracy.
  EXPECT_EQ(panel->accuracyText(), "—");
  platform::services::DevicePosition fix;
  fix.latitude = 45.5;
  fix.longitude = 6.5;
  fix.accuracy = 4.4;
  fix.altitude = 1234;
  device->updates.add(fix);
  // The fix reaches the panel directly, with no settle() in between, and 4.4 m is rounded to whole
  // metres.
  EXPECT_EQ(panel->accuracyText(), "±4 m");
  EXPECT_EQ(panel->altitudeText(), "1234 m");

  // Averaging 20 fixes: 0/20, then filling; a tap stops it without a message.
  auto choose = panel->actions()[0].onTap;
  choose();
  settle();
  auto* twenty = window->findChild<QPushButton*>("averagingSamples20");
  ASSERT_NE(twenty, nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("averaging_samples_sheet")));
  twenty->click();
  settle();
  ASSERT_TRUE(common::PositionAverager::instance().running());
  // The actions are fetched again after each step, because their labels carry the progress: the
  // run starts at 0/20 and one fix makes it 1/20.
  EXPECT_EQ(panel->actions()[0].label, "0/20");
  EXPECT_TRUE(panel->actions()[0].highlighted);
  device->updates.add(fix);
  EXPECT_EQ(panel->actions()[0].label, "1/20");
  EXPECT_TRUE(window->grab().save(snapshotPath("my_location_panel")));
  // While averaging runs, the entry that opened the choice of samples stops the run instead.
  panel->actions()[0].onTap();
  EXPECT_FALSE(common::PositionAverager::instance().running());
}

TEST_F(LocationSheetsTest, DismissingTheSamplesSheetStartsNoAveraging) {
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("My location"), std::nullopt, true, false);
  settle();
  auto* panel = find<MyLocationPanel>();
  ASSERT_NE(panel, nullptr);
  panel->actions()[0].onTap();
  settle();
  ASSERT_NE(window->findChild<QPushButton*>("averagingSamples10"), nullptr);
  // Popping the route closes the sheet without an answer, which must count as no choice rather
  // than a default number of samples.
  navigator->pop();
  settle();
  EXPECT_FALSE(common::PositionAverager::instance().running());
  EXPECT_EQ(window->findChild<QPushButton*>("averagingSamples10"), nullptr);
  EXPECT_EQ(panel->actions()[0].label, "Average");
}

TEST_F(LocationSheetsTest, AveragedPointBecomesTheSelection) {
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("My location"), std::nullopt, true, false);
  settle();
  auto* panel = find<MyLocationPanel>();
  ASSERT_NE(panel, nullptr);
  // The end of an averaging run is reported by hand, so the test needs no series of fixes.
  panel->announceAveragedLocation(GeoPoint{45.6, 6.6}, 2.2, 10);
  settle();
  ASSERT_TRUE(selectedMapLocation().value());
  EXPECT_EQ(selectedMapLocation().value()->point, (GeoPoint{45.6, 6.6}));
  EXPECT_EQ(selectedMapLocation().value()->title, "Averaged location");
}

TEST_F(LocationSheetsTest, HidingDuringAveragingStopsItAndClearsTheSelection) {
  selectMapLocation(GeoPoint{45.5, 6.5}, std::string("My location"), std::nullopt, true, false);
  settle();
  bool reported = false;
  // The callback reports a finished average, so it must stay silent when the run is cut short.
  common::PositionAverager::instance().start(10, [&](GeoPoint, double, int) { reported = true; });
  // Set by hand so that the check below shows that hiding clears it.
  common::LocationService::instance().hasDevicePosition = true;
  hideMyLocation();
  settle();
  EXPECT_FALSE(common::PositionAverager::instance().running());
  EXPECT_FALSE(common::LocationService::instance().hasDevicePosition);
  EXPECT_FALSE(selectedMapLocation().value());
  EXPECT_FALSE(reported);
  EXPECT_EQ(common::locationUpdateUsers(), 0);
}

}  // namespace
}  // namespace orvane::map
