// The sky dome around the home map's pins: its directions against the
// astronomy engine, the lines it publishes for the web map, and the rays
// toward a camera pin off the view.
#include <QTest>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/sky_body_computation.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "common/terrain/ports.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/overlays/raster_home_map_fixture.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_obstructions.h"
#include "map/state/rocket_launch_view.h"
#include "map/state/station_pass_view.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// Places the planning sky at an instant (UTC) and place, as the planning context would.
void placeSky(double latitude, double longitude, int year, int month, int day, int hour, int minute) {
  astro::sky::SkyBodyRequest request;
  request.wallClock = base::WallClock{year, month, day, hour, minute};
  request.latitude = latitude;
  request.longitude = longitude;
  // Written into the shared planning context, so a dome sees the positions whether it is mounted
  // before or after this call. Draining the microtasks below means listeners have been told by the
  // time this returns, and a test may read the dome at once.
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(),
                                astro::sky::computeSkyBodyPositions(request), true);
  // The positions tell their listeners from the loop.
  platform::drainMicrotasks();
}

// Runs the dome without a real map: a bare 1000 × 400 widget stands in for the view, and the
// web-map switch makes the dome publish its lines to ephemerisLinesNotifier, where the tests read
// them. Pins, flags, camera and notifier are shared values, hence the clearing in TearDown.
class EphemerisDomeLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    view.resize(1000, 400);
    homeMapCamera().webMapViewActive().setValue(true);
  }
  void TearDown() override {
    ephemerisLinesNotifier().setValue(std::nullopt);
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
    camera.selectedPinKind.setValue(std::nullopt);
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // The dome gets a pointer to the view, which as a fixture member outlives the domes held in the
  // test bodies.
  std::unique_ptr<EphemerisDomeOverlay> mount() {
    return std::make_unique<EphemerisDomeOverlay>(nullptr, SkyLayerMap{{}, {}, {}, &view, nullptr});
  }
  // The published line in a colour, drawn both ways (a sky body).
  static const EphemerisLine* bodyLine(std::uint32_t colour) {
    // The result points into the notifier's current state, so it must be used before the dome
    // publishes again. It is null when nothing is published or no line matches.
    const auto& state = ephemerisLinesNotifier().value();
    if (!state) return nullptr;
    for (const auto& line : state->lines) {
      if (line.reverse && line.color == lineColourText(colour)) return &line;
    }
    return nullptr;
  }
  QWidget view;
};

TEST_F(EphemerisDomeLinesTest, SunAndMoonDirectionsMatchTheAstronomyEngine) {
  struct Case {
    const char* name;
    double latitude, longitude;
    int year, month, day, hour, minute;  // UTC
    double bearing;
  };
  // The places span both hemispheres, the equator and a Sun below the horizon, and three of the
  // four maps are turned, so a mistake in sign or bearing cannot cancel out in every row.
  const Case cases[] = {
      {"Alps, summer afternoon", 46.5, 7.9, 2026, 7, 14, 13, 30, 0},
      {"Tromsø, polar night, map turned", 69.65, 18.96, 2026, 12, 21, 11, 0, 30},
      {"Sydney, evening", -33.87, 151.21, 2026, 3, 5, 8, 15, 200},
      {"Quito, on the equator", -0.18, -78.47, 2026, 9, 22, 17, 0, 315},
  };
  const auto& palette = common::currentPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{c.latitude, c.longitude});
    homeMapCamera().publishCameraOrientation(c.bearing, 0);
    placeSky(c.latitude, c.longitude, c.year, c.month, c.day, c.hour, c.minute);
    // A new dome for each row; it goes at the end of the loop body and takes its published lines
    // with it, so no row can read those of the row before.
    auto dome = mount();
    dome->rebuild();

    // The same instant as in placeSky, at offset 0, for asking the astronomy engine directly.
    const auto at = base::ZonedDateTime(
        base::DateTime::utc(c.year, c.month, c.day, c.hour, c.minute).microsecondsSinceEpoch(), 0);
    const astro::SunSkyState sun = astro::sunPositionAt(at, c.latitude, c.longitude);
    const double moonAzimuth = astro::moonAzimuthAtDateTime(at, c.latitude, c.longitude);
    const EphemerisLine* sunLine = bodyLine(palette.sun.value);
    const EphemerisLine* moonLine = bodyLine(palette.moon.value);
    ASSERT_TRUE(sunLine && moonLine);
    EXPECT_NEAR(sunLine->azimuth, sun.azimuth, 0.05);
    // Compares around the circle: 359.99° and 0.01° are 0.02° apart, not 359.98°.
    EXPECT_NEAR(std::remainder(moonLine->azimuth - moonAzimuth, 360.0), 0, 0.05);
    // On the dome the Sun stands where its azimuth and altitude put it under the map's bearing.
    const double z = (90 - sun.altitude) * kRad;
    // Example: a Sun 30° high and 90° clockwise from the top of the map has z = 60°, so ux = sin
    // 60° ≈ 0.866 and uy = 0.
    EXPECT_NEAR(sunLine->ux, std::sin(z) * std::sin((sun.azimuth - c.bearing) * kRad), 2e-3);
    EXPECT_NEAR(sunLine->uy, -std::sin(z) * std::cos((sun.azimuth - c.bearing) * kRad), 2e-3);
    // The Sun's line is dimmed, not removed, once it is below the horizon.
    EXPECT_NEAR(sunLine->opacity, sun.altitude >= 0 ? 0.9 : 60 / 255.0, 1e-9);
    EXPECT_EQ(ephemerisLinesNotifier().value()->anchor, "camera");
  }
}

