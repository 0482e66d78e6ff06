/*
 * Drives the track overlay against the shared track index, map items and camera state, and checks
 * what it draws and what it changes. A test stores tracks, makes them visible, starts the overlay
 * and then alters shared state: the selected or active track, the planning time, the camera pin or
 * a track's own record. The overlay answers through queued work, so a check after such a change
 * first waits with runLoopUntil or settle. Index, selection and map items outlive a single test,
 * so the fixture clears them on both sides. Corridors come from a port that the tests fill with
 * their own functions.
 */
#include "map/selection/tracks/track_overlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/core/kml_region_text.h"
#include "map/overlays/core/track_corridor_shapes.h"
#include "map/selection/home_selection.h"
#include "map/selection/tracks/ports.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;
using user_data::KmlPoint;
using user_data::ParsedTrack;

// Time of the first sample of a timed track, in milliseconds since the epoch. Import instants and
// expected planning times are written as offsets from it.
constexpr std::int64_t kStartMs = 1'700'000'000'000;

HomeMapItems& items() { return homeMapItems(); }

// Finds a drawn line by its id, which is "tracks_", the track's id and the number of the piece, or
// gives null if it is not on the map. The tests look a line up again for each check instead of
// keeping the pointer, since a redraw may replace the lines it points into.
const MapPolyline* line(const std::string& id) {
  for (const MapPolyline& polyline : items().polylines()) {
    if (polyline.id == id) return &polyline;
  }
  return nullptr;
}

// Tracks must be stored and made visible before startOverlay is called, as that helper waits for
// the samples of the tracks that are visible by then. Later changes need their own wait.
class TrackOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    TrackOverlay::instance().resetForTesting();
    user_data::TrackIndex& index = user_data::trackIndex();
    runTask(index.load());
    // The loop runs over a copy of the list because deleting a track changes the index's own list.
    // The load before it makes tracks left in the store known, so that they are deleted too.
    for (const auto& track : std::vector<user_data::Track>(index.tracks())) runTask(index.deleteTrack(track.id));
  }
  void TearDown() override {
    // The overlay is reset before the tracks are deleted, and the map last, so the clean-up does
    // not run against an overlay still set up by the test.
    TrackOverlay::instance().resetForTesting();
    user_data::TrackIndex& index = user_data::trackIndex();
    for (const auto& track : std::vector<user_data::Track>(index.tracks())) runTask(index.deleteTrack(track.id));
    common::context::PlanningContext::instance().clearPlanningTime();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // A path along the equator east from `lon`, one sample a minute.
  std::string addPath(const std::string& title, double lon, int points, bool timed) {
    ParsedTrack track{.title = title, .kind = user_data::TrackKind::flight,
                      .timeMode = timed ? user_data::TrackTimeMode::absolute : user_data::TrackTimeMode::none};
    // Samples lie 0.01° apart and longitudes past 180 wrap to the western side. From 179.98, the
    // fourth sample would be at 180.01 and is stored as -179.99. A timed path of 3 points spans
    // 120 000 ms, from kStartMs to its third sample.
    for (int i = 0; i < points; ++i) {
      const double east = lon + i * 0.01;
      KmlPoint sample{.latitude = 0, .longitude = east > 180 ? east - 360 : east};
      if (timed) sample.time = kStartMs + i * 60'000;
      track.samples.push_back(sample);
    }
    // A new import instant each time: an id is never one of an earlier test.
    static std::int64_t imports = 0;
    const std::string id = runTask(user_data::trackIndex().addTrack(track, kStartMs + 1000 * ++imports, title + ".kml"));
    // A track is stored hidden; the overlay draws the shown ones.
    runTask(user_data::trackIndex().setTrackVisible(id, true));
    return id;
  }
  void startOverlay() {
    // A reload an earlier test's writes started may end after the tracks of
    // this one were added: read the store once more now.
    runTask(user_data::trackIndex().load());
    TrackOverlay& overlay = TrackOverlay::instance();
    overlay.attachListeners();
    runTask(overlay.start());
    // The index reads the store again after each write; the overlay follows.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      // Both counts are taken anew on each pass, as a reload can change the list while the loop
      // runs. A failed assertion here leaves only this helper, and the calling test goes on.
      std::size_t visible = 0;
      for (const auto& track : user_data::trackIndex().tracks()) visible += track.visible ? 1 : 0;
      return overlay.samplesById().size() == visible;
    }));
    settle();
  }
  void settle() {
    // One pass is not enough: a microtask may post an event and the handling of an event may queue
    // more microtasks. Ten rounds let such short chains run out, but work that takes longer needs
    // runLoopUntil.
    for (int i = 0; i < 10; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
};

// With nothing selected and no active track, both lines have width 3 and full colour. Selecting
// one leaves it as it is and weakens the other to width 2, with the top byte of its colour going
// from 0xFF to 0x80.
TEST_F(TrackOverlayTest, DrawsEveryVisibleTrackEmphasisedUntilOneIsSelected) {
  const std::string a = addPath("A", 10, 3, false);
  const std::string b = addPath("B", 20, 3, false);
  startOverlay();
  ASSERT_NE(line("tracks_" + a + "_0"), nullptr);
  ASSERT_NE(line("tracks_" + b + "_0"), nullptr);
  for (const std::string& id : {a, b}) {
    EXPECT_EQ(line("tracks_" + id + "_0")->width, 3);
    EXPECT_EQ(line("tracks_" + id + "_0")->colour, 0xFF22C55Eu);
  }
  selectedTrackId().setValue(a);
  // Waits for the line that must change, not for the selected one, whose width is 3 before and
  // after and would prove nothing. The null check covers a pass in which the line is not there.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return line("tracks_" + b + "_0") != nullptr && line("tracks_" + b + "_0")->width == 2;
  }));
  EXPECT_EQ(line("tracks_" + a + "_0")->width, 3);
  EXPECT_EQ(line("tracks_" + b + "_0")->width, 2);
  EXPECT_EQ(line("tracks_" + b + "_0")->colour, 0x8022C55Eu);
  EXPECT_TRUE(items().markers().contains(TrackOverlay::kSelectionMarkerId));
  clearTrackSelection();
  settle();
  EXPECT_FALSE(items().markers().contains(TrackOverlay::kSelectionMarkerId));

  // A hidden track leaves the map.
  runTask(user_data::trackIndex().setTrackVisible(b, false));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return line("tracks_" + b + "_0") == nullptr; }));
  EXPECT_NE(line("tracks_" + a + "_0"), nullptr);
  runTask(user_data::trackIndex().setTrackVisible(a, false));
  // When the last visible track goes, the overlay's whole entry must leave the map items; an empty
  // entry under its owner key would fail here.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !items().overlayShapes().contains(TrackOverlay::kOwner); }));
}

