/*
 * Tests the judgement of whether an observer can photograph a launch. assessLaunchShootability
 * derives distance, bearing and the sky at both places from the launch, and
 * judgeLaunchShootability turns such figures into a twilight verdict, a trail verdict and an
 * optional travel hint. Most limits are tested on the second function with made-up skies, so no
 * astronomy blurs the edges. refreshLaunchObserverData keeps the result in a state object and
 * redoes the work when the observer's position changes.
 */
#include "aerospace/rockets/core/launch_shootability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::aerospace {
namespace {

// Builds a pad sky without computing real positions. The -14 degree flag is strict, so -14 itself
// leaves it false. bodiesUp reports only the Moon here, whatever the Sun's altitude.
PadSkyConditions padSky(double sunAltitude, double moonAltitude = -20, double illumination = 0.5) {
  PadSkyConditions sky;
  sky.sunAltitude = sunAltitude;
  sky.moonAltitude = moonAltitude;
  sky.moonIllumination = illumination;
  sky.sunAboveMinus14 = sunAltitude > -14;
  sky.bodiesUp = moonAltitude > 0 ? LaunchTransitBodies::moon : LaunchTransitBodies::none;
  return sky;
}

// A launch with pad coordinates and a liftoff time, so each test can remove one of them and see
// the assessment disappear.
RocketLaunch capeLaunch() {
  RocketLaunch launch;
  launch.id = "cape";
  launch.padLatitude = 28.5618571;
  launch.padLongitude = -80.577366;
  launch.net = base::DateTime::utc(2026, 3, 5, 23, 30);
  return launch;
}

TEST(LaunchShootability, NoAssessmentWithoutPadTimeOrObserver) {
  const RocketLaunch launch = capeLaunch();
  // The pair 0, 0 stands for an unknown observer. Only that exact pair is refused: a longitude of
  // 0.0001 already counts as a place.
  EXPECT_FALSE(assessLaunchShootability(launch, 0, 0));
  EXPECT_TRUE(assessLaunchShootability(launch, 0, 0.0001));
  RocketLaunch noPad = launch;
  noPad.padLongitude.reset();
  EXPECT_FALSE(assessLaunchShootability(noPad, 30, -81));
  RocketLaunch noTime = launch;
  noTime.net.reset();
  EXPECT_FALSE(assessLaunchShootability(noTime, 30, -81));
}

TEST(LaunchShootability, GeometryAndPadSkyFromTheLaunch) {
  const RocketLaunch launch = capeLaunch();
  // One degree of latitude due north of the pad: 111.19 km, the pad due south.
  const auto north = assessLaunchShootability(launch, 29.5618571, -80.577366);
  ASSERT_TRUE(north);
  // One degree is a 360th of the circumference, diameter 12742 km times pi, or about 111.19 km.
  EXPECT_NEAR(north->distanceKm, 12742 * std::numbers::pi / 360, 1e-6);
  // The bearing runs from the observer to the pad, so standing north of it gives 180 and not 0.
  EXPECT_NEAR(north->bearingDeg, 180, 1e-9);
  const auto pad = launchPadSky(launch);
  ASSERT_TRUE(pad);
  // The comparison is exact on purpose: the pad's figures must equal those of launchPadSky, so two
  // parts of the program can't disagree about the same launch.
  EXPECT_EQ(north->sunAltitudePad, pad->sunAltitude);
  EXPECT_EQ(north->moonAltitudePad, pad->moonAltitude);
  EXPECT_EQ(north->moonIllumination, pad->moonIllumination);
  EXPECT_EQ(north->transitBodies, pad->bodiesUp);
  EXPECT_EQ(north->sunAltitudeHere,
            bodyAltitudeAzimuthAt(astro::Body::Sun, *launch.net, 29.5618571, -80.577366).altitude);
  // Due west of the pad on the same parallel: the pad lies a little north of east.
  const auto west = assessLaunchShootability(launch, 28.5618571, -82.577366);
  ASSERT_TRUE(west);
  // In the northern hemisphere the shortest path between two points on one parallel bends towards
  // the pole. Over 2 degrees of longitude the bearing drops by about sin(28.56°), so it is near
  // 89.5.
  EXPECT_GT(west->bearingDeg, 89);
  EXPECT_LT(west->bearingDeg, 90);
}

// With the pad's Sun at -15 the plume stays dark, so moving can't help. At 3 degrees the distance
// formula alone would give (3 + 4) × 111 = 777 km, yet no hint may appear.
TEST(LaunchShootability, PadInShadowRulesOutThePlumeAndTheTravelHint) {
  for (const double here : {-20.0, -5.0, 0.0, 3.0}) {
    const LaunchShootability s = judgeLaunchShootability(padSky(-15), here, 250, 300, 90);
    EXPECT_EQ(s.twilightVerdict, PhotoVerdict::no) << here;
    EXPECT_FALSE(s.travelKm) << here;
    EXPECT_FALSE(s.travelAzimuthDeg) << here;
  }
  // At exactly -14 the pad's Sun still leaves the plume dark.
  EXPECT_EQ(judgeLaunchShootability(padSky(-14), -5, 250, 300, 90).twilightVerdict, PhotoVerdict::no);
  EXPECT_EQ(judgeLaunchShootability(padSky(-13.99), -5, 250, 300, 90).twilightVerdict, PhotoVerdict::likely);
}

TEST(LaunchShootability, BrightSkyNearThePadGivesTheTravelHint) {
  // The Sun at 1 degree is above 0 but not above 6, which makes twilight marginal, and it is far
  // above the -10 that a trail needs. The hint is (1 + 4) × 111 = 555 km.
  const LaunchShootability s = judgeLaunchShootability(padSky(-5), 1, 250, 300, 40);
  EXPECT_EQ(s.twilightVerdict, PhotoVerdict::marginal);
  EXPECT_EQ(s.trailVerdict, PhotoVerdict::no);
  ASSERT_TRUE(s.travelKm);
  EXPECT_DOUBLE_EQ(*s.travelKm, 555);
  ASSERT_TRUE(s.travelAzimuthDeg);
  // The direction is the third argument turned by half a circle and brought back below 360: 250 +
  // 180 - 360 = 70. Below, 100 + 180 = 280 needs no wrapping.
  EXPECT_DOUBLE_EQ(*s.travelAzimuthDeg, 70);
  const LaunchShootability wrapped = judgeLaunchShootability(padSky(-5), 1, 100, 300, 40);
  EXPECT_DOUBLE_EQ(*wrapped.travelAzimuthDeg, 280);
}

TEST(LaunchShootability, TravelHintLimits) {
  struct Case {
    double sunHere;
    bool hint;
  };
  // (s + 4) × 111 must lie in (30, 1950] and s above -2.
  const std::vector<Case> cases{
      {-2, false},     // not above -2
      {-1.99, true},   // 222 km
      {13.5, true},    // 1942.5 km
      {13.6, false},   // 1953.6 km
  };
  for (const Case& c : cases) {
    const LaunchShootability s = judgeLaunchShootability(padSky(-5), c.sunHere, 250, 300, 40);
    EXPECT_EQ(s.travelKm.has_value(), c.hint) << c.sunHere;
    EXPECT_EQ(s.travelAzimuthDeg.has_value(), c.hint) << c.sunHere;
  }
}

TEST(LaunchShootability, TwilightVerdictLimits) {
  struct Case {
    double sunHere, distanceKm;
    PhotoVerdict verdict;
  };
  // Up to 0 degrees is likely, up to 6 marginal, and anything higher no. Beyond 1950 km the
  // verdict is no however dark the sky. The limits belong to the better side.
  const std::vector<Case> cases{
      {6, 500, PhotoVerdict::marginal},   {6.01, 500, PhotoVerdict::no},
      {0, 500, PhotoVerdict::likely},     {0.01, 500, PhotoVerdict::marginal},
      {-8, 1950, PhotoVerdict::likely},   {-8, 1950.01, PhotoVerdict::no},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judgeLaunchShootability(padSky(-8), c.sunHere, 0, c.distanceKm, 0).twilightVerdict, c.verdict)
        << c.sunHere << " " << c.distanceKm;
  }
}

