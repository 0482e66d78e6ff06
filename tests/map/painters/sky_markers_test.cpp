/*
 * Checks which sky markers and event rays are built from the layer switches, the body positions,
 * the day's sun and moon events and the user's selection. The fixture holds one set of positions
 * that a test overwrites before building markers, while the switches are global and are reset
 * around each test. Selected planets, comets, radiants and asteroids come through a port, which
 * the tests fill with lambdas over local variables, so changing a variable changes the next
 * answer. The builders are then called directly and their ids, colours and angles compared.
 */
#include "map/painters/sky_markers.h"

#include <gtest/gtest.h>

#include <set>

#include "common/context/planning_test_support.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "map/painters/core/sky_marker_rules.h"
#include "map/state/home_map_layer_flags.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using base::DateTime;
using common::DayEvent;
using common::SkyBodyPositions;
using common::SunEventTimeline;

// Completes at once with a default result. The fixture needs some computation to construct its
// positions, but the numbers under test are put in by setSky.
QCoro::Task<astro::sky::SkyBodyComputation> noComputation(astro::sky::SkyBodyRequest) { co_return {}; }

std::vector<std::string> idsOf(const auto& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

// The switches outlive a single test, so they are reset before it, against leftovers, and after
// it, for whatever runs next.
class SkyMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHomeMapLayerFlagsForTesting(); }
  void TearDown() override { resetHomeMapLayerFlagsForTesting(); }

  // Only the altitudes vary between cases. The fixed angles all differ from one another, so a
  // marker that picked up the wrong field would show a wrong number.
  void setSky(double sunAltitude, double moonAltitude, double coreAltitude) {
    astro::sky::SkyBodyComputation result;
    result.numbers.sunAltitude = sunAltitude;
    result.numbers.sunAzimuth = 120;
    result.numbers.moonAltitude = moonAltitude;
    result.numbers.moonAzimuth = 240;
    result.numbers.moonPhaseAngle = 70;
    result.numbers.moonBrightLimbAngle = 250;
    result.numbers.coreAltitude = coreAltitude;
    result.numbers.coreAzimuth = 170;
    common::applySkyBodyPositions(positions, result, false);
  }

  SkyBodyPositions positions{DateTime::utc(2024, 6, 21, 22, 0), 46, 8, noComputation};
};

// The sun and moon markers need the master switch and their own, and the sun is listed even at
// altitude -25. The Milky Way core ignores the master switch but needs its own switch, the sun at
// -18 or lower and the core at 0 or higher: a sun at -15 or a core at -1 drops it, while exactly
// -18 and 0 keep it.
TEST_F(SkyMarkersTest, BodyMarkersFollowTheirSwitchesAndTheDark) {
  auto& flags = homeMapLayerFlags();
  struct Case {
    const char* name;
    bool durade, sun, moon, milkyWay;
    double sunAltitude, coreAltitude;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"all in a dark sky", true, true, true, true, -25, 20, {"body:sun", "body:moon", "body:mwc"}},
      {"master switch off", false, true, true, true, -25, 20, {"body:mwc"}},
      {"nautical twilight", true, true, true, true, -15, 20, {"body:sun", "body:moon"}},
      {"core below", true, true, true, true, -25, -1, {"body:sun", "body:moon"}},
      {"core at the horizon, sun at -18", false, true, true, true, -18, 0, {"body:mwc"}},
      {"milky way off", true, false, true, false, -25, 20, {"body:moon"}},
  };
  for (const auto& c : cases) {
    // Each row sets all four switches, so its result does not depend on the row before.
    flags.homeSkyOverlaysSwitch.setValue(c.durade);
    flags.sun.setValue(c.sun);
    flags.moon.setValue(c.moon);
    flags.milkyWay.setValue(c.milkyWay);
    setSky(c.sunAltitude, 10, c.coreAltitude);
    EXPECT_EQ(idsOf(buildBodyMarkers(positions)), c.ids) << c.name;
  }
  // Sets the two switches the moon marker needs instead of relying on what the last row left. The
  // positions still hold the moon angles from the last setSky call.
  flags.homeSkyOverlaysSwitch.setValue(true);
  flags.moon.setValue(true);
  const auto markers = buildBodyMarkers(positions);
  const auto moon = std::find_if(markers.begin(), markers.end(), [](const SkyMarker& m) { return m.id == "body:moon"; });
  ASSERT_NE(moon, markers.end());
  EXPECT_EQ(moon->bodyKind, SkyBodyKind::moon);
  EXPECT_EQ(moon->phaseAngle, 70);
  EXPECT_EQ(moon->brightLimbAngle, 250);
  EXPECT_EQ(moon->azimuth, 240);
}