TEST_F(EphemerisDomeLinesTest, PublishesOnlyWhatChangesAndClearsWhenEverythingIsOff) {
  map::homeMapCameraState().scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  homeMapObstructions().bottomInset().setValue(120);
  placeSky(46.5, 7.9, 2026, 7, 14, 21, 0);
  int published = 0;
  auto listener = ephemerisLinesNotifier().addListener([&] { ++published; });
  auto dome = mount();
  dome->rebuild();
  ASSERT_TRUE(ephemerisLinesNotifier().value());
  EXPECT_EQ(ephemerisLinesNotifier().value()->anchor, "scene");
  EXPECT_DOUBLE_EQ(ephemerisLinesNotifier().value()->bottomInset, 120);
  EXPECT_DOUBLE_EQ(ephemerisLinesNotifier().value()->pinLift, 16);
  // Taken as the base for the next check, which is about further publications and not about how
  // many the first build needed.
  const int afterFirst = published;
  dome->rebuild();
  EXPECT_EQ(published, afterFirst) << "an unchanged dome is not sent again";

  // The map centre carries no pin lift.
  map::homeMapCameraState().scenePinPoint.setValue(std::nullopt);
  dome->rebuild();
  EXPECT_EQ(ephemerisLinesNotifier().value()->anchor, "center");
  EXPECT_DOUBLE_EQ(ephemerisLinesNotifier().value()->pinLift, 0);

  auto& flags = homeMapLayerFlags();
  // No rebuild() follows: the dome has to react to the flags itself and clear the published value
  // when the last one goes off.
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay}) flag->setValue(false);
  EXPECT_FALSE(ephemerisLinesNotifier().value());
  EXPECT_EQ(ephemerisLinesScript(ephemerisLinesNotifier().value()), "setEphemerisLines(null, 0, 0, \"[]\")");

  // Off the web map nothing is published.
  flags.sun.setValue(true);
  homeMapCamera().webMapViewActive().setValue(false);
  dome->rebuild();
  EXPECT_FALSE(ephemerisLinesNotifier().value());
  // The callback refers to the local counter and must be gone before the test returns.
  listener.remove();
}

