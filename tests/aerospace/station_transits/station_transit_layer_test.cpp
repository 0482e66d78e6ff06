// The station transit layer on the home map and the transit spacecraft it
// hands to the viewfinder.
#include "aerospace/station_transits/station_transit_layer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <cmath>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/viewfinder_transit_satellites.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/theme_state.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

// A name line and the two element lines. The epoch field 24122.5 is day 122.5 of 2024, noon UTC on
// 1 May, so the times used below sit at or just after the epoch. Both sources are built from these
// same elements, so entries differ by source, target and geometry but not by orbit.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// A square strip around (lat, lng) with a centre line through it, west to east.
TransitMapGeometry squareStrip(double lat, double lng, double half = 0.5) {
  // Corners run south-west, south-east, north-east, north-west and the ring is left open, so it
  // holds four points. The observer sits 3 degrees away on both axes, outside the default strip,
  // so a camera that moved to the observer could not be mistaken for one that moved to the nearest
  // centre point.
  TransitMapGeometry g;
  g.observerPoint = {lat + 3, lng + 3};
  g.centreLine = std::vector<LatLngPair>{{lat, lng - half}, {lat, lng + half}};
  g.outline = std::vector<LatLngPair>{
      {lat - half, lng - half}, {lat - half, lng + half}, {lat + half, lng + half}, {lat + half, lng - half}};
  g.nearestCentrePoint = LatLngPair{lat, lng};
  return g;
}

// The base name is the same whatever the source is, which is what forces the viewfinder to tell
// two entries apart by source. The geometry is taken as given and need not agree with the orbit or
// with the prediction time.
TransitPathEntry entry(std::string source, TransitTarget target, TransitMapGeometry geometry) {
  TransitPathEntry e;
  e.source = std::move(source);
  e.elements = parseTle(kIss);
  e.baseName = "ISS";
  e.sizeKm = 0.109;
  e.prediction.name = "ISS";
  e.prediction.target = target;
  e.prediction.time = base::DateTime::utc(2024, 5, 1, 12);
  e.geometry = std::move(geometry);
  return e;
}

// Wraps the entries the way the paths notifier takes them, as a shared pointer to a const set,
// with no common window. Tests that need a window copy the pointed-to set and fill it in.
std::shared_ptr<const TransitPathSet> setOf(std::vector<TransitPathEntry> entries, double windowKm = 80) {
  return std::make_shared<const TransitPathSet>(TransitPathSet{std::move(entries), windowKm, std::nullopt});
}

// A real Sun transit of the ISS: its first centre point after noon.
TransitCentrePoint firstSunCentre() {
  // Samples 24 hours in steps of 2 minutes, 720 in all, and takes the first centre point with the
  // Sun more than 20 degrees up. The preview test relies on that limit when it checks the aimed
  // altitude. ADD_FAILURE is used because a fatal ASSERT cannot be used in a function that returns
  // a value.
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, TransitTarget::sun, t); c && c->bodyAltitudeDeg > 20) return *c;
  }
  ADD_FAILURE() << "no Sun transit found";
  return {};
}