// A timeline of 21 June 2024 whose sunrise and sunset fall at the day fractions given.
std::unique_ptr<SunEventTimeline> timelineWith(double sunrise, double sunset) {
  auto sun = common::testing::ordinarySunList();
  // Entries 5 and 8 of the list are the sunrise and the sunset. 5 / 24.0 stands for 05:00, and a
  // value above 1 falls on the next calendar day.
  sun[5] = sunrise;
  sun[8] = sunset;
  auto timeline = std::make_unique<SunEventTimeline>(DateTime::local(2024, 6, 21, 12), 46, 8,
                                                     [sun](const auto&) { return common::testing::dayWith(sun); });
  // The recomputation is a coroutine and has to be run here, so that callers receive a timeline
  // that already has its events.
  orvane::testing::runTask(common::recomputeSunEventTimeline(*timeline, false));
  return timeline;
}

// Wraps the key in angle brackets, so a label that starts with '<' is known to have gone through
// the lookup.
const common::MessageLookup kKeys = [](std::string_view key) { return "<" + std::string(key) + ">"; };

TEST_F(SkyMarkersTest, EventRaysOfTheDayWithMoonIdsThatCarryTheirTime) {
  const auto timeline = timelineWith(5 / 24.0, 21 / 24.0);
  ASSERT_FALSE(timeline->sunrise().isEmpty());
  // The moonrise at 23:10 stands before the moonset at 09:05 on purpose of order: the rays follow
  // the sequence of this list, not the clock, after the two sun rays.
  const std::vector<DayEvent> moon = {{EventType::Moonrise, DateTime::local(2024, 6, 21, 23, 10), 0, 120},
                                      {EventType::Moonset, DateTime::local(2024, 6, 21, 9, 5), 0, 250}};
  const auto rays = buildEventRays(kKeys, *timeline, moon);
  ASSERT_EQ(rays.size(), 4u);
  EXPECT_EQ(rays[0].id, "event:Sunrise");
  EXPECT_EQ(rays[0].colour, 0xFFFFB71Du);
  EXPECT_EQ(rays[0].azimuth, timeline->sunrise().azimuth);
  EXPECT_EQ(rays[0].label.front(), '<');
  EXPECT_EQ(rays[1].id, "event:Sunset");
  // With the time in the id, two moonrises at different moments get different ids, which a plain
  // event name could not give.
  EXPECT_EQ(rays[2].id, "event:Moonrise:" + std::to_string(moon[0].time.millisecondsSinceEpoch()));
  EXPECT_EQ(rays[2].azimuth, 120);
  EXPECT_EQ(rays[3].colour, 0xFF0071FCu);

  auto& flags = homeMapLayerFlags();
  // The moon switch removes just the moon's rays, whereas the master switch further down removes
  // the sun's as well.
  flags.moon.setValue(false);
  EXPECT_EQ(idsOf(buildEventRays(kKeys, *timeline, moon)), (std::vector<std::string>{"event:Sunrise", "event:Sunset"}));
  flags.moon.setValue(true);
  flags.homeSkyOverlaysSwitch.setValue(false);
  EXPECT_TRUE(buildEventRays(kKeys, *timeline, moon).empty());
}

TEST_F(SkyMarkersTest, ASunriseOnTheNextCalendarDayGivesNoRay) {
  // 1.02 of a day is 00:28:48 on 22 June, past the end of the timeline's day, so the sunset alone
  // remains.
  const auto timeline = timelineWith(1.02, 21 / 24.0);
  EXPECT_EQ(idsOf(buildEventRays(kKeys, *timeline, {})), (std::vector<std::string>{"event:Sunset"}));
}

