// The live aircraft layer on the home map: its run, its shapes, its
// selection and its transit zones.
#include "aerospace/aircraft/live_aircraft_layer.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/aircraft_chase_point.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "common/settings/theme_state.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

// Runs a LiveAircraftLayer on a real map controller and reads its work back from the map items and
// the shared selection, legend and view states. No poller is involved: tests publish lists
// straight into the feed, and a running layer redraws from them. setWanted(true) takes the feed as
// its map owner and draws; setWanted(false) releases it and removes markers, shapes and selection.
// The selection works both ways, as a tap sets it and a changed id picks the matching record.
common::LiveAircraft plane(std::string id, double lat, double lng, double gs = 420) {
  return {.id = std::move(id), .latitude = lat, .longitude = lng, .track = 90, .groundSpeed = gs,
          .callsign = "CS" , .typeCode = "A320", .geometricAltitude = 35000};
}

// A place where the Sun stands high now: local noon on the equator.
common::GeoPoint noonPlace() {
  const base::DateTime now = base::DateTime::now().toUtc();
  const double hours = now.hour() + now.minute() / 60.0;
  // Noon moves west by 15 degrees an hour: at 18:00 UTC it is at (12 - 18) * 15 = -90, at 06:00
  // UTC at 90. On the equator the noon Sun stands at least about 66 degrees high in any season.
  double lng = (12 - hours) * 15;
  if (lng < -180) lng += 360;
  return {0, lng};
}

class LiveAircraftLayerTest : public ::testing::Test {
 protected:
  // The selection is shared by the whole process, so it is reset on both sides of a test.
  void SetUp() override { map::resetHomeSelectionForTesting(); }
  void TearDown() override {
    map::resetHomeSelectionForTesting();
    liveLayerLegendState().setValue({});
  }

  std::size_t markerCount() const {
    std::size_t n = 0;
    // Counts by id prefix, so markers of other owners on the map would not matter.
    for (const auto& [id, marker] : map.items().markers()) n += id.starts_with(kLiveAircraftMarkerPrefix) ? 1 : 0;
    return n;
  }
  const map::HomeMapItems::OverlayShapes* shapes() const {
    const auto& owners = map.items().overlayShapes();
    // Null means the layer has no entry at all, which is how the tests tell cleared shapes from an
    // entry with empty lists. The pointer leads into the map items, so it is fetched anew after
    // each change.
    return owners.contains(kLiveAircraftOwner) ? &owners.at(kLiveAircraftOwner) : nullptr;
  }

  // The layer takes references to the map and the feed. Each test makes it as a local, so it is
  // gone before these members are.
  map::HomeMapController map;
  LiveAircraftFeed feed;
};

TEST_F(LiveAircraftLayerTest, RunsWhileWantedAndClearsWhenStopped) {
  LiveAircraftLayer layer(map.items(), map.camera(), feed, {.observer = [] { return std::optional<common::GeoPoint>(); }});
  // Published before the layer runs: init() alone neither draws nor takes the feed, and
  // setWanted(true) then draws this list without waiting for another.
  feed.publish({.aircraft = {plane("a1", 47, 8), plane("b2", 47.1, 8.2, 0)}});
  layer.init();
  EXPECT_FALSE(layer.running());
  EXPECT_FALSE(feed.holds(AircraftLiveConsumer::map));

  layer.setWanted(true);
  EXPECT_TRUE(layer.running());
  EXPECT_TRUE(feed.holds(AircraftLiveConsumer::map));
  EXPECT_TRUE(liveLayerLegendState().value().shown);
  EXPECT_EQ(markerCount(), 2u);
  const map::MapMarker& marker = map.items().markers().at("aircraft_live_pos_a1");
  EXPECT_EQ(marker.width, 27);
  EXPECT_EQ(marker.anchorX, 0.5);
  EXPECT_EQ(marker.rotationDeg, 90);
  EXPECT_FALSE(marker.bitmap.empty());
  ASSERT_NE(shapes(), nullptr);
  // Dashes of the moving aircraft only; none for the one standing still.
  for (const map::MapPolyline& line : shapes()->polylines) EXPECT_TRUE(line.id.starts_with("aircraft_live_path_a1_"));
  // The loop above would also pass on an empty list, so this shows that there are dashes.
  EXPECT_FALSE(shapes()->polylines.empty());

  // A new list rebuilds.
  feed.publish({.aircraft = {plane("c3", 10, 10)}});
  EXPECT_EQ(markerCount(), 1u);
  EXPECT_TRUE(map.items().markers().contains("aircraft_live_pos_c3"));

  // Gives the stop a selected id and a selected record to clear.
  map::selectAircraft(feed.snapshot().aircraft[0]);
  const int generation = layer.generation();
  layer.setWanted(false);
  EXPECT_FALSE(layer.running());
  EXPECT_FALSE(feed.holds(AircraftLiveConsumer::map));
  EXPECT_EQ(markerCount(), 0u);
  EXPECT_EQ(shapes(), nullptr);
  EXPECT_EQ(map::selectedAircraftId().value(), std::nullopt);
  EXPECT_EQ(map::selectedAircraft().value(), std::nullopt);
  EXPECT_EQ(liveLayerLegendState().value(), LiveLayerLegendState{});
  EXPECT_GT(layer.generation(), generation);
  // A layer still listening to the feed would draw this one.
  feed.publish({.aircraft = {plane("d4", 1, 1)}});
  EXPECT_EQ(markerCount(), 0u);  // no longer listening
}