TEST_F(TrackOverlayTest, ALineOverTheAntimeridianIsTwoPieces) {
  const std::string id = addPath("Dateline", 179.98, 6, false);
  startOverlay();
  // The wrap falls between the third and fourth of the six samples, so the line is cut once:
  // pieces 0 and 1 exist and piece 2 does not. Drawn as one piece, it would run from 180 to
  // -179.99 across the whole map.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return line("tracks_" + id + "_0") != nullptr; }));
  ASSERT_NE(line("tracks_" + id + "_1"), nullptr);
  EXPECT_EQ(line("tracks_" + id + "_2"), nullptr);
}

TEST_F(TrackOverlayTest, ATapWithin18PixelsSelectsTheTrack) {
  const std::string id = addPath("Tap", 10, 3, false);
  startOverlay();
  EXPECT_FALSE(TrackOverlay::instance().handleMapTap({0, 10.01}));  // no map zoom yet
  homeMapCamera().setCameraZoom(10);
  // At zoom 10 the world is 256 · 2^10 = 262 144 pixels wide, about 728 pixels per degree. The two
  // taps lie about 0.02486° and 0.02458° north of the line, just outside and just inside the 18
  // pixels.
  const double pxPerDegLat = 256.0 * 1024 / 360;  // near the equator
  EXPECT_FALSE(TrackOverlay::instance().handleMapTap({18.1 / pxPerDegLat, 10.01}));
  EXPECT_EQ(selectedTrackId().value(), std::nullopt);
  EXPECT_TRUE(TrackOverlay::instance().handleMapTap({17.9 / pxPerDegLat, 10.01}));
  EXPECT_EQ(selectedTrackId().value(), id);
  ASSERT_TRUE(items().markers().contains(TrackOverlay::kSelectionMarkerId));
  // The marker stands at the track's first sample, longitude 10, and not at the tapped longitude
  // 10.01.
  EXPECT_EQ(items().markers().at(TrackOverlay::kSelectionMarkerId).position, (common::GeoPoint{0, 10}));
  EXPECT_EQ(items().markers().at(TrackOverlay::kSelectionMarkerId).drawingOrder, 65);
}