TEST_F(SkyMarkersTest, SelectedPlanetCometAndRadiantComeFromTheSelection) {
  const SkyObserver observer{DateTime::utc(2024, 3, 10, 20, 0), 46, 8};
  EXPECT_TRUE(buildPlanetMarkers(observer).empty());  // nothing selected
  // Two levels of optional: the outer one says that something is selected, and an empty inner name
  // asks for every planet that is up. The variables are declared before the port fill and so
  // outlive the lambdas that refer to them.
  std::optional<SelectedPlanet> planet = SelectedPlanet{std::nullopt};
  std::optional<SelectedRadiant> radiant;
  orvane::testing::ScopedPortFill<HomeMapSkySelectionPort> fill(homeMapSkySelectionPort, [&](auto& port) {
    port.selectedPlanet = [&] { return planet; };
    port.selectedCometPosition = [](const DateTime&, double, double) {
      // Half a degree below the horizon, which is enough for the comet to get no marker.
      return std::optional<common::SkyDirection>({200, -0.5});
    };
    port.selectedRadiant = [&](const DateTime&, double, double) { return radiant; };
  });
  const auto all = buildPlanetMarkers(observer);
  ASSERT_FALSE(all.empty());
  std::set<std::string> seen;
  for (const auto& marker : all) {
    EXPECT_GE(marker.altitude, 0) << marker.id;
    // rfind with position 0 tests for a prefix. "planet:" has 7 characters, so substr(7) yields
    // the bare name for the colour lookup.
    EXPECT_EQ(marker.id.rfind("planet:", 0), 0u);
    EXPECT_EQ(marker.colour, planetMarkerColour(marker.id.substr(7)));
    seen.insert(marker.id);
  }
  // A set drops repeats, so equal sizes prove that no id occurs twice.
  EXPECT_EQ(seen.size(), all.size());
  planet = SelectedPlanet{all.front().id.substr(7)};
  EXPECT_EQ(idsOf(buildPlanetMarkers(observer)), std::vector<std::string>{all.front().id});
  EXPECT_TRUE(buildCometMarkers(observer).empty());  // below the horizon

  struct Case {
    double altitude, rate;
    std::optional<int> level;
  };
  // Rates below 10 give level 1, 10 to 50 give level 2 and 51 gives level 3. The last row has a
  // high rate but lies below the horizon; its empty level stands for no marker at all.
  for (const auto& c : {Case{30, 9.9, 1}, Case{30, 10, 2}, Case{30, 50, 2}, Case{30, 51, 3}, Case{-1, 80, {}}}) {
    radiant = SelectedRadiant{{45, c.altitude}, c.rate};
    const auto markers = buildRadiantMarkers(observer);
    if (!c.level) {
      EXPECT_TRUE(markers.empty());
      continue;
    }
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].id, "radiant:selected");
    EXPECT_EQ(markers[0].activityLevel, *c.level) << c.rate;
  }
}

TEST_F(SkyMarkersTest, FixedSkyPlacesTurnIntoAzimuthAndAltitude) {
  // The pole star stands at about the latitude's height, in the north.
  const RaDec polaris{2.5303, 89.2641};
  for (const double latitude : {20.0, 46.0, 65.0}) {
    const auto [azimuth, altitude] = polaris.altAzAt(DateTime::utc(2024, 1, 15, 21, 0), latitude, 8);
    EXPECT_NEAR(altitude, latitude, 1.0) << latitude;
    // North is where the azimuth wraps, so a small deviation can show up near 0 or near 360.
    EXPECT_TRUE(azimuth < 2 || azimuth > 358) << azimuth;
  }
  // Uses the pole star's coordinates again, so the expected altitude is simply the latitude, 46.
  std::optional<SelectedAsteroid> asteroid = SelectedAsteroid{"", "(433) 1898 DQ", 2.5303, 89.2641};
  orvane::testing::ScopedPortFill<HomeMapSkySelectionPort> fill(homeMapSkySelectionPort, [&](auto& port) {
    port.selectedAsteroid = [&](const DateTime&) { return asteroid; };
  });
  const auto sky = selectedAsteroidSky(DateTime::utc(2024, 1, 15, 21, 0), 46, 8);
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->name, "(433) 1898 DQ");
  EXPECT_NEAR(sky->position.altitude, 46, 1.0);
  // Once set, the display name takes precedence over the catalogue designation. The lambda returns
  // the variable as it is now, so the port need not be filled again.
  asteroid->displayName = "Eros";
  EXPECT_EQ(selectedAsteroidSky(DateTime::utc(2024, 1, 15, 21, 0), 46, 8)->name, "Eros");
  asteroid.reset();
  EXPECT_FALSE(selectedAsteroidSky(DateTime::utc(2024, 1, 15, 21, 0), 46, 8));
}

}  // namespace
}  // namespace orvane::map