TEST_F(EphemerisDomeLinesTest, TheRocketLaunchAndStationPassViewsPutTheDomeOnTheMapCentre) {
  auto& camera = map::homeMapCameraState();
  camera.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  camera.selectedPinKind.setValue(common::HomeMapPinKind::scene);
  placeSky(46.5, 7.9, 2026, 7, 14, 21, 0);
  auto dome = mount();
  dome->rebuild();
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::scene);
  // From here on rebuild() is not called: opening or closing a view and changing the planning
  // place must move the anchor by themselves.
  rocketLaunchViewOpen().setValue(true);
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::center);
  EXPECT_EQ(ephemerisLinesNotifier().value()->anchor, "center") << "the open view rebuilds the dome";
  // A planning place on a pin keeps the dome on that pin.
  common::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 7.9});
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::scene);
  // Cleared again so that the station pass part starts without a planning place, and because the
  // context is shared and TearDown does not reset it.
  common::PlanningContext::instance().place().setValue(std::nullopt);
  rocketLaunchViewOpen().setValue(false);
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::scene);
  // The station passes view does the same.
  stationPassViewOpen().setValue(true);
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::center);
  EXPECT_EQ(ephemerisLinesNotifier().value()->anchor, "center");
  stationPassViewOpen().setValue(false);
  EXPECT_EQ(dome->anchor(), DomeAnchorKind::scene);
}

TEST_F(EphemerisDomeLinesTest, StoppingClearsThePublishedDome) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
  {
    // The end of this block destroys the dome. The pin stays placed, so the cleared value below
    // comes from the stopping and not from a lost anchor.
    auto dome = mount();
    dome->rebuild();
    EXPECT_TRUE(ephemerisLinesNotifier().value());
  }
  EXPECT_FALSE(ephemerisLinesNotifier().value());
}

TEST_F(EphemerisDomeLinesTest, MoonEventsOfThePlanningDayBecomeRiseAndSetRays) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  // The timeline belongs to the shared planning context; its place is kept here and put back on
  // the last line of the test.
  const double savedLatitude = timeline.latitude();
  const double savedLongitude = timeline.longitude();
  timeline.setLocation(46.5, 7.9);
  // The day computed there, then the date moved on before its recompute: the
  // timeline still holds the earlier day's moon events.
  orvane::testing::runTask(common::recomputeSunEventTimeline(timeline, false), std::chrono::seconds(60));
  ASSERT_TRUE(!timeline.moonrise().isEmpty() || !timeline.moonset().isEmpty());
  common::setTimelineDate(timeline, timeline.date().add(base::Duration::days(3)));
  // A missing event passes. Comparing the day of the month is enough, since two dates three days
  // apart never share it.
  const auto onTimelineDate = [&](const std::optional<common::DayEvent>& event) {
    return !event || event->time.day() == timeline.date().day();
  };
  auto dome = mount();
  // The checks right after this run before the event loop turns again, so they see the state
  // before the new day's events have been computed.
  dome->refreshDomeMoonEvents();
  ASSERT_TRUE(dome->moonEvents());
  EXPECT_TRUE(onTimelineDate(dome->moonEvents()->moonrise) && onTimelineDate(dome->moonEvents()->moonset))
      << "no ray of the earlier day while the new one is computed";
  // Either event will do, because the Moon rises and sets later from day to day and some days lack
  // one of the two.
  const auto computed = [&] {
    const auto& events = dome->moonEvents();
    return events && (events->moonrise || events->moonset);
  };
  // Every day has a moonrise or a moonset.
  ASSERT_TRUE(QTest::qWaitFor(computed, 30000));
  // A reference into the dome's own events, read while the dome is alive; the day may still lack
  // one of them, hence the tests for presence.
  const auto& events = *dome->moonEvents();
  // At 46.5° the Moon rises between north-east and south-east and sets in the west.
  if (events.moonrise) {
    // The Moon's declination stays within about 28.6°, so at this latitude it rises no further
    // north than acos(sin 28.6° / cos 46.5°) ≈ 46° and no further south than 134°. The limits
    // leave some margin, and the moonset limits mirror them: 360 - 145 = 215 and 360 - 35 = 325.
    EXPECT_GT(events.moonrise->azimuth, 35);
    EXPECT_LT(events.moonrise->azimuth, 145);
  }
  EXPECT_TRUE(onTimelineDate(events.moonrise) && onTimelineDate(events.moonset));
  if (events.moonset) {
    EXPECT_GT(events.moonset->azimuth, 215);
    EXPECT_LT(events.moonset->azimuth, 325);
  }
  dome->rebuild();
  const auto& lines = ephemerisLinesNotifier().value()->lines;
  const std::string rise = lineColourText(0xFF7EBCFC);
  const std::string set = lineColourText(0xFF0071FC);
  // Counts one-way lines only, so the Moon's own line, which is drawn both ways, is never taken
  // for a ray.
  const auto count = [&](const std::string& colour) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const EphemerisLine& line) { return !line.reverse && line.color == colour; });
  };
  EXPECT_EQ(count(rise), events.moonrise ? 1 : 0);
  EXPECT_EQ(count(set), events.moonset ? 1 : 0);
  timeline.setLocation(savedLatitude, savedLongitude);
}