TEST_F(TrackOverlayTest, ATimedTrackShowsItsObjectOnlyWithinItsSpan) {
  const std::string id = addPath("Flight", 10, 3, true);
  const std::string marker = TrackOverlay::kPositionPrefix + id;
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStartMs + 60'000, true), false);
  startOverlay();
  ASSERT_TRUE(items().markers().contains(marker));
  // One minute after the start is exactly the time of the second sample, at 10 + 0.01.
  EXPECT_NEAR(items().markers().at(marker).position.longitude, 10.01, 1e-9);
  EXPECT_EQ(items().markers().at(marker).drawingOrder, 60);
  EXPECT_EQ(items().markers().at(marker).title, "Flight");
  // The rendered icon replaces the default marker.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !items().markers().at(marker).bitmap.empty(); }));
  EXPECT_EQ(items().markers().at(marker).width, 30);

  // The span ends at the third sample, 120 000 ms after the start. One millisecond later the
  // object is gone, while the end itself still counts as inside.
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStartMs + 120'001, true), false);
  settle();
  EXPECT_FALSE(items().markers().contains(marker));
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStartMs + 120'000, true), false);
  settle();
  EXPECT_TRUE(items().markers().contains(marker));
}

TEST_F(TrackOverlayTest, ShowingATrackMakesItActiveAtItsStartAndThePinMovesTheTime) {
  const std::string id = addPath("Flight", 10, 3, true);
  const std::string other = addPath("Walk", 30, 3, false);
  startOverlay();
  runTask(TrackOverlay::instance().selectTrack(id));
  settle();
  EXPECT_EQ(activeTrackId().value(), id);
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kStartMs);
  // Only the active track is emphasised while nothing is selected.
  EXPECT_EQ(line("tracks_" + id + "_0")->width, 3);
  EXPECT_EQ(line("tracks_" + other + "_0")->width, 2);
  // The map is moved to the middle of the path, 10.01 for samples from 10 to 10.02. The move is
  // read as a pending one, as this test has no map view to carry it out.
  const auto& pending = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(pending && pending->target);
  EXPECT_NEAR(pending->target->longitude, 10.01, 1e-9);

  // The camera pin on the track, half-way along its second minute.
  cameraPinLocation().setValue(common::GeoPoint{0.001, 10.015});
  settle();
  // The pin is 0.001° off the line and is matched to the nearest place on it. Longitude 10.015 is
  // half-way between the samples at 60 000 and 120 000 ms, which gives 90 000.
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            kStartMs + 90'000);
  // An untimed track is not made active; an unknown id changes nothing.
  runTask(TrackOverlay::instance().selectTrack(other));
  EXPECT_EQ(activeTrackId().value(), id);
  runTask(TrackOverlay::instance().selectTrack("nope"));
  EXPECT_EQ(activeTrackId().value(), id);
  cameraPinLocation().setValue(std::nullopt);
}

