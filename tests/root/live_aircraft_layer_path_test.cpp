// The started application's live aircraft layer: the layers sheet's switch
// turns it on, the legend shows its rows, and a tap on an aircraft opens the
// aircraft sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/aircraft_type_database.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/live_aircraft_layer.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/legend/ports.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/aircraft/aircraft_sheet.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// Only the id and the position vary; the other values are the same for each aircraft, so a test
// can tell two of them apart by id but not by callsign.
common::LiveAircraft airliner(std::string id, double lat, double lng) {
  return {.id = std::move(id), .latitude = lat, .longitude = lng, .track = 60, .groundSpeed = 440,
          .verticalRate = 0, .callsign = "SWR123", .icao = "4b1814", .typeCode = "A320",
          .origin = "ZRH", .destination = "LHR", .geometricAltitude = 36000, .barometricAltitude = 35500};
}

class LiveAircraftLayerPathTest : public orvane::testing::StartedAppTest {
 protected:
  // The base class starts the application first, since the root is looked up inside the view it
  // fills. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  // The popup, the layer switch, the feed and the stored consent are shared by the whole process.
  // They are cleared while the application still runs, so that the layer can react, and only then
  // does the base class end it.
  void TearDown() override {
    map::dismissMapPopupOverlay();
    map::setLiveAircraftLayerEnabled(false);
    aerospace::LiveAircraftFeed::instance().publish({});
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  // One step can queue work for the next, such as a microtask that posts an event, hence several
  // rounds. Deferred deletes are sent explicitly because processEvents() does not deliver them
  // outside a running event loop, and replaced widgets would still be found in the view.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Goes from the current route through the side split to the privacy gate, accepts the terms if
  // they are asked for, and lets the splash run out. Gives null when a step is not of the expected
  // type, so the caller must assert on the result.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    // The map is seen once the splash has gone.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // The map's markers are shared with other layers, so only ids with the live aircraft prefix are
  // counted.
  std::size_t aircraftMarkers() const {
    std::size_t n = 0;
    for (const auto& [id, marker] : map::homeMapItems().markers()) {
      n += id.starts_with(aerospace::kLiveAircraftMarkerPrefix) ? 1 : 0;
    }
    return n;
  }
  void look(const char* name) {
    EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  AppRoot* root = nullptr;
};

TEST_F(LiveAircraftLayerPathTest, TheLayersSwitchShowsTheAircraftAndATapOpensItsSheet) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  orvane::testing::runTask(aerospace::loadAircraftTypeDatabase());
  auto& feed = aerospace::LiveAircraftFeed::instance();
  // Taken as the starting point: the hold seen further down must come from the switch.
  EXPECT_FALSE(feed.holds(aerospace::AircraftLiveConsumer::map));

  // Home map, layers sheet, the airplanes switch.
  map::showLayersSheet(page);
  settle();
  ASSERT_TRUE(map::mapPopupOverlayShown());
  auto* airplanes = view.findChild<map::LayerToggleRow*>("map_layers.aerospace.airplanes");
  ASSERT_NE(airplanes, nullptr);
  QTest::mouseClick(airplanes, Qt::LeftButton);
  settle();
  // One click has to reach four places: the map's flag, the feed's consumer, the layer's legend
  // state and the legend port that the map reads.
  EXPECT_TRUE(map::homeMapLayerFlags().liveAirplanes.value());
  EXPECT_TRUE(feed.holds(aerospace::AircraftLiveConsumer::map));
  EXPECT_TRUE(aerospace::liveLayerLegendState().value().shown);
  EXPECT_TRUE(map::mapLegendAerospacePort.get().aerospace().aircraftLayerShown);
  // The legend's source status follows the feed and its request log.
  aerospace::AircraftFeedRequestLog::instance().logFeedRequest("adsb.fi", false, 0, "HTTP 503");
  // The port is asked again after the log entry was written, and its last entry is expected to be
  // that failed request.
  const map::LegendAerospaceState legend = map::mapLegendAerospacePort.get().aerospace();
  EXPECT_TRUE(legend.liveAircraftData);
  ASSERT_FALSE(legend.feedLog.empty());
  EXPECT_FALSE(legend.feedLog.back().ok);
  EXPECT_EQ(legend.feedLog.back().error, "HTTP 503");
  // The layers sheet is closed so that the pictures below show the map itself.
  map::dismissMapPopupOverlay();
  settle();
  // The layer is on, but nothing has been published yet, so it has no markers.
  EXPECT_EQ(aircraftMarkers(), 0u);
  look("live_aircraft_layer_empty");

  // Aircraft are placed around the camera's target so that they lie in view. Without a target the
  // point 47.4, 8.5 is used, which puts the second aircraft at 47.45, 8.42.
  const common::GeoPoint centre = map::homeMapCamera().currentCameraTarget().value_or(common::GeoPoint{47.4, 8.5});
  feed.publish({.aircraft = {airliner("4b1814", centre.latitude, centre.longitude),
                             airliner("3c6444", centre.latitude + 0.05, centre.longitude - 0.08)}});
  settle();
  ASSERT_EQ(aircraftMarkers(), 2u);
  look("live_aircraft_layer_normal");

  // A tap on the aircraft opens its sheet.
  map::homeMapItems().markers().at("aircraft_live_pos_4b1814").onTap();
  settle();
  EXPECT_EQ(map::selectedAircraftId().value(), "4b1814");
  // Searched by dynamic_cast over all widgets; the loop does not stop at a hit, so the last sheet
  // found is the one checked.
  map::AircraftSheet* sheet = nullptr;
  for (QWidget* child : view.findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<map::AircraftSheet*>(child)) sheet = found;
  }
  ASSERT_NE(sheet, nullptr);
  // Asserted before the callsign is read, because a sheet without an aircraft has nothing to
  // dereference.
  ASSERT_TRUE(sheet->aircraft());
  EXPECT_EQ(sheet->aircraft()->callsign, "SWR123");
  look("live_aircraft_sheet_normal");

  // The aircraft leaves the feed: the sheet keeps what it last knew.
  feed.publish({});
  settle();
  // The markers follow the feed at once, while the selection stays until the layer is switched off
  // below.
  EXPECT_EQ(aircraftMarkers(), 0u);
  look("live_aircraft_sheet_aircraft_gone");

  // The switch off clears the selection and the layer's shapes.
  map::setLiveAircraftLayerEnabled(false);
  settle();
  EXPECT_FALSE(feed.holds(aerospace::AircraftLiveConsumer::map));
  EXPECT_EQ(map::selectedAircraftId().value(), std::nullopt);
  EXPECT_FALSE(map::mapLegendAerospacePort.get().aerospace().aircraftLayerShown);
}

}  // namespace
}  // namespace orvane::root
