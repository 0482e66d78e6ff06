// The started application's station transit layer: once the transits page
// publishes a selected transit's paths the home map draws its strips and the
// legend its rows, a camera-pin placement inside a strip moves the planning
// place, and clearing the selection clears the map.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transit_layer.h"
#include "aerospace/station_transits/viewfinder_transit_satellites.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/view_test_support.h"
#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/legend/ports.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::root {
namespace {

// The epoch field 24122.5 is day 122.5 of 2024, a leap year, which is 1 May at 12:00 UTC. The
// search below starts at that moment, where the elements fit best.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// A real Sun transit of the ISS, as the transits page publishes a selection
// of its two sources.
std::shared_ptr<const aerospace::TransitPathSet> issSunTransit(bool withCorridor) {
  using namespace aerospace;
  const TleRecord elements = parseTle(kIss);
  SatelliteTracker tracker = initOrbitPropagator(elements);
  std::optional<TransitCentrePoint> centre;
  // Steps through the 24 hours after the epoch two minutes at a time, from minute 0 to 1438, and
  // stops at the first hit. A step counts when a centre point exists and the Sun stands higher
  // than 20 degrees there; exactly 20 is passed over.
  for (int minute = 0; minute < 24 * 60 && !centre; minute += 2) {
    const auto t = base::DateTime::utc(2024, 5, 1, 12).add(base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, TransitTarget::sun, t); c && c->bodyAltitudeDeg > 20) centre = c;
  }
  // Null means that the day held no such moment.
  if (!centre) return nullptr;
  TransitPathSet set{.windowDistanceKm = 50};
  // Both entries share elements, time and place and differ in source and name: "ISS (TLE)" first,
  // "ISS (OEM)" second. The legend check relies on this order.
  for (const char* source : {"TLE", "OEM"}) {
    TransitPathEntry entry{.source = source, .elements = elements, .baseName = "ISS", .sizeKm = 0.109};
    entry.prediction.name = std::string("ISS (") + source + ")";
    entry.prediction.target = TransitTarget::sun;
    entry.prediction.time = centre->time;
    entry.prediction.observerLat = centre->point.latitude;
    entry.prediction.observerLng = centre->point.longitude;
    // Without the corridor the geometry is built from no prediction, while the entry still carries
    // one. That gives a published transit with nothing to draw. The 50 km matches the set's
    // windowDistanceKm.
    entry.geometry =
        buildTransitMapGeometry(withCorridor ? std::optional(entry.prediction) : std::nullopt, centre->time, elements,
                                centre->point.latitude, centre->point.longitude, 50);
    set.entries.push_back(std::move(entry));
  }
  // Shared as const, so a holder of the published set cannot change it under the others.
  return std::make_shared<const TransitPathSet>(std::move(set));
}