TEST_F(LiveAircraftLayerTest, StoppingALayerThatNeverRanStillClears) {
  LiveAircraftLayer layer(map.items(), map.camera(), feed);
  // These leftovers are put there by hand, so the layer has no record of them: stop() has to find
  // the marker by its prefix and the shapes by their owner, even without a run before it.
  map.items().putMarker({.id = "aircraft_live_pos_old"});
  map.items().setOverlayShapes(kLiveAircraftOwner, {{.id = "x", .points = {{0, 0}, {1, 1}}}}, {});
  map::selectedAircraftId().setValue("old");
  layer.stop();
  EXPECT_EQ(markerCount(), 0u);
  EXPECT_EQ(shapes(), nullptr);
  EXPECT_EQ(map::selectedAircraftId().value(), std::nullopt);
  EXPECT_FALSE(feed.holds(AircraftLiveConsumer::map));
}

TEST_F(LiveAircraftLayerTest, TapSelectsAndIdChangeFocuses) {
  LiveAircraftLayer layer(map.items(), map.camera(), feed, {.observer = [] { return std::optional<common::GeoPoint>(); }});
  feed.publish({.aircraft = {plane("a1", 47, 8), plane("b2", 46, 7)}});
  layer.setWanted(true);
  // Selected first, so that the tap has another selection to clear.
  map::selectedTrackId().setValue("track");

  // Calls the handler stored on the marker, the way a tap on the map would reach the layer.
  map.items().markers().at("aircraft_live_pos_b2").onTap();
  EXPECT_EQ(map::selectedAircraftId().value(), "b2");
  ASSERT_TRUE(map::selectedAircraft().value());
  EXPECT_EQ(map::selectedAircraft().value()->id, "b2");
  EXPECT_EQ(map::selectedTrackId().value(), std::nullopt);  // other selections cleared
  // Looked up again, because the selection changes how the marker is drawn.
  EXPECT_EQ(map.items().markers().at("aircraft_live_pos_b2").drawingOrder, 31);
  ASSERT_TRUE(aircraftViewTarget().value());
  EXPECT_EQ(aircraftViewTarget().value()->hexId, "b2");
  // Feet become metres: 35000 * 0.3048 = 10668.
  EXPECT_NEAR(aircraftViewTarget().value()->altitudeM, 35000 * 0.3048, 1e-9);

  // The id of an aircraft of the list takes its record and aims the view.
  const std::int64_t before = aircraftViewTarget().value()->request;
  // Sets the id alone, without the record, so the layer has to find the record in the feed's list.
  map::selectedAircraftId().setValue("a1");
  EXPECT_EQ(map::selectedAircraft().value()->id, "a1");
  EXPECT_GT(aircraftViewTarget().value()->request, before);
  // An id the list does not know keeps the record.
  map::selectedAircraftId().setValue("zz");
  EXPECT_EQ(map::selectedAircraft().value()->id, "a1");
  // No id: the whole selection goes.
  map::selectedAircraftId().setValue(std::nullopt);
  EXPECT_EQ(map::selectedAircraft().value(), std::nullopt);

  // Equal requests still count as new.
  requestAircraftViewTarget("x", 1, 2, 3);
  const auto first = *aircraftViewTarget().value();
  requestAircraftViewTarget("x", 1, 2, 3);
  // Id, place and altitude are the same twice; only the number, one higher for each request, makes
  // the second value differ from the first.
  EXPECT_EQ(aircraftViewTarget().value()->request, first.request + 1);
}