class StationTransitLayerTest : public ::testing::Test {
 protected:
  // Transit state, pin and viewfinder mode live outside the fixture and would carry over from one
  // test to the next, so they are put back to a known start here.
  void SetUp() override {
    resetStationTransitAppStateForTesting();
    map::cameraPinLocation().setValue(std::nullopt);
    map::viewfinderModeActive().setValue(false);
    // Records the camera moves instead of carrying them out on a map, so tests can count them and
    // read target and zoom.
    controller.camera().setCameraMover([this](const map::HomeMapCamera::CameraMove& move) { moves.push_back(move); });
    // The exchange returns the port that was installed before, which TearDown puts back. The
    // lambdas capture this fixture, so they must not stay installed after it is gone.
    previous = stationTransitViewfinderPort.exchange(StationTransitViewfinderPort{
        .stationsOverlayOn = [this] { return stationsOn; },
        .toggleStationsOverlay = [this] { stationsOn = !stationsOn; },
        .bumpSatelliteRevision = [this] { ++revision; },
        .aimViewfinderAt = [this](double az, double alt) -> QCoro::Task<> {
          // Notes the angles and finishes at once; the co_return is what makes this lambda a
          // coroutine returning a task.
          aims.emplace_back(az, alt);
          co_return;
        },
        .setTimeScaleStep = [this](double step) { steps.push_back(step); },
    });
    setViewfinderSatellites(std::nullopt, std::nullopt);
    // Must follow the clearing above, which goes through the port just installed and can bump the
    // counter. The revision checks count from 0.
    revision = 0;
  }
  void TearDown() override {
    // The port goes back first, so the resets after it no longer call into this fixture.
    stationTransitViewfinderPort.exchange(previous);
    resetStationTransitAppStateForTesting();
    setViewfinderSatellites(std::nullopt, std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
  }
  // Returns a pointer into the controller's items, or null when no shape has the id. Look the
  // shape up again after another draw instead of keeping the pointer.
  const map::MapPolygon* polygon(const std::string& id) const {
    for (const auto& p : controller.items().shapes()) {
      if (p.id == id) return &p;
    }
    return nullptr;
  }
  const map::MapPolyline* polyline(const std::string& id) const {
    for (const auto& p : controller.items().polylines()) {
      if (p.id == id) return &p;
    }
    return nullptr;
  }

  map::HomeMapController controller;
  // Declared after the controller because it is built from the controller's items and camera;
  // members are initialised in declaration order and destroyed in reverse, so the layer goes
  // first.
  StationTransitLayer layer{controller.items(), controller.camera()};
  std::vector<map::HomeMapCamera::CameraMove> moves;
  bool stationsOn = false;
  int revision = 0;
  std::vector<std::pair<double, double>> aims;
  std::vector<double> steps;
  std::optional<StationTransitViewfinderPort> previous;
};

// Draws three sets in a row on one layer, so the ids of an earlier draw must be replaced or
// removed by the next one.
TEST_F(StationTransitLayerTest, StripsInTheTargetsColoursWithTheSecondSourceLightened) {
  const auto& palette = common::currentPalette();
  const std::uint32_t sun = palette.sun.value, moon = palette.moon.value;
  layer.drawTransitPaths(*setOf({entry("OEM", TransitTarget::sun, squareStrip(10, 10))}));
  ASSERT_NE(polyline("station_transit_center_0"), nullptr);
  EXPECT_EQ(polyline("station_transit_center_0")->colour, sun | 0xFF000000u) << "a single OEM entry keeps the base";
  EXPECT_EQ(polyline("station_transit_center_0")->width, 4);
  EXPECT_EQ(polyline("station_transit_center_0")->drawingOrder, 3);
  const map::MapPolygon* corridor = polygon("station_transit_corridor_0");
  ASSERT_NE(corridor, nullptr);
  // The top byte is the alpha: 0.55 * 255 = 140.25 gives 140, and 0.16 * 255 = 40.8 gives 41, so
  // the opacity is rounded and not cut off.
  EXPECT_EQ(corridor->strokeColour >> 24, 140u) << "0.55 opacity";
  EXPECT_EQ(corridor->fillColour >> 24, 41u) << "0.16 opacity";
  EXPECT_EQ(corridor->strokeWidth, 1);
  EXPECT_EQ(corridor->outerRing.size(), 4u);

  // With two entries the second is lightened whatever its source. The drawing order grows with the
  // position, 3 for the first line and 4 for the second, so the later line lies on top.
  layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::moon, squareStrip(10, 10)),
                                 entry("OEM", TransitTarget::moon, squareStrip(10, 11))}));
  EXPECT_EQ(polyline("station_transit_center_0")->colour, moon | 0xFF000000u) << "the Moon's colour";
  EXPECT_EQ(polyline("station_transit_center_1")->colour, halfwayToWhite(moon) | 0xFF000000u);
  EXPECT_EQ(polyline("station_transit_center_1")->drawingOrder, 4);
  // The alpha byte is averaged with 0xFF like the colour bytes: 0x00 becomes 0x80 and 0xFF stays.
  // A half-transparent result is therefore possible, and the line colours above are compared with
  // the alpha forced to 0xFF.
  EXPECT_EQ(halfwayToWhite(0xFF000000u), 0xFF808080u);
  EXPECT_EQ(halfwayToWhite(0x00FF0000u), 0x80FF8080u);

  // A planet draws in the Sun's colour; an entry without outline is skipped
  // and the next keeps its own position in the ids.
  layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::jupiter, TransitMapGeometry{}),
                                 entry("OEM", TransitTarget::jupiter, squareStrip(10, 10))}));
  // The skipped first entry still counts: the second keeps index 1 and its lightened colour even
  // though it is the one strip drawn.
  EXPECT_EQ(polygon("station_transit_corridor_0"), nullptr);
  ASSERT_NE(polygon("station_transit_corridor_1"), nullptr);
  EXPECT_EQ(polyline("station_transit_center_1")->colour, halfwayToWhite(sun) | 0xFF000000u);
}

