// The transit record's helpers: target radii, the separation from each kind
// of target, flying an aircraft ahead, the already-passed test and the Moon
// frame window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/aircraft_transit_prediction.h"
#include "base/date_time.h"

namespace orvane::aerospace {
namespace {

// The sample holds the Sun's azimuth and altitude, then the Moon's. Each helper leaves the other
// body's pair unset, which the cases below use to test for missing values.
TargetSkySample sunAt(double azimuth, double altitude) { return {azimuth, altitude, std::nullopt, std::nullopt}; }
TargetSkySample moonAt(double azimuth, double altitude) { return {std::nullopt, std::nullopt, azimuth, altitude}; }

// The tolerance is added to the disc's radius: 0.266 + 0.5 for the Sun and 0.259 + 0.5 for the
// Moon. A sundog and a rainbow have no disc, so the tolerance stands alone.
TEST(AircraftTransitPrediction, TargetRadiusAddsTheDiscOnlyForSunAndMoon) {
  EXPECT_DOUBLE_EQ(targetRadiusWithTolerance(SkyTargetKind::sun, 0.5), 0.766);
  EXPECT_DOUBLE_EQ(targetRadiusWithTolerance(SkyTargetKind::moon, 0.5), 0.759);
  EXPECT_DOUBLE_EQ(targetRadiusWithTolerance(SkyTargetKind::sundog, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(targetRadiusWithTolerance(SkyTargetKind::rainbow, 0.25), 0.25);
}

TEST(AircraftTransitPrediction, SeparationFromEachTarget) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    SkyTargetKind target;
    TargetSkySample sample;
    double azimuth;
    double elevation;
    bool valid;
    // Infinity is expected whenever the target is not valid. A negative value means the separation
    // is not compared and only the valid flag counts.
    double separation;
  };
  // The altitude limits are exclusive. The Sun and Moon must stand above -0.5 degrees, the Sun of
  // a sundog between 0 and 61, and the Sun of a rainbow between 0 and 42. The left sundog crosses
  // north: 10 - 44 = -34, which is 326. For the bow, an elevation of 32 lies 42 degrees above the
  // antisolar point at -10, so the separation from the bow itself is 0.
  const Case cases[] = {
      {"on the Sun", SkyTargetKind::sun, sunAt(180, 30), 180, 30, true, 0},
      {"a degree above", SkyTargetKind::sun, sunAt(180, 30), 180, 31, true, 1},
      {"across north", SkyTargetKind::sun, sunAt(350, 0), 10, 0, true, 20},
      {"Sun just up", SkyTargetKind::sun, sunAt(180, -0.49), 180, -0.49, true, 0},
      {"Sun down", SkyTargetKind::sun, sunAt(180, -0.5), 180, -0.5, false, kInf},
      {"no Sun values", SkyTargetKind::sun, moonAt(180, 30), 180, 30, false, kInf},
      {"on the Moon", SkyTargetKind::moon, moonAt(90, 45), 90, 44, true, 1},
      {"Moon down", SkyTargetKind::moon, moonAt(90, -0.5), 90, -0.5, false, kInf},
      {"no Moon values", SkyTargetKind::moon, sunAt(90, 45), 90, 45, false, kInf},
      // At a Sun altitude of 60 the side points stand 22 / cos 60 = 44 degrees away.
      {"right sundog", SkyTargetKind::sundog, sunAt(100, 60), 144, 60, true, 0},
      {"left sundog", SkyTargetKind::sundog, sunAt(10, 60), 326, 60, true, 0},
      {"sundog Sun too low", SkyTargetKind::sundog, sunAt(100, 0), 122, 0, false, kInf},
      {"sundog Sun too high", SkyTargetKind::sundog, sunAt(100, 61), 144, 61, false, kInf},
      {"sundog Sun just low enough", SkyTargetKind::sundog, sunAt(100, 60.99), 100, 60.99, true, -1},
      // The bow stands 42 degrees from the antisolar point (270, -10).
      {"on the bow", SkyTargetKind::rainbow, sunAt(90, 10), 270, 32, true, 0},
      {"antisolar point", SkyTargetKind::rainbow, sunAt(90, 10), 270, -10, true, 42},
      {"bow Sun too high", SkyTargetKind::rainbow, sunAt(90, 42), 270, 0, false, kInf},
      {"bow Sun just low enough", SkyTargetKind::rainbow, sunAt(90, 41.99), 270, 0.01, true, 0},
      {"bow Sun set", SkyTargetKind::rainbow, sunAt(90, 0), 270, 42, false, kInf},
  };
  for (const Case& c : cases) {
    const TargetSeparation s = targetSeparation(c.target, c.sample, c.azimuth, c.elevation);
    EXPECT_EQ(s.valid, c.valid) << c.name;
    // Infinity is compared by equality, since the difference of two infinities is not a number and
    // has no nearness to test.
    if (std::isinf(c.separation)) {
      EXPECT_EQ(s.separationDeg, c.separation) << c.name;
    } else if (c.separation >= 0) {
      EXPECT_NEAR(s.separationDeg, c.separation, 1e-5) << c.name;  // acos loses digits near 0
    }
  }
}

TEST(AircraftTransitPrediction, TargetUpDependsOnTheSunsAltitudeBand) {
  // London at midsummer: the Sun near 62 degrees at noon, near 30 at 07:00 UTC,
  // near 48 at 09:00 UTC, below the horizon at midnight.
  struct Case {
    int hour;
    bool sun, sundog, rainbow;
  };
  // These follow the altitude limits of the separation test: 62 degrees is too high for both
  // sundog (61) and rainbow (42), 48 is too high for the rainbow alone, and 30 suits all three.
  const Case cases[] = {{12, true, false, false}, {7, true, true, true}, {9, true, true, false}, {0, false, false, false}};
  for (const Case& c : cases) {
    const std::int64_t ms = base::DateTime::utc(2024, 6, 21, c.hour).millisecondsSinceEpoch();
    EXPECT_EQ(isTargetUp(SkyTargetKind::sun, ms, 51.5, 0), c.sun) << c.hour;
    EXPECT_EQ(isTargetUp(SkyTargetKind::sundog, ms, 51.5, 0), c.sundog) << c.hour;
    EXPECT_EQ(isTargetUp(SkyTargetKind::rainbow, ms, 51.5, 0), c.rainbow) << c.hour;
  }
}

// Takes speed in knots and altitude in feet, the units the prediction converts from. The vertical
// rate stays unset, so a test that needs a climb or descent sets it itself.
LiveAircraft flying(double latitude, double longitude, double track, double knots, double feet) {
  LiveAircraft a;
  a.icao = "abc";
  a.latitude = latitude;
  a.longitude = longitude;
  a.track = track;
  a.groundSpeed = knots;
  a.geometricAltitude = feet;
  return a;
}

TEST(AircraftTransitPrediction, PredictedPositionFliesAlongTheTrackAndClimbs) {
  LiveAircraft a = flying(45, 7, 90, 100, 1000);
  // The vertical rate is in feet per minute, so 60 s ahead the aircraft has gone from 1000 down to
  // 400 feet.
  a.verticalRate = -600;
  const PredictedPosition ahead = predictAircraftPosition(a, 60);
  // A knot is 0.514444 m/s, so 100 knots for 60 s is about 3087 m over the ground.
  EXPECT_NEAR(haversineMetres(45, 7, ahead.latitude, ahead.longitude), 100 * 0.514444 * 60, 0.01);
  EXPECT_GT(ahead.longitude, 7);
  EXPECT_NEAR(ahead.altitudeM, (1000 - 600) * 0.3048, 1e-9);
  // Two minutes of descent would give 1000 - 1200 = -200 feet, which is held at 0.
  EXPECT_EQ(predictAircraftPosition(a, 120).altitudeM, 0);  // never below the ground

  // Negative seconds fly the aircraft backwards: it lies west of its eastward track's start, and
  // the descent is undone to 1000 + 600 = 1600 feet.
  const PredictedPosition back = predictAircraftPosition(a, -60);
  EXPECT_LT(back.longitude, 7);
  EXPECT_NEAR(back.altitudeM, 1600 * 0.3048, 1e-9);

  const PredictedPosition crawl = predictAircraftPosition(flying(45, 7, 90, 0.01, 0), 60);  // 0.3 m: no move
  // Such a short step returns the position unchanged, so exact equality can be asked for here.
  EXPECT_EQ(crawl.latitude, 45);
  EXPECT_EQ(crawl.longitude, 7);
}

// An observer at (45, 7) with the Sun due north at 45 degrees; an aircraft at
// 10 km passes the line of sight 10 km north.
struct PassedScene {
  TransitObserver observer{45, 7, 0};
  std::vector<TargetSkySample> samples{sunAt(0, 45)};