TEST_F(LiveAircraftLayerTest, TransitZonesOfTheSelectedAircraft) {
  const common::GeoPoint place = noonPlace();
  int calls = 0;
  LiveAircraftLayer::Sources sources{
      .targets = [] { return std::vector<SkyTargetKind>{SkyTargetKind::sun}; },
      .observer = [place] { return std::optional<common::GeoPoint>(place); },
      .zoneWorker = [&calls](const std::vector<TransitZoneRequest>& requests, double) {
        ++calls;
        // One result for each request, in the same order: a path of two points from the observer
        // to 0.1 degrees, about 11 km, further north.
        std::vector<std::vector<BodyTransitPoint>> results;
        for (const TransitZoneRequest& request : requests) {
          results.push_back({{.latitude = request.observerLatitude, .longitude = request.observerLongitude,
                              .halfWidthKm = 1, .bodyAzimuthDeg = 180},
                             {.latitude = request.observerLatitude + 0.1, .longitude = request.observerLongitude,
                              .halfWidthKm = 1, .bodyAzimuthDeg = 180}});
        }
        return results;
      }};
  LiveAircraftLayer layer(map.items(), map.camera(), feed, sources);
  feed.publish({.aircraft = {plane("far", 60, 100)}});
  // Selected before the layer runs, so the start has to take up a selection that already exists.
  map::selectAircraft(feed.snapshot().aircraft[0]);
  layer.setWanted(true);
  // The zones are not ready when setWanted() returns; shapes read before the busy flag falls could
  // still lack them.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !layer.zonesBusy(); }));
  EXPECT_GE(calls, 1);
  ASSERT_NE(shapes(), nullptr);
  ASSERT_EQ(shapes()->polygons.size(), 1u);
  const map::MapPolygon& zone = shapes()->polygons[0];
  EXPECT_EQ(zone.id, "aircraft_live_atz_far_sun_zone");
  // Two path points with an edge on either side give 2 * 2 = 4 corners, the first not repeated at
  // the end.
  EXPECT_EQ(zone.outerRing.size(), 4u);
  // The top byte is the opacity, 15 percent of the palette colour's own: an opaque 255 gives
  // 38.25, rounded to 38.
  EXPECT_EQ(zone.fillColour >> 24, static_cast<std::uint32_t>(std::lround(0.15 * ((common::currentPalette().sun.value >> 24) & 0xFF))));
  bool connector = false;
  bool centre = false;
  // The list also carries other lines, such as the dashes of the aircraft, so the two wanted ids
  // are searched for in any position.
  for (const map::MapPolyline& line : shapes()->polylines) {
    connector |= line.id == "aircraft_live_atz_far_sun_conn";
    centre |= line.id == "aircraft_live_atz_far_sun_c";
  }
  EXPECT_TRUE(connector);
  EXPECT_TRUE(centre);
  EXPECT_TRUE(liveLayerLegendState().value().sunZoneShown);
  // The sources name the Sun as the only target.
  EXPECT_FALSE(liveLayerLegendState().value().moonZoneShown);
  EXPECT_EQ(selectedAircraftTransitPoints().value().size(), 2u);

  layer.setWanted(false);
  EXPECT_TRUE(selectedAircraftTransitPoints().value().empty());
}

TEST_F(LiveAircraftLayerTest, ChasePointIsRingedWhileSet) {
  LiveAircraftLayer layer(map.items(), map.camera(), feed, {.chaseRadiusM = [] { return 5000.0; },
                                      .observer = [] { return std::optional<common::GeoPoint>(); }});
  feed.publish({.aircraft = {plane("a1", 47, 8)}});
  layer.setWanted(true);
  // Gives null both without shapes and without a ring. It is called anew after each change, since
  // a redraw may replace the line it points to.
  const auto ring = [this]() -> const map::MapPolyline* {
    if (shapes() == nullptr) return nullptr;
    for (const map::MapPolyline& line : shapes()->polylines) {
      if (line.id == "aircraft_chase_ring") return &line;
    }
    return nullptr;
  };
  EXPECT_EQ(ring(), nullptr);
  // No list is published after this, so the change of the point itself must bring the redraw.
  setChasePoint(common::GeoPoint{46.5, 7.5});
  ASSERT_NE(ring(), nullptr);
  // 73 points fit 72 steps of 5 degrees, with the start repeated to close the circle.
  ASSERT_EQ(ring()->points.size(), 73u);
  for (const common::GeoPoint& p : ring()->points) EXPECT_NEAR(haversineMetres(46.5, 7.5, p.latitude, p.longitude), 5000, 1);
  // Removes the ring, and leaves no chase point behind in the shared state for later tests.
  setChasePoint(std::nullopt);
  EXPECT_EQ(ring(), nullptr);
  layer.setWanted(false);
}

}  // namespace
}  // namespace orvane::aerospace