TEST_F(StationTransitLayerTest, TheCommonZoneAndTheCameraFit) {
  // A window of 80 km on the equator gives zoom 8.58. The other zooms in this test follow from it,
  // one level for each doubling or halving of the width.
  layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::sun, squareStrip(0, 20))}, 80));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(*moves[0].zoom, 8.58, 0.01);
  EXPECT_EQ(moves[0].target, (common::GeoPoint{0, 20})) << "the nearest centre point";
  // Both place and width differ from the first draw, so a second fit would show up as another
  // move.
  layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::sun, squareStrip(0, 30))}, 20));
  EXPECT_EQ(moves.size(), 1u) << "later draws leave the camera alone";
  EXPECT_TRUE(layer.shown());
  // Clearing removes the shapes and also re-arms the camera fit, which the next draw depends on.
  layer.clearStationTransitLayer();
  EXPECT_FALSE(layer.shown());
  EXPECT_TRUE(controller.items().overlayShapes().empty());

  TransitMapGeometry noNearest = squareStrip(60, 5);
  // Without a nearest centre point the observer is the target, so it is moved onto the strip. At
  // latitude 60 the cosine is 0.5 and the same 80 km cover twice as many map pixels as on the
  // equator, hence one zoom level less, 7.58.
  noNearest.nearestCentrePoint.reset();
  noNearest.observerPoint = {60, 5};
  layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::sun, noNearest)}, 80));
  ASSERT_EQ(moves.size(), 2u) << "after a clear the next draw fits again";
  EXPECT_NEAR(*moves[1].zoom, 7.58, 0.01);
  EXPECT_EQ(moves[1].target, (common::GeoPoint{60, 5})) << "the observer without a nearest point";
  // From 80 to 20 km is two halvings, 8.58 + 2 = 10.58, and 500 km gives 8.58 - log2(500 / 80),
  // about 5.93. The widths 10 and 900 give the same zooms as 20 and 500, which shows the width is
  // limited at both ends.
  for (const auto& [km, zoom] :
       std::vector<std::pair<double, double>>{{20, 10.58}, {10, 10.58}, {500, 5.93}, {900, 5.93}}) {
    layer.clearStationTransitLayer();
    layer.drawTransitPaths(*setOf({entry("TLE", TransitTarget::sun, squareStrip(0, 20))}, km));
    EXPECT_NEAR(*moves.back().zoom, zoom, 0.01) << km;
  }

  layer.clearStationTransitLayer();
  // A copy, because setOf hands out a const set and the window has to be added.
  TransitPathSet withWindow = *setOf({entry("TLE", TransitTarget::sun, squareStrip(0, 20))});
  CommonTransitWindow window;
  window.target = TransitTarget::sun;
  window.centreLatitude = 1;
  window.centreLongitude = 21;
  window.outline = {{0.5, 20.5}, {0.5, 21.5}, {1.5, 21.5}, {1.5, 20.5}};
  withWindow.window = window;
  // The window takes precedence over the strip: the camera goes to the window's centre (1, 21),
  // not to the nearest centre point (0, 20), at a fixed zoom that does not depend on the 80 km.
  layer.drawTransitPaths(withWindow);
  EXPECT_EQ(*moves.back().zoom, 15);
  EXPECT_EQ(moves.back().target, (common::GeoPoint{1, 21}));
  ASSERT_EQ(controller.items().shapes().size(), 2u);
  const map::MapPolygon& zone = controller.items().shapes().back();
  EXPECT_EQ(zone.id, "station_transit_simultaneous") << "after the corridors";
  // Far above the 3 and 4 of the centre lines, so the zone covers them. Its fill alpha of 128 is
  // half opacity, 127.5 rounded up.
  EXPECT_EQ(zone.drawingOrder, 20);
  EXPECT_EQ(zone.strokeWidth, 2);
  EXPECT_EQ(zone.strokeColour, common::currentPalette().statusGood.value | 0xFF000000u);
  EXPECT_EQ(zone.fillColour >> 24, 128u);
}