// Runs the dome as a layer of a real raster map, where its result is read from the painter's scene
// and the ray ends instead of the published lines.
class EphemerisDomeOnMapTest : public testing_support::RasterHomeMapTest {
 protected:
  void SetUp() override {
    RasterHomeMapTest::SetUp();
    placeSky(46.0, 7.5, 2026, 7, 14, 21, 30);
  }
  // The dome belongs to the shown map, so showMap() has to come first.
  EphemerisDomeOverlay& dome() { return map->layer<HomeMapSkyLayers>()->dome(); }
};

TEST_F(EphemerisDomeOnMapTest, RaysTraceOnlyTowardACameraPinOffTheView) {
  showMap();
  EXPECT_TRUE(dome().rayEnds().empty()) << "the camera pin is on screen";
  ASSERT_TRUE(dome().painter());
  snapshot("ephemeris_dome_camera_pin");

  // Moves the pin about 5.5 km south, which takes it out of the view.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{45.95, 7.52});
  // The ray ends may arrive later than the pin change, so the test polls for them; the same goes
  // for their removal at the end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dome().rayEnds().empty(); }, 30000));
  ASSERT_TRUE(dome().rayEnds().count("body:moon"));
  const auto& moon = dome().rayEnds().at("body:moon");
  EXPECT_TRUE(moon.reverseEnd);
  // The end lies along the Moon's azimuth from the pin on the north-up map.
  const auto pin = *dome().anchorScreenPosition();
  const double azimuth = common::PlanningContext::instance().skyBodyPositions().numbers().moonAzimuth;
  // Screen y grows downward, so the negated difference points north and atan2 gives the angle
  // clockwise from it. The remainder brings the azimuth into the same range of -180 to 180: 350°
  // becomes -10°.
  EXPECT_NEAR(std::atan2(moon.end.x - pin.x(), -(moon.end.y - pin.y())) / kRad,
              std::remainder(azimuth, 360.0), 0.01);
  // Each ray end must reach the painter as one off-screen anchor.
  EXPECT_EQ(dome().painter()->scene().offscreenAnchors.size(), dome().rayEnds().size());
  snapshot("ephemeris_dome_pin_off_view");

  // With the scene pin as anchor no rays are traced.
  map::homeMapCameraState().selectedPinKind.setValue(common::HomeMapPinKind::scene);
  EXPECT_EQ(dome().anchor(), DomeAnchorKind::scene);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dome().rayEnds().empty(); }, 30000));
}

TEST_F(EphemerisDomeOnMapTest, ARainbowStandsOppositeALowSun) {
  showMap();
  setLayerFlag(homeMapLayerFlags().rainbow, true);
  placeSky(46.0, 7.5, 2026, 7, 14, 17, 0);
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  // These two conditions are the premise of the test: a primary rainbow has a radius of about 42°
  // around the point opposite the Sun, so a higher Sun leaves the whole bow below the horizon.
  ASSERT_GT(numbers.sunAltitude, 0);
  ASSERT_LT(numbers.sunAltitude, 42);
  ASSERT_TRUE(dome().painter());
  const auto& bows = dome().painter()->scene().bows;
  ASSERT_EQ(bows.size(), 1u);
  // The bow's centre is the point opposite the Sun: a Sun at azimuth 280° and altitude 20° puts it
  // at 100° and -20°.
  EXPECT_NEAR(bows[0].azimuth, std::fmod(numbers.sunAzimuth + 180, 360), 1e-9);
  EXPECT_NEAR(bows[0].altitude, -numbers.sunAltitude, 1e-9);
  EXPECT_FALSE(bows[0].isMoonbow);
  // At noon the Sun stands too high for a bow.
  placeSky(46.0, 7.5, 2026, 7, 14, 11, 0);
  EXPECT_TRUE(dome().painter()->scene().bows.empty());
}