TEST_F(TrackOverlayTest, TheActiveFlightGetsItsCorridorAndThePinInAZoneTakesItsMoment) {
  std::vector<CorridorInput> inputs;
  trackCorridorPort.fill({.computeTrackCorridor = [&inputs](CorridorInput input) {
    inputs.push_back(input);
    const CorridorSample a{.azimuth = 90, .halfWidth = 2, .latitude = 1, .longitude = 10, .time = kStartMs};
    CorridorSample b = a;
    b.longitude = 10.1;
    b.time = kStartMs + 60'000;
    return SunMoonCorridor{.sun = {a, b}};
  }});
  ParsedTrack flight{.title = "High", .kind = user_data::TrackKind::flight, .timeMode = user_data::TrackTimeMode::absolute};
  for (int i = 0; i < 3; ++i) {
    flight.samples.push_back({.latitude = 0, .longitude = 10 + i * 0.05,
                              .altitudeMode = user_data::KmlAltitudeMode::absolute, .altitude = 10000.0,
                              .time = kStartMs + i * 60'000});
  }
  // This import instant lies far above those addPath hands out, which rise from kStartMs in steps
  // of 1000, so the ids do not meet.
  const std::string id = runTask(user_data::trackIndex().addTrack(flight, kStartMs + 777'000, "high.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  startOverlay();
  EXPECT_FALSE(items().overlayShapes().contains(kTrackCorridorOwner));  // not active yet
  runTask(TrackOverlay::instance().selectTrack(id));
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return items().overlayShapes().contains(kTrackCorridorOwner); }));
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(inputs.back().points.size(), 3u);
  // The samples carry metres and the corridor takes kilometres: 10 000 m becomes 10.
  EXPECT_DOUBLE_EQ(inputs.back().points[0].altitudeKm, 10);
  const auto& shapes = items().overlayShapes().at(kTrackCorridorOwner);
  EXPECT_EQ(shapes.polylines.at(0).id, "track_corridor_sun_0");
  EXPECT_EQ(shapes.polylines.at(0).colour, 0xFFFF871Du);
  EXPECT_EQ(shapes.polygons.at(0).id, "track_corridor_sun_zone_0");

  // The camera pin in the zone, half-way along it.
  cameraPinLocation().setValue(common::GeoPoint{1, 10.05});
  // Longitude 10.05 is half-way from 10 to 10.1, so the moment is half of the corridor's 60 000
  // ms.
  settle();
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            kStartMs + 30'000);
  cameraPinLocation().setValue(std::nullopt);

  // No active track: no corridor.
  activeTrackId().setValue(std::nullopt);
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !items().overlayShapes().contains(kTrackCorridorOwner); }));
  // The port's function refers to the local list of inputs, so it has to be replaced before that
  // list goes out of scope.
  trackCorridorPort.fill({});
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

const MapPolygon* polygon(const std::string& id) {
  for (const MapPolygon& shape : items().shapes()) {
    if (shape.id == id) return &shape;
  }
  return nullptr;
}