TEST_F(StationTransitLayerTest, ThePathsNotifierDrivesTheLayer) {
  // Connects the layer to the notifiers; from here on the test sets state and never calls a draw
  // method itself.
  layer.attachListeners();
  EXPECT_FALSE(layer.shown());
  stationTransitPaths().setValue(setOf({entry("TLE", TransitTarget::sun, squareStrip(0, 20))}));
  EXPECT_TRUE(layer.shown());
  // A set that exists but has no entries, as opposed to the null pointer that other tests use;
  // both take the drawing away.
  stationTransitPaths().setValue(setOf({}));
  EXPECT_FALSE(layer.shown()) << "an empty set clears";
  stationTransitSelected().setValue(true);
  stationTransitSelected().setValue(false);
  EXPECT_EQ(steps, (std::vector<double>{2, 0})) << "the time slider's scale step follows the selection";
}

TEST_F(StationTransitLayerTest, PicksChooseTheNearerOfOverlappingCorridors) {
  // Both strips hold (10, 10); the second's centre line runs nearer to it.
  const TransitPathSet set = *setOf({entry("TLE", TransitTarget::sun, squareStrip(10.3, 10)),
                                     entry("OEM", TransitTarget::sun, squareStrip(10.1, 10))});
  EXPECT_EQ(corridorEntryAt(set, {10, 10}), 1u);
  const TransitPathSet same = *setOf({entry("TLE", TransitTarget::sun, squareStrip(10.1, 10)),
                                      entry("OEM", TransitTarget::sun, squareStrip(10.1, 10))});
  EXPECT_EQ(corridorEntryAt(same, {10, 10}), 0u) << "the earlier wins a tie";
  // The result is an optional, and one that holds index 0 still counts as true, so this really
  // checks for no hit and not for the first entry.
  EXPECT_FALSE(corridorEntryAt(set, {20, 20})) << "outside every strip";
  // The outline stays, so the strip can still be hit, but nothing is left to measure a distance
  // from. Counted as 0, it beats the 0.3 degrees of the first strip.
  TransitMapGeometry lineless = squareStrip(10.1, 10);
  lineless.centreLine.reset();
  lineless.nearestCentrePoint.reset();
  const TransitPathSet missing =
      *setOf({entry("TLE", TransitTarget::sun, squareStrip(10.3, 10)), entry("OEM", TransitTarget::sun, lineless)});
  EXPECT_EQ(corridorEntryAt(missing, {10, 10}), 1u) << "a missing distance counts as 0";
}

