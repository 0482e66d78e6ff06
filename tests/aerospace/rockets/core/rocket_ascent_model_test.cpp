/*
 * Checks which source supplies a launch's ascent track and how a transit map is computed for the
 * launch. The track cases fill tables keyed by launch id, build the track and read its confidence,
 * which tells which source won: imported rows, a provisional profile, a manual azimuth, server
 * parameters, the numerical solver or the category curve. The launch fixture has the id L, so a
 * table entry under another key would go unused. The map cases move the launch time between midday
 * and dusk, because lit points and dark cells depend on the Sun.
 */
#include "aerospace/rockets/core/rocket_ascent_model.h"

#include <gtest/gtest.h>

#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// A fixed current time, earlier than the launch times used below, keeps the results independent of
// the clock of the machine.
const base::DateTime kNow = base::DateTime::utc(2025, 3, 1, 12);

RocketLaunch capeLaunch(const char* orbit = nullptr) {
  RocketLaunch launch;
  launch.id = "L";
  launch.name = "Test flight";
  launch.net = base::DateTime::utc(2025, 3, 2, 0, 10);
  launch.padLatitude = 28.5;
  launch.padLongitude = -80.6;
  if (orbit != nullptr) launch.orbitName = orbit;
  return launch;
}

// The dereference needs the text to be a JSON object; for another JSON kind the parser returns an
// empty optional.
RocketLaunchParams params(const std::string& text) { return *parseRocketLaunchParams(json::parse(text)); }

// The id, date and first row agree with capeLaunch, whose time of 00:10 UTC falls on March 2.
// Change the launch time or pad in one place only and the profile stops applying, so the cases
// that expect provisional confidence fail.
RocketProvisionalProfile profileFor(const RocketLaunch& launch) {
  RocketProvisionalProfile profile;
  profile.launchId = launch.id;
  profile.launchDate = "2025-03-02";
  profile.sourceUrl = "https://example.org/o/d";
  profile.inclinationDeg = 51.6;
  profile.ascentEndS = 300;
  profile.track = {{28.5, -80.6, 0, 0}, {28.8, -80.2, 80, 150}, {29.5, -79, 200, 300}};
  return profile;
}

// Each half starts from a complete launch and removes one thing, so both the time and the whole
// pad position are shown to be required.
TEST(RocketAscentModel, NoTrackWithoutTimeOrPad) {
  RocketLaunch launch = capeLaunch();
  launch.net.reset();
  EXPECT_FALSE(buildRocketAscentTrack(launch, 28, -81, {}, kNow));
  launch = capeLaunch();
  launch.padLongitude.reset();
  EXPECT_FALSE(buildRocketAscentTrack(launch, 28, -81, {}, kNow));
  EXPECT_FALSE(computeRocketTransitMap(launch, {}, kNow));
}

// With empty tables the builder falls back to a curve chosen by orbit. Without an orbit name it
// ends between 190 and 220 km; the geostationary transfer name selects one that ends lower.
TEST(RocketAscentModel, LegacyCurveDefaults) {
  const auto leo = buildRocketAscentTrack(capeLaunch(), 28, -81, {}, kNow);
  ASSERT_TRUE(leo);
  EXPECT_EQ(leo->confidence, TrajConfidence::category);
  EXPECT_NEAR(leo->samples.front().altitudeKm, 0, 1e-12);
  EXPECT_NEAR(leo->samples.front().downrangeKm, 0, 1e-9);
  EXPECT_DOUBLE_EQ(leo->samples.back().timeS, 1000);
  EXPECT_EQ(leo->samples.size(), 82u);  // 81 curve rows and the separation sample at 156 s
  EXPECT_LT(leo->samples.back().altitudeKm, 220);
  EXPECT_GT(leo->samples.back().altitudeKm, 190);
  const auto gto = buildRocketAscentTrack(capeLaunch("Geostationary Transfer Orbit"), 28, -81, {}, kNow);
  ASSERT_TRUE(gto);
  EXPECT_LT(gto->samples.back().altitudeKm, 190);
}

// A single row cannot form a track, so it is passed over and another source is used. Two rows are
// enough.
TEST(RocketAscentModel, ImportedRowsNeedTwo) {
  RocketTrajectoryTables tables;
  tables.rocketVehicleTracks["L"] = {{28.5, -80.6, 0, 0, 2}};
  EXPECT_NE(buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow)->confidence, TrajConfidence::imported);
  tables.rocketVehicleTracks["L"] = {{28.5, -80.6, 0, 0, 2}, {29, -80, 100, 200, 2}};
  tables.serverLaunchParams["L"] = params(R"({"trajectoryModel": "external"})");
  const auto imported = buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow);
  EXPECT_EQ(imported->confidence, TrajConfidence::imported);
  // The rows carry position, height, time and stage but no inclination, and the track reports 0.
  EXPECT_EQ(imported->inclination, 0);
}