class StationTransitLayerPathTest : public orvane::testing::StartedAppTest {
 protected:
  // The base starts the application, so root can be looked up only after it. A failed assertion
  // here makes GoogleTest skip the test body, which may therefore use root unchecked.
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    // The selection is reset while the application still stands, before the base takes it down.
    aerospace::resetStationTransitAppStateForTesting();
    // The cleared selection folded the date panel to the slider (step 0);
    // the next test starts folded, as a new start does.
    home::TimeSliderState::instance().setTimeScaleStep(4);
    // The pin test leaves the planning time at the transit of 2024, and the next test would
    // otherwise begin there.
    common::setPlanningTime(std::nullopt, false);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      // Deferred deletions are sent by hand because processEvents may leave them waiting, and
      // replaced views would then still be found.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Brings the application to its home page and returns it, or null when a step on the way is
  // missing. It accepts the privacy question if it is asked, moves the clock past the splash and
  // settles before reading the gate's content, which is empty until then. Both tests call it
  // first, so the map stands before anything is published.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    // The sum of the splash's own duration and both finish delays, so no part of it is still due
    // when the clock settles.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // Looks for the layer's owner key, so the layer counts as shown by having an entry, whatever
  // that entry holds.
  static bool layerShapesShown() {
    return map::homeMapItems().overlayShapes().contains(aerospace::kStationTransitOverlayOwner);
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  // Owned by the view's widget tree, not by the fixture.
  AppRoot* root = nullptr;
};

TEST_F(StationTransitLayerPathTest, APublishedTransitIsDrawnPickedAndCleared) {
  ASSERT_NE(homePage(), nullptr);
  // Installed after the first frame: the transits page stands beside the map.
  EXPECT_TRUE(aerospace::stationTransitLayerPort.get().stationTransitsMapHosted);
  EXPECT_FALSE(layerShapesShown());
  look("station_transit_layer_empty");

  // A transit whose corridor could not be built: nothing to draw.
  aerospace::stationTransitPaths().setValue(issSunTransit(false));
  // Stays true through the next step, so that the strips there can come only from the new paths.
  aerospace::stationTransitSelected().setValue(true);
  settle();
  EXPECT_FALSE(layerShapesShown());
  look("station_transit_layer_error");

  const auto paths = issSunTransit(true);
  // A null set is also how a selection is cleared, so it must not be published here by accident.
  ASSERT_TRUE(paths);
  aerospace::stationTransitPaths().setValue(paths);
  settle();
  ASSERT_TRUE(layerShapesShown());
  // A copy taken at this moment. The check after clearing has to ask the port again.
  const map::LegendAerospaceState legend = map::mapLegendAerospacePort.get().aerospace();
  ASSERT_TRUE(legend.stationTransits);
  ASSERT_EQ(legend.stationTransits->size(), 2u);
  EXPECT_EQ(legend.stationTransits->at(1).stationName, "ISS (OEM)");
  look("station_transit_layer_normal");

  // The camera pin placed inside the strip moves the planning place there.
  const auto& nearest = *paths->entries.front().geometry.nearestCentrePoint;
  map::placeHomeMapPin(common::HomeMapPinKind::camera, common::GeoPoint{nearest[0], nearest[1]});
  settle();
  // A tolerance of 1e-9 degrees is about 0.1 mm on the ground, so the place must be the pin's own
  // point and not a rounded one.
  EXPECT_NEAR(common::currentLatitude(), nearest[0], 1e-9);
  EXPECT_NEAR(common::currentLongitude(), nearest[1], 1e-9);
  const base::DateTime planned = common::PlanningContext::instance().currentPlanningTime();
  // Placing the pin moves the time as well as the place. The planning time may lie up to 1999 ms
  // to either side of the transit.
  EXPECT_LT(std::abs(planned.difference(paths->entries.front().prediction.time).inMilliseconds()), 2000);

  // The page clears its selection: the strips go.
  aerospace::stationTransitSelected().setValue(false);
  aerospace::stationTransitPaths().setValue(nullptr);
  settle();
  EXPECT_FALSE(layerShapesShown());
  EXPECT_FALSE(map::mapLegendAerospacePort.get().aerospace().stationTransits);
}

TEST_F(StationTransitLayerPathTest, ANewTransitShowsTheStationsInTheOpenViewfinder) {
  ASSERT_NE(homePage(), nullptr);
  auto& overlays = viewfinder::OverlayPreferences::instance();
  // The call flips the flag, so it is made only when the stations are on; otherwise it would
  // switch them on and spoil the starting state.
  if (overlays.showStations) viewfinder::toggleOverlayFlag(overlays, "stations");
  const auto paths = issSunTransit(true);
  ASSERT_TRUE(paths);
  aerospace::stationTransitPaths().setValue(paths);
  settle();
  EXPECT_FALSE(overlays.showStations) << "nothing changes while the viewfinder is closed";
  EXPECT_FALSE(aerospace::viewfinderTransitSatellites());
  // Opening the viewfinder shows the stations and hands it the transit's spacecraft.
  map::viewfinderModeActive().setValue(true);
  settle();
  EXPECT_TRUE(overlays.showStations) << "the overlay selection watcher switched the stations on";
  ASSERT_TRUE(aerospace::viewfinderTransitSatellites());
  // One spacecraft for each path entry, although both entries describe the same station.
  EXPECT_EQ(aerospace::viewfinderTransitSatellites()->size(), 2u);
  // The viewfinder is closed again and the paths withdrawn before settling, so the last check sees
  // both changes and the mode does not stay on after the test.
  map::viewfinderModeActive().setValue(false);
  aerospace::stationTransitPaths().setValue(nullptr);
  settle();
  EXPECT_FALSE(aerospace::viewfinderTransitSatellites());
}

}  // namespace
}  // namespace orvane::root