TEST_F(StationTransitLayerTest, APickInsideAStripMovesThePlanningPlaceAndTime) {
  // Uses a geometry built from the orbit instead of a square strip, because the pick is expected
  // to end at the time of a real transit over the picked point.
  const TransitCentrePoint centre = firstSunCentre();
  const double lat = centre.point.latitude, lng = centre.point.longitude;
  TransitPathEntry real = entry("TLE", TransitTarget::sun, {});
  real.prediction.time = centre.time;
  real.geometry = buildTransitMapGeometry(real.prediction, centre.time, real.elements, lat, lng, 50);
  ASSERT_TRUE(real.geometry.outline);
  // The listeners are not attached in this test, so the pick has to read the paths and the
  // selection from the app state by itself.
  stationTransitPaths().setValue(setOf({real}));
  auto& context = common::PlanningContext::instance();
  // A pinned time, so that "unchanged" does not race the clock.
  const base::DateTime before = base::DateTime::utc(2024, 1, 1, 0);
  common::setPlanningTime(before, false);

  // The selection is checked before anything else: without it the point is not even remembered,
  // while a miss with the selection on does store it.
  EXPECT_FALSE(layer.handleStationTransitPick({lat, lng})) << "no selection shown";
  EXPECT_FALSE(layer.lastPickedPoint());
  stationTransitSelected().setValue(true);
  EXPECT_FALSE(layer.handleStationTransitPick({lat + 5, lng + 5})) << "outside the strip";
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), before.millisecondsSinceEpoch());
  EXPECT_TRUE(layer.lastPickedPoint()) << "remembered all the same";

  ASSERT_TRUE(layer.handleStationTransitPick({lat, lng}));
  EXPECT_NEAR(common::currentLatitude(), lat, 1e-9);
  EXPECT_NEAR(common::currentLongitude(), lng, 1e-9);
  // Either direction is accepted within 1.5 seconds, whereas the pick in a common zone has to give
  // the window's base time to the millisecond.
  EXPECT_LT(std::abs(context.currentPlanningTime().difference(centre.time).inMilliseconds()), 1500);
  EXPECT_TRUE(stationsOn) << "the stations overlay is switched on";
  EXPECT_FALSE(layer.satellitesPublished()) << "a strip pick does not hand the spacecraft over";
  // The planning context is a shared instance that TearDown does not touch, so the pinned time is
  // released here.
  common::setPlanningTime(std::nullopt, false);
}

TEST_F(StationTransitLayerTest, APickInACommonZoneHandsTheSpacecraftOver) {
  // The strips lie at (10, 10) and the zone at (45, 7), far apart, so a pick shows clearly which
  // of the two areas answered.
  TransitPathSet set = *setOf(
      {entry("TLE", TransitTarget::sun, squareStrip(10, 10)), entry("OEM", TransitTarget::sun, squareStrip(10, 10))});
  CommonTransitWindow window;
  window.target = TransitTarget::sun;
  // The odd 250 milliseconds make sure that the time is passed on without rounding to whole
  // seconds.
  window.baseTime = base::DateTime::utc(2024, 5, 1, 13, 20, 5, 250);
  window.centreLatitude = 45;
  window.centreLongitude = 7;
  window.outline = {{44.9, 6.9}, {44.9, 7.1}, {45.1, 7.1}, {45.1, 6.9}};
  set.window = window;
  map::viewfinderModeActive().setValue(true);
  layer.attachListeners();
  stationTransitPaths().setValue(std::make_shared<const TransitPathSet>(set));
  stationTransitSelected().setValue(true);
  // Once a set has a window, the strips no longer answer picks: this point lies in both of them
  // and is still refused.
  EXPECT_FALSE(layer.handleStationTransitPick({10, 10})) << "inside a strip but outside the zone";
  ASSERT_TRUE(layer.handleStationTransitPick({45.02, 7.01}));
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            window.baseTime.millisecondsSinceEpoch())
      << "the window's base time";
  EXPECT_TRUE(layer.satellitesPublished()) << "a zone pick hands the spacecraft over";
  ASSERT_TRUE(viewfinderTransitSatellites());
  // Clearing keeps them until the viewfinder closes.
  stationTransitSelected().setValue(false);
  // The viewfinder mode is still on, which is why the spacecraft outlive the null set. Turning the
  // mode off below is what removes them.
  stationTransitPaths().setValue(nullptr);
  EXPECT_TRUE(viewfinderTransitSatellites());
  map::viewfinderModeActive().setValue(false);
  EXPECT_FALSE(viewfinderTransitSatellites());
  common::setPlanningTime(std::nullopt, false);
}