TEST(RocketAscentModel, ProvisionalProfileByModel) {
  RocketTrajectoryTables tables;
  tables.provisionalLaunchProfiles["L"] = profileFor(capeLaunch());
  const auto automatic = buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow);
  EXPECT_EQ(automatic->confidence, TrajConfidence::provisional);
  EXPECT_EQ(automatic->sourceAddress, "https://example.org/o/d");
  EXPECT_EQ(automatic->ascentEndS, 300);
  tables.serverLaunchParams["L"] = params(R"({"trajectoryModel": "external"})");
  tables.provisionalLaunchProfiles["L"].manualBaseline = {};
  EXPECT_EQ(buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow)->confidence, TrajConfidence::provisional);
  // An unknown model name keeps the profile out, whereas an unset model and external both let it
  // in.
  tables.serverLaunchParams["L"] = params(R"({"trajectoryModel": "mystery"})");
  EXPECT_NE(buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow)->confidence, TrajConfidence::provisional);
  // The parameters are cleared first because the unknown model would already exclude the profile
  // and hide the effect of the azimuth.
  tables.serverLaunchParams.clear();
  tables.rocketLaunchAzimuths["L"] = 90;
  EXPECT_EQ(buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow)->confidence, TrajConfidence::manual);
}

TEST(RocketAscentModel, NumericalFirstUnderNativeThenTheProfile) {
  RocketTrajectoryTables tables;
  tables.serverLaunchParams["L"] =
      params(R"({"trajectoryModel": "native", "nativeAscent": {"version": 1}, "inc": 51.6, "insertionKm": 220})");
  const auto numerical = buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow);
  ASSERT_TRUE(numerical);
  EXPECT_EQ(numerical->confidence, TrajConfidence::numerical);
  // The expected end time is 61600 / 720 + 500, about 585.56 s. Writing 720.0 matters: integer
  // division would give 85 and an end time of 585.
  EXPECT_DOUBLE_EQ(numerical->ascentEndS.value(), 280 * 220 / 720.0 + 500);
  EXPECT_TRUE(isPreciseTrack(*numerical));
  // Curve values that differ from the native baseline turn the solver off.
  tables.serverLaunchParams["L"] = params(
      R"({"trajectoryModel": "native", "nativeAscent": {"version": 1}, "inc": 51.6, "insertionKm": 220, "climbKm": 300})");
  // The native ascent lists no baseline values, so the extra climbKm is a mismatch and the track
  // is built from the server parameters instead.
  EXPECT_EQ(buildRocketAscentTrack(capeLaunch(), 28, -81, tables, kNow)->confidence, TrajConfidence::server);
}

// Letter case and the choice of space or hyphen do not matter, but the name must end after the A:
// LM-6AB contains LM-6A and is still refused, so a plain substring search would not do.
TEST(RocketAscentModel, LongMarch6AName) {
  for (const char* name : {"CZ-6A", "cz 6a", "Long March 6A", "LONG-MARCH 6a", "LM-6A", "长征六号甲"})
    EXPECT_TRUE(isLongMarch6A(name)) << name;
  for (const char* name : {"CZ-6", "Long March 6C", "LM-6AB"}) EXPECT_FALSE(isLongMarch6A(name)) << name;
}

TEST(RocketTransitMap, KeepEmptyAndTrackStages) {
  // Midday launch: no sunlit plume against a dark sky is needed for the
  // track rows; keepEmpty keeps the map whatever its cells.
  RocketLaunch launch = capeLaunch();
  launch.net = base::DateTime::utc(2025, 3, 1, 17);
  TransitMapOptions keep;
  keep.keepEmpty = true;
  const auto map = computeRocketTransitMap(launch, {}, kNow, keep);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->track.size(), 82u);
  // The fourth number of a track row is the stage, which changes from 1 to 2 at separation.
  EXPECT_EQ(map->track.front()[3], 1);
  EXPECT_EQ(map->track.back()[3], 2);
  EXPECT_DOUBLE_EQ(map->padLat, 28.5);
  EXPECT_LE(map->cells.size(), 2601u);
  for (const auto& cell : map->cells) {
    // The range includes -180 but not 180, so the antimeridian has a single value.
    EXPECT_GE(cell[1], -180);
    EXPECT_LT(cell[1], 180);
    EXPECT_GE(cell[3], 0);
  }
  EXPECT_EQ(map->step, 1);  // the legacy curve stays below 2442 km of horizon
}

TEST(RocketTransitMap, DuskLaunchLightsItsPlume) {
  RocketLaunch launch = capeLaunch();
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);  // half an hour after sunset in Florida
  const auto map = computeRocketTransitMap(launch, {}, kNow);
  ASSERT_TRUE(map);
  EXPECT_FALSE(map->litPoints.empty());
  EXPECT_FALSE(map->cells.empty());
  for (const auto& point : map->litPoints) EXPECT_GT(point[2], 50);
  // One cell with sky value 2 is enough, as the map may also cover places where the sky is
  // brighter.
  bool darkSky = false;
  for (const auto& cell : map->cells) darkSky = darkSky || cell[2] == 2;
  EXPECT_TRUE(darkSky);
}

TEST(RocketTransitMap, RoundingIsToTheNearestDecimalText) {
  EXPECT_EQ(roundedToDecimals(1.23456, 3), 1.235);
  EXPECT_EQ(roundedToDecimals(-80.0004, 3), -80.0);
  // 0.125 is exact in binary, so this is a true tie. It goes up to 0.13, where rounding half to
  // even would give 0.12.
  EXPECT_EQ(roundedToDecimals(0.125, 2), 0.13);
}

}  // namespace
}  // namespace orvane::aerospace