TEST(LaunchShootability, TrailVerdictLimits) {
  struct Case {
    double sunHere, distanceKm;
    PhotoVerdict verdict;
  };
  // The Sun must be at -10 or lower. Then up to 700 km is likely, up to 1100 km marginal, and
  // farther no. The pad's Sun at -20 would rule out the plume, but it doesn't affect the trail.
  const std::vector<Case> cases{
      {-9.99, 300, PhotoVerdict::no},        {-10, 300, PhotoVerdict::likely},
      {-12, 700, PhotoVerdict::likely},      {-12, 700.01, PhotoVerdict::marginal},
      {-12, 1000, PhotoVerdict::marginal},   {-12, 1100, PhotoVerdict::marginal},
      {-12, 1101, PhotoVerdict::no},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judgeLaunchShootability(padSky(-20), c.sunHere, 0, c.distanceKm, 0).trailVerdict, c.verdict)
        << c.sunHere << " " << c.distanceKm;
  }
}

// The return value tells whether the data was recomputed. The state remembers the last observer
// position and compares it exactly, so a millionth of a degree already counts as a move.
TEST(LaunchShootability, RefreshRecomputesOnlyWhenTheObserverMoves) {
  const RocketLaunch launch = capeLaunch();
  const RocketTrajectoryTables tables;
  const base::DateTime now = base::DateTime::utc(2026, 3, 5, 12, 0);
  LaunchObserverData state;
  EXPECT_TRUE(refreshLaunchObserverData(state, launch, 30, -81, tables, now));
  ASSERT_TRUE(state.shootability);
  EXPECT_FALSE(state.track) << "no track before the server parameters are loaded";
  const LaunchShootability first = *state.shootability;
  state.shootability->distanceKm = -1;  // a recompute would overwrite it
  EXPECT_FALSE(refreshLaunchObserverData(state, launch, 30, -81, tables, now));
  EXPECT_EQ(state.shootability->distanceKm, -1);
  EXPECT_TRUE(refreshLaunchObserverData(state, launch, 30, -81.000001, tables, now));
  EXPECT_NE(state.shootability->distanceKm, -1);
  EXPECT_NE(*state.shootability, first);

  state.paramsLoaded = true;
  // The position hasn't changed since the last call, so it must be forgotten for the newly loaded
  // parameters to take effect. The next refresh then also builds the track, even from default
  // tables.
  state.clearObserver();
  EXPECT_TRUE(refreshLaunchObserverData(state, launch, 30, -81.000001, tables, now));
  EXPECT_TRUE(state.track);
  // Losing the position counts as a move as well, and it must empty the old assessment instead of
  // leaving it on show.
  EXPECT_TRUE(refreshLaunchObserverData(state, launch, 0, 0, tables, now));
  EXPECT_FALSE(state.shootability);
}

}  // namespace
}  // namespace orvane::aerospace