TEST_F(StationTransitLayerTest, FocusPointsAndReusablePins) {
  TransitMapGeometry five = squareStrip(10, 10);
  five.nearestCentrePoint.reset();
  // With no nearest point the focus is the centre line's point at index size / 2: index 2 of five
  // points and also index 2 of four, so both cases give (3, 3).
  five.centreLine = std::vector<LatLngPair>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
  TransitMapGeometry four = five;
  four.centreLine->pop_back();
  // No nearest point and no centre line, so the focus falls back to the observer stored in the
  // prediction, (7, 8).
  TransitMapGeometry bare;
  TransitPathEntry observer = entry("TLE", TransitTarget::sun, bare);
  observer.prediction.observerLat = 7;
  observer.prediction.observerLng = 8;
  const TransitPathSet set =
      *setOf({entry("TLE", TransitTarget::sun, squareStrip(10, 10)), entry("TLE", TransitTarget::sun, five),
              entry("TLE", TransitTarget::sun, four), observer});
  EXPECT_EQ(layer.transitFocusPoint(set, 0), (LatLngPair{10, 10}));
  EXPECT_EQ(layer.transitFocusPoint(set, 1), (LatLngPair{3, 3}));
  EXPECT_EQ(layer.transitFocusPoint(set, 2), (LatLngPair{3, 3}));
  EXPECT_EQ(layer.transitFocusPoint(set, 3), (LatLngPair{7, 8}));
  EXPECT_EQ(layer.transitFocusPoint(set, 99), (LatLngPair{7, 8})) << "clamped to the last";

  EXPECT_FALSE(layer.reusableCameraPin(set)) << "no pin";
  map::cameraPinLocation().setValue(common::GeoPoint{30, 30});
  EXPECT_FALSE(layer.reusableCameraPin(set)) << "outside every strip";
  // Within 0.5 degrees of (10, 10) on both axes, so inside the strip although off its centre line.
  // The pin itself comes back, not a point moved onto the line.
  map::cameraPinLocation().setValue(common::GeoPoint{10.2, 10.2});
  EXPECT_EQ(layer.reusableCameraPin(set), (common::GeoPoint{10.2, 10.2}));
}

TEST_F(StationTransitLayerTest, PreviewKeepsAUsablePinAndAimsTheViewfinder) {
  const TransitCentrePoint centre = firstSunCentre();
  TransitPathEntry real = entry("TLE", TransitTarget::sun, {});
  real.prediction.time = centre.time;
  real.geometry = buildTransitMapGeometry(real.prediction, centre.time, real.elements, centre.point.latitude,
                                          centre.point.longitude, 50);
  ASSERT_TRUE(real.geometry.nearestCentrePoint);
  const TransitPathSet set = *setOf({real});
  // The preview needs a visible view, as the hidden case at the end shows.
  QWidget view;
  view.show();
  // A pin already inside the strip stays where it is.
  const common::GeoPoint inside{(*real.geometry.nearestCentrePoint)[0], (*real.geometry.nearestCentrePoint)[1]};
  map::cameraPinLocation().setValue(inside);
  // Index 5 lies beyond the single entry and the preview still runs, in line with the clamping of
  // the focus point. The task has to be finished before the checks below can read its results.
  orvane::testing::runTask(layer.previewTransitInViewfinder(&view, set, 5));
  EXPECT_EQ(map::cameraPinLocation().value(), inside);
  ASSERT_EQ(aims.size(), 1u);
  // The pin sits on the centre line of a transit chosen with the Sun above 20 degrees, so the aim
  // must be above that too.
  EXPECT_GT(aims[0].second, 20) << "the Sun's altitude";
  EXPECT_TRUE(layer.satellitesPublished());
  ASSERT_TRUE(viewfinderTransitSatellites());
  EXPECT_EQ(viewfinderTransitSatellites()->count("ISS"), 1u);
  EXPECT_FALSE(layer.placingPin());

  // A hidden view: nothing happens.
  view.hide();
  orvane::testing::runTask(layer.previewTransitInViewfinder(&view, set, 0));
  EXPECT_EQ(aims.size(), 1u);
  common::setPlanningTime(std::nullopt, false);
}