TEST_F(EphemerisDomeOnMapTest, TheDomeFollowsThePinAndTheMapSize) {
  showMap({1000, 400});
  ASSERT_TRUE(dome().centre());
  // 0.3 of the shorter side, 400. After the resize 0.3 × 800 = 240 exceeds the cap, which gives
  // 180.
  EXPECT_DOUBLE_EQ(dome().radius(), 120);
  const auto pin = map->screenOffsetOf({46.0, 7.5});
  EXPECT_EQ(dome().centre(), pin);
  map->resize(1000, 800);
  // The layers are rebuilt by hand, so the radius can be read without waiting for the map to do
  // it.
  map->layer<HomeMapSkyLayers>()->rebuild();
  EXPECT_DOUBLE_EQ(dome().radius(), 180);
}

// Ground rising eastward by 100 m per km (about 5.7 degrees) around 7.5 E.
class RisingEast : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double longitude) const override {
    // The height depends on longitude alone: 0.01° east is about 772 m along the ground and so 77
    // m up. West of 7.5° it turns negative.
    return (longitude - 7.5) * 111'195.0 * std::cos(46.0 * kRad) * 0.1;
  }
};

TEST_F(EphemerisDomeOnMapTest, TheSunRisesOverTheTerrainWhereItStandsRaised) {
  orvane::testing::ScopedPortFill<common::TerrainLoaders> terrain(
      common::terrainLoadersPort, [](common::TerrainLoaders& loaders) {
        // Answers every box with the same slope, so the terrain does not depend on which area the
        // dome asks for.
        loaders.elevationCells = [](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
          co_return std::make_shared<RisingEast>();
        };
      });
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  const double savedLatitude = timeline.latitude();
  const double savedLongitude = timeline.longitude();
  // The rise and set points come from the day's Sun path, so the timeline is computed for the
  // pin's place before the horizon is refreshed.
  timeline.setLocation(46.0, 7.5);
  orvane::testing::runTask(common::recomputeSunEventTimeline(timeline, false));
  showMap();
  dome().refreshTerrainHorizon();
  // Returns a copy, because a rebuild may replace the scene the point was found in. Without a
  // painter there is no point yet, which lets the wait below poll it from the start.
  const auto pointOf = [&](const std::string& id) -> std::optional<HorizonRiseSetPoint> {
    if (!dome().painter()) return std::nullopt;
    for (const auto& point : dome().painter()->scene().horizonPoints) {
      if (point.id == id) return point;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return pointOf("sun-rising").has_value(); }, 30000));
  const HorizonRiseSetPoint rise = *pointOf("sun-rising");
  // The test sets no date on the timeline, so the limits have to hold all year: at 46° the Sun
  // rises between about 55° and 125° on a flat horizon, and a raised one moves that a little
  // southward.
  EXPECT_GT(rise.azimuth, 40);
  EXPECT_LT(rise.azimuth, 140);
  // Toward azimuth A the slope is 0.1 × sin A. Even at 125° that is 0.082, or about 4.7°, well
  // above this limit.
  EXPECT_GT(rise.altitude, 2) << "the eastern ground stands several degrees high";
  EXPECT_TRUE(rise.altitudeLabel);
  EXPECT_EQ(rise.colour, 0xFFFFB71Du);
  // In the west the ground falls away: the Sun sets below the flat horizon, unlabelled.
  const auto set = pointOf("sun-setting");
  ASSERT_TRUE(set);
  EXPECT_LT(set->altitude, 0);
  EXPECT_FALSE(set->altitudeLabel);
  snapshot("ephemeris_dome_terrain_rise_and_set");

  // With the Sun switched off its points go.
  setLayerFlag(homeMapLayerFlags().sun, false);
  EXPECT_FALSE(pointOf("sun-rising"));
  // Puts the shared timeline back at the place it had before the test.
  timeline.setLocation(savedLatitude, savedLongitude);
}

}  // namespace
}  // namespace orvane::map