TEST_F(TrackOverlayTest, ARegionTrackIsDrawnWithItsFillAndShowingItMovesTheMap) {
  MapPolygon square{.id = "kml_region_0", .strokeColour = 0xFF0000FFu, .strokeWidth = 2, .fillColour = 0x400000FFu};
  // The ring is closed, its last corner repeating the first. It spans 0.2° each way, from which
  // the expected middle and zoom below follow.
  square.outerRing = {{46, 7}, {46, 7.2}, {46.2, 7.2}, {46.2, 7}, {46, 7}};
  ParsedTrack region{.regionModel = encodeKmlRegionSet({"Lake", {square}}), .title = "Lake",
                     .kind = user_data::TrackKind::trail, .timeMode = user_data::TrackTimeMode::none};
  const std::string id = runTask(user_data::trackIndex().addTrack(region, kStartMs + 900'000, "lake.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  // The overlay is started here without startOverlay, whose wait counts loaded samples. This track
  // is given a region and no samples, so the test waits for its polygon instead.
  runTask(user_data::trackIndex().load());
  TrackOverlay& overlay = TrackOverlay::instance();
  overlay.attachListeners();
  runTask(overlay.start());
  const std::string shapeId = "tracks_" + id + "_kml_polygon_0";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return polygon(shapeId) != nullptr; }));
  EXPECT_EQ(polygon(shapeId)->strokeColour, 0xFF0000FFu);
  EXPECT_EQ(polygon(shapeId)->fillColour, 0x400000FFu) << "the region's own fill";
  EXPECT_EQ(polygon(shapeId)->drawingOrder, 0);
  EXPECT_TRUE(overlay.regionOverlays().contains(id));

  // A fill chosen for the track replaces the region's.
  runTask(user_data::trackIndex().updateTrack(id, [](const user_data::Track& held) {
    // The held record is const, so the change is made on a copy, and the returned copy carries all
    // other fields along unchanged.
    user_data::Track filled = held;
    filled.regionFillColor = 0x8000FF00;
    return filled;
  }));
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return polygon(shapeId) != nullptr && polygon(shapeId)->fillColour == 0x8000FF00u; }));

  // Showing the region moves the map to its middle at the zoom that fits it.
  runTask(overlay.selectTrack(id));
  settle();
  // Without a map view the move waits as the pending one.
  const auto& pending = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(pending && pending->target && pending->zoom);
  EXPECT_NEAR(pending->target->latitude, 46.1, 1e-9);
  EXPECT_NEAR(pending->target->longitude, 7.1, 1e-9);
  // A span of 0.2° fits 360 / 0.2 = 1800 times into the world. Its base-2 logarithm is about
  // 10.81, and one level less gives a zoom of about 9.81.
  EXPECT_NEAR(*pending->zoom, std::log2(360.0 / 0.2) - 1, 1e-9);
  EXPECT_FALSE(activeTrackId().value()) << "a region is never the active track";
  EXPECT_FALSE(overlay.handleMapTap({46.1, 7.1})) << "taps pick path tracks only";

  // A hidden region leaves the map.
  runTask(user_data::trackIndex().setTrackVisible(id, false));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return polygon(shapeId) == nullptr; }));
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// An altitude is written only for the absolute mode with a value, so 500 m relative to the ground
// still reads "on ground". A missing speed drops its part of the text, and the heading is rounded
// to whole degrees: 45.4 gives 45 and 179.5 gives 180.
TEST(PositionMarkerSnippetTest, AltitudeOrOnGroundThenSpeedAndHeading) {
  using user_data::KmlAltitudeMode;
  struct Case {
    KmlAltitudeMode mode;
    std::optional<double> altitude;
    std::optional<double> speed;
    double heading;
    std::string text;
  };
  const std::vector<Case> cases = {
      {KmlAltitudeMode::absolute, 500, 90, 45.4, "500 m · 90 km/h · 45°"},
      {KmlAltitudeMode::absolute, std::nullopt, std::nullopt, 10, "on ground · 10°"},
      {KmlAltitudeMode::relativeToGround, 500, std::nullopt, 179.5, "on ground · 180°"},
      {KmlAltitudeMode::clampToGround, 0, 5, 0, "on ground · 5 km/h · 0°"},
  };
  for (const Case& c : cases) {
    const user_data::TrackPosition position{
        .altitudeMode = c.mode, .altitude = c.altitude, .heading = c.heading, .speed = c.speed};
    EXPECT_EQ(positionMarkerSnippet(position), c.text);
  }
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST_F(TrackOverlayTest, WithoutAGroundOfThePinTheCorridorLooksTheGroundUpWhereThePinStands) {
  std::vector<CorridorInput> inputs;
  std::vector<common::GeoPoint> asked;
  trackCorridorPort.fill({
      .computeTrackCorridor = [&inputs](CorridorInput input) {
        inputs.push_back(input);
        return SunMoonCorridor{};
      },
      .lookupGroundElevation = [&asked](double latitude, double longitude) -> QCoro::Task<std::optional<double>> {
        asked.push_back({latitude, longitude});
        co_return 9500.0;  // beyond the highest ground the corridor takes
      },
  });
  ParsedTrack flight{.title = "High", .kind = user_data::TrackKind::flight, .timeMode = user_data::TrackTimeMode::absolute};
  for (int i = 0; i < 2; ++i) {
    flight.samples.push_back({.latitude = 0, .longitude = 10 + i * 0.05,
                              .altitudeMode = user_data::KmlAltitudeMode::absolute, .altitude = 10000.0,
                              .time = kStartMs + i * 60'000});
  }
  const std::string id = runTask(user_data::trackIndex().addTrack(flight, kStartMs + 778'000, "high.kml"));
  runTask(user_data::trackIndex().setTrackVisible(id, true));
  startOverlay();
  // With the pin's stored ground elevation empty, the corridor has to ask the lookup, and the pin
  // at {5, 6}, far from the flight, shows which place it asks about.
  homeMapPinSettings().cameraGroundElevationM().setValue(std::nullopt);
  cameraPinLocation().setValue(common::GeoPoint{5, 6});
  runTask(TrackOverlay::instance().selectTrack(id));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !inputs.empty(); }));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), (common::GeoPoint{5, 6}));
  // The lookup's 9500 m is cut to 9000 m and handed over as 9 km.
  EXPECT_DOUBLE_EQ(inputs.back().groundKm, 9.0);
  // A corridor without samples is cleared.
  EXPECT_FALSE(items().overlayShapes().contains(kTrackCorridorOwner));
  cameraPinLocation().setValue(std::nullopt);
  activeTrackId().setValue(std::nullopt);
  // Work queued by the two changes above runs while the port's functions still stand, and the port
  // is emptied after that, before the lists they write to are gone.
  settle();
  trackCorridorPort.fill({});
}

}  // namespace
}  // namespace orvane::map