TEST_F(StationTransitLayerTest, TheViewfinderKeepsWindowSpacecraftUntilItCloses) {
  TransitPathSet set = *setOf(
      {entry("TLE", TransitTarget::moon, squareStrip(10, 10)), entry("OEM", TransitTarget::moon, squareStrip(10, 10))});
  map::viewfinderModeActive().setValue(true);
  layer.attachListeners();
  stationTransitPaths().setValue(std::make_shared<const TransitPathSet>(set));
  // Both entries have the base name ISS, so the source is appended to keep the keys apart. With
  // the bare name the second would collide with the first and the map could not hold two.
  showTransitSatellitesInViewfinder(layer, set);
  ASSERT_TRUE(viewfinderTransitSatellites());
  EXPECT_EQ(viewfinderTransitSatellites()->size(), 2u);
  ASSERT_TRUE(viewfinderTransitColours());
  const std::uint32_t moon = common::currentPalette().moon.value;
  // The colours are handed over as the palette has them, without forcing the alpha as the map
  // lines do.
  EXPECT_EQ(viewfinderTransitColours()->at("ISS TLE"), moon);
  EXPECT_EQ(viewfinderTransitColours()->at("ISS OEM"), halfwayToWhite(moon));
  stationTransitPaths().setValue(nullptr);
  EXPECT_FALSE(layer.shown());
  EXPECT_TRUE(viewfinderTransitSatellites()) << "kept while the viewfinder shows";
  map::viewfinderModeActive().setValue(false);
  EXPECT_FALSE(viewfinderTransitSatellites()) << "cleared once it closes with no set left";
  EXPECT_FALSE(viewfinderTransitColours());
  EXPECT_FALSE(layer.satellitesPublished());
}

// Follows the mode notifier through opening and closing, first with no set and then with one. The
// set must be there before the mode turns on, since opening is the step that hands it over.
TEST_F(StationTransitLayerTest, OpeningTheViewfinderHandsItTheShownTransit) {
  layer.attachListeners();
  map::viewfinderModeActive().setValue(true);
  EXPECT_FALSE(viewfinderTransitSatellites()) << "nothing shown, nothing handed over";
  map::viewfinderModeActive().setValue(false);
  stationTransitPaths().setValue(setOf({entry("TLE", TransitTarget::sun, squareStrip(10, 10))}));
  map::viewfinderModeActive().setValue(true);
  ASSERT_TRUE(viewfinderTransitSatellites());
  EXPECT_TRUE(layer.satellitesPublished());
  map::viewfinderModeActive().setValue(false);
  // The layer's flag and the published data are separate: closing resets the flag, but the data
  // goes away only when no set is shown, as in the test above.
  EXPECT_FALSE(layer.satellitesPublished());
  EXPECT_TRUE(viewfinderTransitSatellites()) << "kept while the set is still shown";
}

TEST_F(StationTransitLayerTest, OneEntryPublishesItsBaseName) {
  const TransitPathSet set = *setOf({entry("TLE", TransitTarget::moon, squareStrip(10, 10))});
  // Satellites and colours are published together and count as one bump, so the revision is 1 and
  // not 2.
  showTransitSatellitesInViewfinder(layer, set);
  ASSERT_TRUE(viewfinderTransitSatellites());
  ASSERT_EQ(viewfinderTransitSatellites()->size(), 1u);
  EXPECT_EQ(viewfinderTransitSatellites()->begin()->first, "ISS");
  EXPECT_EQ(viewfinderTransitColours()->at("ISS"), common::currentPalette().moon.value);
  EXPECT_EQ(revision, 1);
  setViewfinderSatellites(std::nullopt, std::nullopt);
  EXPECT_FALSE(viewfinderTransitSatellites());
  EXPECT_EQ(revision, 2) << "clearing bumps the revision once";
  showTransitSatellitesInViewfinder(layer, *setOf({}));
  EXPECT_EQ(revision, 2) << "an empty set publishes nothing";

  // A page of one transit publishes its spacecraft by the prediction's name.
  StationTransitPrediction sun;
  // The elements still carry the ISS name line, so finding this key shows that the name comes from
  // the prediction. Venus, like Jupiter on the map, takes the Sun's colour.
  sun.name = "CSS (OEM)";
  sun.target = TransitTarget::venus;
  showPredictionInViewfinder(sun, parseTle(kIss));
  ASSERT_TRUE(viewfinderTransitSatellites());
  EXPECT_EQ(viewfinderTransitSatellites()->count("CSS (OEM)"), 1u);
  EXPECT_EQ(viewfinderTransitColours()->at("CSS (OEM)"), common::currentPalette().sun.value);
  EXPECT_EQ(revision, 3);
}

}  // namespace
}  // namespace orvane::aerospace
