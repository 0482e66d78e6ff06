/*
 * Checks the calculations behind sky calibration without any widgets. Computed directions of stars
 * and planets are compared with ERFA, which works as an independent reference; then come the rules
 * for which targets are offered and in what order, the offsets, and the largest accepted
 * separation. Stars and their directions travel in parallel lists matched by index, so several
 * tests depend on equal lengths and order. Limits are tested on both sides because whether they
 * are inclusive is part of the behaviour.
 */
#include "viewfinder/calibration/core/celestial_calibration.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/horizon.h"
#include "base/angle_math.h"
#include "viewfinder/calibration/core/calibration_sky_positions.h"

namespace orvane::viewfinder {
namespace {

// The first half of ERFA's two-part Julian dates; time.tt() and time.ut() supply the second, as
// days counted from J2000.
constexpr double kJ2000 = 2451545.0;
// Stars: both sides leave out aberration, what is left is the difference of
// the precession-nutation models. Planets: the reference's light time and
// aberration with Plan94 against the engine's own theory, within an arc
// minute. Either is far below the 35° the calibration accepts.
constexpr double kStarToleranceDeg = 0.01;
// 0.02° is 1.2 arc minutes, slightly more than the arc minute expected between the two theories.
constexpr double kPlanetToleranceDeg = 0.02;

// ERFA's unrefracted direction of a J2000 star: IAU 2006/2000A precession
// and nutation, GAST 2006, no aberration.
SkyDirection erfaStar(const base::DateTime& instant, double latitude, double longitude, const CalibrationStarInput& star) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
  double j2000[3];
  // Right ascension comes in hours, hence the factor 15: Sirius at 6.752481 h is 101.287°.
  eraS2c(star.raHours * 15 * ERFA_DD2R, star.decDeg * ERFA_DD2R, j2000);
  double rnpb[3][3];
  // The matrix takes Terrestrial Time and carries the J2000 vector to the equator and equinox of
  // date, the same frame that the sidereal time below refers to. Mixing frames would shift the
  // hour angle.
  eraPnm06a(kJ2000, time.tt(), rnpb);
  double ofDate[3];
  eraRxp(rnpb, j2000, ofDate);
  double ra, dec;
  // The right ascension may come back negative. That does no harm, as it only enters the periodic
  // hour angle.
  eraC2s(ofDate, &ra, &dec);
  // Earth rotation needs universal time first and Terrestrial Time second; swapping them would
  // turn the sky by the difference of the two scales.
  const double gast = eraGst06a(kJ2000, time.ut(), kJ2000, time.tt());
  double azimuth, altitude;
  // The hour angle is sidereal time plus longitude minus right ascension, with east longitudes
  // positive, as Sydney's 151.21 shows. The azimuth returned counts from north through east.
  eraHd2ae(gast + longitude * ERFA_DD2R - ra, dec, latitude * ERFA_DD2R, &azimuth, &altitude);
  return {.azimuth = azimuth * ERFA_DR2D, .altitude = altitude * ERFA_DR2D};
}

// The engine's refracted altitude taken back to the geometric one.
double geometric(double refractedAltitude) {
  // The correction is added because the function returns it already signed, negative where
  // refraction has lifted the body.
  return refractedAltitude + astro::inverseRefractionAngle(astro::Refraction::Normal, refractedAltitude);
}

// Compares altitude and azimuth separately, after taking refraction out of the engine's side only;
// the reference has none. angleDiffDeg keeps 359.999° and 0.001° close together. At 60° altitude
// an azimuth error of 0.02° counts as 0.01°.
void expectNear(const SkyDirection& engine, const SkyDirection& reference, double tolerance, const std::string& what) {
  EXPECT_NEAR(geometric(engine.altitude), reference.altitude, tolerance) << what;
  // Azimuth differences shrink with the cosine of the altitude.
  EXPECT_NEAR(base::angleDiffDeg(engine.azimuth, reference.azimuth) * std::cos(reference.altitude * M_PI / 180), 0,
              tolerance)
      << what;
}

TEST(CalibrationSkyPositionsTest, StarsAndPlanetsMatchErfaAtSeveralPlacesAndTimes) {
  struct Case {
    base::DateTime instant;
    double latitude;
    double longitude;
  };
  const std::vector<Case> cases{
      {base::DateTime::utc(2026, 12, 30, 21, 0), 47.37, 8.54},   // Zurich, winter evening
      {base::DateTime::utc(2025, 6, 21, 3, 30), -33.87, 151.21},  // Sydney
      {base::DateTime::utc(2031, 3, 2, 12, 0), 64.13, -21.9},     // Reykjavik
  };
  // Sirius, Vega, Polaris, Canopus, Acrux (J2000).
  const std::vector<CalibrationStarInput> stars{
      {6.752481, -16.716116}, {18.615649, 38.783689}, {2.530301, 89.264109}, {6.399199, -52.695661}, {12.443311, -63.099092}};
  for (const Case& c : cases) {
    // A new object for each case, so update() has no earlier key to match and must report a
    // computation.
    CalibrationSkyPositions positions;
    ASSERT_TRUE(positions.update(c.instant, c.latitude, c.longitude, stars));
    ASSERT_EQ(positions.stars().size(), stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
      expectNear(positions.stars()[i], erfaStar(c.instant, c.latitude, c.longitude, stars[i]), kStarToleranceDeg,
                 c.instant.toIso8601String() + " star " + std::to_string(i));
    }
    const astro::AstroTime time = astro::astroTimeFromEpochMillis(c.instant.millisecondsSinceEpoch());
    // Has to follow the order of planets(), as the two are paired by index; the size check alone
    // would not catch a swap.
    const std::vector<astro::Body> bodies{astro::Body::Mercury, astro::Body::Venus, astro::Body::Mars,
                                          astro::Body::Jupiter, astro::Body::Saturn};
    ASSERT_EQ(positions.planets().size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const astro::testing::ErfaHorizon reference =
          astro::testing::erfaHorizon(bodies[i], time.ut(), {.latitude = c.latitude, .longitude = c.longitude});
      expectNear(positions.planets()[i].direction, {.azimuth = reference.azimuth, .altitude = reference.altitude},
                 kPlanetToleranceDeg, c.instant.toIso8601String() + " " + positions.planets()[i].englishName);
    }
  }
}

TEST(CalibrationSkyPositionsTest, PlanetColoursFollowTheTable) {
  CalibrationSkyPositions positions;
  // Planets are computed even with no stars given. Time and place do not matter here, as just
  // names and colours are read.
  positions.update(base::DateTime::utc(2026, 1, 1), 0, 0, {});
  const std::vector<std::pair<std::string, std::uint32_t>> expected{{"Mercury", 0xFFBFBFBF},
                                                                    {"Venus", 0xFFFFF3D0},
                                                                    {"Mars", 0xFFE0603A},
                                                                    {"Jupiter", 0xFFE8C49A},
                                                                    {"Saturn", 0xFFEAD9A0}};
  ASSERT_EQ(positions.planets().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(positions.planets()[i].englishName, expected[i].first);
    EXPECT_EQ(positions.planets()[i].colour, expected[i].second);
    EXPECT_EQ(calibrationPlanetColour(expected[i].first), expected[i].second);
  }
  // A name not in the table gets opaque white, so callers need not handle a missing colour.
  EXPECT_EQ(calibrationPlanetColour("Uranus"), 0xFFFFFFFFu);
}

TEST(CalibrationSkyPositionsTest, RecomputesOnlyWhenTimeOrPlaceChanges) {
  CalibrationSkyPositions positions;
  const std::vector<CalibrationStarInput> stars{{6.752481, -16.716116}};
  const base::DateTime t = base::DateTime::utc(2026, 12, 30, 21, 0);
  // The return value tells whether anything was computed. The calls below change one thing at a
  // time against the call before, first latitude, then longitude, then time by one second, so each
  // part of the key is proved by itself.
  EXPECT_TRUE(positions.update(t, 47.37, 8.54, stars));
  EXPECT_EQ(positions.key(), calibrationSkyKey(t, 47.37, 8.54));
  EXPECT_FALSE(positions.update(t, 47.37, 8.54, stars));
  EXPECT_TRUE(positions.update(t, 47.38, 8.54, stars));
  EXPECT_TRUE(positions.update(t, 47.38, 8.55, stars));
  EXPECT_TRUE(positions.update(t.add(base::Duration::seconds(1)), 47.38, 8.55, stars));
}

// The prefixes show which lookup named a target, and the two colours split at an index of 1, so
// Betelgeuse at 1.85 comes out red.
CalibrationTargetLook plainLook() {
  return {.bodyName = [](const std::string& name) { return "body:" + name; },
          .starName = [](const std::string& name) { return "star:" + name; },
          .starColour = [](double bv) { return bv > 1 ? 0xFFFF0000u : 0xFF0000FFu; }};
}

// At -30° Sun and Moon lie well under their limit, so whatever a test then finds in the list comes
// from the planets or stars it adds.
CalibrationSkyInputs emptySkyBelowHorizon() {
  CalibrationSkyInputs sky;
  sky.sun = {.azimuth = 0, .altitude = -30};
  sky.moon = {.azimuth = 0, .altitude = -30};
  return sky;
}

TEST(CalibrationTargetListTest, SunAndMoonCountFromMinusOneDegreePlanetsFromZero) {
  struct Case {
    double altitude;
    bool sunMoonOffered;
    bool planetOffered;
  };
  // Both limits are inclusive: -1.0 offers Sun and Moon, and 0.0 adds the planet. At -0.5 the list
  // has 2 + 0 entries, at 12 it has 2 + 1.
  for (const Case& c : {Case{-1.01, false, false}, Case{-1.0, true, false}, Case{-0.5, true, false},
                        Case{0.0, true, true}, Case{12, true, true}}) {
    CalibrationSkyInputs sky = emptySkyBelowHorizon();
    sky.sun = {.azimuth = 120, .altitude = c.altitude};
    sky.moon = {.azimuth = 240, .altitude = c.altitude};
    sky.planets = {{.englishName = "Venus", .direction = {.azimuth = 200, .altitude = c.altitude}, .colour = 0xFFFFF3D0}};
    const std::vector<CalibrationTarget> targets = calibrationTargetList(sky, plainLook());
    std::size_t expected = (c.sunMoonOffered ? 2 : 0) + (c.planetOffered ? 1 : 0);
    ASSERT_EQ(targets.size(), expected) << c.altitude;
    if (c.sunMoonOffered) {
      EXPECT_EQ(targets[0].kind, CalibrationTargetKind::sun);
      EXPECT_EQ(targets[0].name, "body:Sun");
      EXPECT_EQ(targets[0].colour, 0xFFFFC107u);
      EXPECT_EQ(targets[1].kind, CalibrationTargetKind::moon);
      EXPECT_EQ(targets[1].name, "body:Moon");
      EXPECT_EQ(targets[1].azimuth, 240);
    }
    if (c.planetOffered) {
      // Planets follow Sun and Moon, so the one planet is last. It carries no magnitude.
      EXPECT_EQ(targets.back().kind, CalibrationTargetKind::planet);
      EXPECT_EQ(targets.back().name, "body:Venus");
      EXPECT_EQ(targets.back().colour, 0xFFFFF3D0u);
      EXPECT_FALSE(targets.back().magnitude.has_value());
    }
  }
}

TEST(CalibrationTargetListTest, OrdersSunMoonPlanetsByAltitudeThenStarsByMagnitude) {
  CalibrationSkyInputs sky;
  // The Sun is lower than the Moon, 5° against 40°, and still comes first: altitude sorts the
  // planets only, here 60, 35, 20.
  sky.sun = {.azimuth = 100, .altitude = 5};
  sky.moon = {.azimuth = 150, .altitude = 40};
  sky.planets = {{.englishName = "Mars", .direction = {.azimuth = 10, .altitude = 20}},
                 {.englishName = "Jupiter", .direction = {.azimuth = 20, .altitude = 60}},
                 {.englishName = "Saturn", .direction = {.azimuth = 30, .altitude = 35}}};
  sky.stars = {{.name = "Vega", .magnitude = 0.03, .colourIndex = 0.0},
               {.name = "Sirius", .magnitude = -1.46, .colourIndex = 0.0},
               {.name = "Betelgeuse", .magnitude = 0.42, .colourIndex = 1.85}};
  // Matched to the stars above by index. Sorting by magnitude moves Sirius ahead of Vega, and a
  // star has to keep its own direction: Betelgeuse, last in both lists, must still have azimuth
  // 90.
  sky.starDirections = {{.azimuth = 300, .altitude = 50}, {.azimuth = 200, .altitude = 10}, {.azimuth = 90, .altitude = 30}};
  std::vector<std::string> names;
  for (const CalibrationTarget& target : calibrationTargetList(sky, plainLook())) names.push_back(target.name);
  EXPECT_EQ(names, (std::vector<std::string>{"body:Sun", "body:Moon", "body:Jupiter", "body:Saturn", "body:Mars",
                                             "star:Sirius", "star:Vega", "star:Betelgeuse"}));
  const std::vector<CalibrationTarget> targets = calibrationTargetList(sky, plainLook());
  EXPECT_EQ(targets.back().colour, 0xFFFF0000u);
  EXPECT_EQ(targets.back().magnitude, 0.42);
  EXPECT_EQ(targets.back().azimuth, 90);
}

TEST(CalibrationTargetListTest, OffersBrightStarsAndPolarisAboveTheHorizonOnly) {
  CalibrationSkyInputs sky = emptySkyBelowHorizon();
  // Polaris is exempt from the magnitude limit of 1.0 and offered at 1.98. It is listed first here
  // but sorted last, after Procyon at 0.34 and Spica at 1.0.
  sky.stars = {{.name = "Polaris", .magnitude = 1.98},
               {.name = "Spica", .magnitude = 1.0},        // at the limit: offered
               {.name = "Adhara", .magnitude = 1.5},       // fainter: not
               {.name = std::nullopt, .magnitude = -0.5},  // no name: not
               {.name = "Rigel", .magnitude = 0.13},       // below the horizon: not
               {.name = "Procyon", .magnitude = 0.34}};    // on the horizon: offered
  sky.starDirections = {{.azimuth = 0, .altitude = 46}, {.azimuth = 180, .altitude = 20}, {.azimuth = 190, .altitude = 20},
                        {.azimuth = 10, .altitude = 20}, {.azimuth = 250, .altitude = -0.01}, {.azimuth = 90, .altitude = 0}};
  std::vector<std::string> names;
  for (const CalibrationTarget& target : calibrationTargetList(sky, plainLook())) names.push_back(target.name);
  EXPECT_EQ(names, (std::vector<std::string>{"star:Procyon", "star:Spica", "star:Polaris"}));
}

TEST(CalibrationTargetListTest, LeavesStarsOutWhileTheirDirectionsDoNotCoverTheCatalogue) {
  CalibrationSkyInputs sky = emptySkyBelowHorizon();
  sky.stars = {{.name = "Sirius", .magnitude = -1.46}, {.name = "Vega", .magnitude = 0.03}};
  // One direction for two stars: not even Sirius, which has one, is offered, since lists of
  // different lengths cannot be trusted to match by index.
  sky.starDirections = {{.azimuth = 0, .altitude = 30}};
  EXPECT_TRUE(calibrationTargetList(sky, plainLook()).empty());
}

TEST(CalibrationOffsetsTest, HeadingWrapsIntoHalfOpenRangeAndPitchDoesNot) {
  struct Case {
    double measuredAzimuth, targetAzimuth, expectedHeading;
    double measuredAltitude, targetAltitude, expectedPitch;
  };
  // The heading is measured minus target, wrapped into [-180, 180): 359 - 1 = 358 becomes -2, and
  // 180 - 0 becomes -180, the end that belongs to the range. The pitch is a plain difference, so
  // 80 - (-80) stays 160.
  for (const Case& c : {Case{359, 1, -2, 10, 12, -2}, Case{1, 359, 2, 40, 10, 30}, Case{180, 0, -180, -5, 5, -10},
                        Case{0, 180, -180, 80, -80, 160}, Case{90.5, 90, 0.5, 0, 0, 0}}) {
    const CalibrationTarget target{.altitude = c.targetAltitude, .azimuth = c.targetAzimuth};
    const CalibrationOffsets offsets =
        calibrationOffsets(target, {.azimuth = c.measuredAzimuth, .altitude = c.measuredAltitude});
    EXPECT_DOUBLE_EQ(offsets.headingOffsetDeg, c.expectedHeading) << c.measuredAzimuth << " vs " << c.targetAzimuth;
    EXPECT_DOUBLE_EQ(offsets.pitchOffsetDeg, c.expectedPitch);
  }
}

TEST(CalibrationReachTest, ThirtyFiveDegreesIsAcceptedAndJustBeyondIsRefused) {
  const CalibrationTarget target{.altitude = 0, .azimuth = 100};
  EXPECT_TRUE(calibrationTargetInReach(target, {.azimuth = 135, .altitude = 0}));
  EXPECT_FALSE(calibrationTargetInReach(target, {.azimuth = 135.01, .altitude = 0}));
  // On the target's own azimuth the separation is the altitude difference, so the limit is tested
  // vertically too, above and below.
  EXPECT_TRUE(calibrationTargetInReach(target, {.azimuth = 100, .altitude = 35}));
  EXPECT_FALSE(calibrationTargetInReach(target, {.azimuth = 100, .altitude = -35.01}));
  // Across north, the short way round.
  const CalibrationTarget north{.altitude = 10, .azimuth = 355};
  // The plain azimuth difference would be 350°. The short way is 10°, which at altitude 10° is
  // about 10 · cos 10° = 9.85° on the sky.
  EXPECT_NEAR(calibrationSeparationDeg(north, {.azimuth = 5, .altitude = 10}), 9.85, 0.01);
  EXPECT_TRUE(calibrationTargetInReach(north, {.azimuth = 5, .altitude = 10}));
}

}  // namespace
}  // namespace orvane::viewfinder