  // Fills in the look angles from the aircraft's present position, as a prediction for this moment
  // would have them. The geometric altitude must be set, because it is dereferenced unchecked, and
  // is turned from feet into metres.
  AircraftTransitPrediction predictionFor(const LiveAircraft& aircraft) const {
    const common::LookAngles look = common::lookAnglesTo(45, 7, 0, aircraft.latitude, aircraft.longitude,
                                                         *aircraft.geometricAltitude * 0.3048);
    AircraftTransitPrediction p{.aircraft = aircraft};
    p.aircraftAzimuthDeg = look.azimuth;
    p.aircraftElevationDeg = look.elevation;
    return p;
  }
};

TEST(AircraftTransitPrediction, AlreadyPassedWhenItWasCloserHalfAMinuteAgo) {
  const PassedScene scene;
  // At 15 km north and 10 km up the aircraft stands near 34 degrees, about 11 below the Sun. In 30
  // s at 300 knots it covers about 4.6 km. The leaving one was therefore near 10.4 km and 44
  // degrees, much closer to the Sun, while the coming one was near 19.6 km and 27 degrees, farther
  // from it.
  const auto [latitude, longitude] = destinationPointMetres(0, 45, 7, 15000);
  const double feet = 10000 / 0.3048;
  const LiveAircraft leaving = flying(latitude, longitude, 0, 300, feet);
  const LiveAircraft coming = flying(latitude, longitude, 180, 300, feet);
  EXPECT_TRUE(alreadyPassed(scene.predictionFor(leaving), leaving, scene.samples, scene.observer));
  EXPECT_FALSE(alreadyPassed(scene.predictionFor(coming), coming, scene.samples, scene.observer));

  // Below 120 knots the test answers false even for an aircraft flying away; the limit itself is
  // still fast enough.
  const LiveAircraft slow = flying(latitude, longitude, 0, 119, feet);
  EXPECT_FALSE(alreadyPassed(scene.predictionFor(slow), slow, scene.samples, scene.observer));
  const LiveAircraft atLimit = flying(latitude, longitude, 0, 120, feet);
  EXPECT_TRUE(alreadyPassed(scene.predictionFor(atLimit), atLimit, scene.samples, scene.observer));

  AircraftTransitPrediction later = scene.predictionFor(leaving);
  // A closest approach that still lies ahead, even by one second, has not passed.
  later.secondsAhead = 1;
  EXPECT_FALSE(alreadyPassed(later, leaving, scene.samples, scene.observer));
  // Without a sample, or with the Sun below its altitude limit, there is no separation to compare
  // and the answer is false.
  EXPECT_FALSE(alreadyPassed(scene.predictionFor(leaving), leaving, {}, scene.observer));
  EXPECT_FALSE(alreadyPassed(scene.predictionFor(leaving), leaving, {sunAt(0, -1)}, scene.observer));
}

TEST(AircraftTransitPrediction, MoonFrameWindowCountsTheUnbrokenRunsAroundTheClosestSecond) {
  // Moon at altitude 60: an azimuth offset counts half (cos 60), so 1.9 degrees
  // is inside a half width of 1 and 2.1 is not.
  const double in = 1.9;
  const double out = 2.1;
  // The run around index 4 takes in 3 and 2 before it and 5 after it, then stops at the outside
  // seconds 1 and 6. Seconds 0 and 7 are inside the frame again but are cut off, so they do not
  // count.
  const double offsets[] = {in, out, in, in, 0, in, out, in};
  std::vector<common::LookAngles> angles;
  std::vector<TargetSkySample> samples;
  for (const double offset : offsets) {
    // The elevation is 0.5 degrees above the Moon, so a half height of 0.5 just holds it and 0.49
    // does not.
    angles.push_back({.azimuth = 200 + offset,
                      .elevation = 60.5});
    samples.push_back(moonAt(200, 60));
  }
  // The pair gives the seconds before and after the closest one, without counting that second
  // itself.
  EXPECT_EQ(moonFrameWindow(4, angles, samples, SkyTargetKind::moon, 1, 0.5), (std::pair{2, 1}));
  EXPECT_EQ(moonFrameWindow(4, angles, samples, SkyTargetKind::moon, 1, 0.49), std::nullopt);  // height too small
  // There is no window when the closest second is itself outside the frame, when the target is not
  // the Moon, or when the index is past the last of the eight seconds.
  EXPECT_EQ(moonFrameWindow(1, angles, samples, SkyTargetKind::moon, 1, 0.5), std::nullopt);
  EXPECT_EQ(moonFrameWindow(4, angles, samples, SkyTargetKind::sun, 1, 0.5), std::nullopt);
  EXPECT_EQ(moonFrameWindow(8, angles, samples, SkyTargetKind::moon, 1, 0.5), std::nullopt);

  samples[3] = sunAt(200, 60);  // a second without Moon values breaks the run
  // Second 3 no longer counts, so nothing is left before the closest second, while the run after
  // it is unchanged.
  EXPECT_EQ(moonFrameWindow(4, angles, samples, SkyTargetKind::moon, 1, 0.5), (std::pair{0, 1}));
  // Across north the offset wraps: 359.5 against 0.5 is one degree.
  const std::vector<common::LookAngles> north{{.azimuth = 359.5, .elevation = 0}};
  // A single second inside the frame gives the pair (0, 0), which is not the same as having no
  // window.
  EXPECT_EQ(moonFrameWindow(0, north, {moonAt(0.5, 0)}, SkyTargetKind::moon, 1, 1), (std::pair{0, 0}));
}

}  // namespace
}  // namespace orvane::aerospace
