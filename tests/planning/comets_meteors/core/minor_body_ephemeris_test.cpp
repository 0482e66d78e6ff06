/*
 * Checks the comet ephemeris against libnova, and the magnitude and sky-position functions against
 * the ephemeris. Each reference orbit goes through both minorBodyEphemeris and libnovaPoint at
 * several Julian days, and the results are compared within tolerances set by the two Earth models.
 * The later tests build comet entries from one of those orbits, recompute magnitudes from r and Δ,
 * and expect the horizontal position to carry the same numbers. The only state the tests share is
 * the constant table of cases.
 */
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <libnova/earth.h>
#include <libnova/elliptic_motion.h>
#include <libnova/hyperbolic_motion.h>
#include <libnova/ln_types.h>
#include <libnova/parabolic_motion.h>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

// Takes the orbit in the order perihelion time, perihelion distance, eccentricity, argument of
// perihelion, ascending node, inclination. All six are doubles, so a swapped pair still compiles.
// The magnitude parameters 8 and 10 are fixed, as the comparison of positions does not need them.
CometOrbitalElements elementsOf(double tp, double q, double e, double w, double om, double i) {
  return {{tp, q, e, w, om, i}, 8.0, 10.0, "test comet"};
}

// libnova's answer for the same orbit, on the branch our bounds choose.
MinorBodyEphemerisPoint libnovaPoint(const CometOrbitalElements& elements, double jd) {
  const astro::OrbitalElements& o = elements.orbit;
  ln_equ_posn equ{};
  MinorBodyEphemerisPoint point{};
  // e = 1.000005 falls between the bounds and is treated as a parabola, while 1.000116 is already
  // a hyperbola. These bounds must match those of the tested code, or the two sides solve
  // different orbits.
  if (o.eccentricity < 0.99999) {
    ln_ell_orbit orbit{};
    // The elliptic struct wants the semi-major axis instead of q. For Halley a = 0.5860 / (1 −
    // 0.96714) ≈ 17.83 AU; the branch condition keeps the divisor above zero.
    orbit.a = o.perihelionDistance / (1.0 - o.eccentricity);
    orbit.e = o.eccentricity;
    orbit.i = o.inclination;
    orbit.w = o.argumentOfPerihelion;
    orbit.omega = o.ascendingNode;
    orbit.n = ln_get_ell_mean_motion(orbit.a);
    orbit.JD = o.perihelionTime;
    ln_get_ell_body_equ_coords(jd, &orbit, &equ);
    // libnova gives right ascension in degrees, and dividing by 15 turns it into the hours the
    // point holds.
    point = {ln_get_ell_body_solar_dist(jd, &orbit), ln_get_ell_body_earth_dist(jd, &orbit),
             ln_get_ell_body_elong(jd, &orbit), ln_get_ell_body_phase_angle(jd, &orbit), equ.ra / 15.0, equ.dec};
  } else if (o.eccentricity > 1.00001) {
    // The positional initialisers follow libnova's field order q, e, i, w, omega, JD; the
    // inclination comes before the two other angles, unlike in elementsOf.
    ln_hyp_orbit orbit{o.perihelionDistance, o.eccentricity, o.inclination, o.argumentOfPerihelion, o.ascendingNode,
                       o.perihelionTime};
    ln_get_hyp_body_equ_coords(jd, &orbit, &equ);
    point = {ln_get_hyp_body_solar_dist(jd, &orbit), ln_get_hyp_body_earth_dist(jd, &orbit),
             ln_get_hyp_body_elong(jd, &orbit), ln_get_hyp_body_phase_angle(jd, &orbit), equ.ra / 15.0, equ.dec};
  } else {
    ln_par_orbit orbit{o.perihelionDistance, o.inclination, o.argumentOfPerihelion, o.ascendingNode, o.perihelionTime};
    ln_get_par_body_equ_coords(jd, &orbit, &equ);
    point = {ln_get_par_body_solar_dist(jd, &orbit), ln_get_par_body_earth_dist(jd, &orbit),
             ln_get_par_body_elong(jd, &orbit), ln_get_par_body_phase_angle(jd, &orbit), equ.ra / 15.0, equ.dec};
  }
  return point;
}

struct ReferenceCase {
  std::string name;
  CometOrbitalElements elements;
  std::vector<double> julianDays;
};

// Elements as the small-body database lists them (rounded), from short- to
// long-period, one slightly hyperbolic, one interstellar and two inside the
// parabolic band.
const std::vector<ReferenceCase>& referenceCases() {
  static const std::vector<ReferenceCase> cases{
      {"1P/Halley", elementsOf(2446470.95, 0.5860, 0.96714, 111.33, 58.42, 162.26), {2446400.5, 2446470.5, 2446560.5}},
      {"2P/Encke", elementsOf(2460240.08, 0.3393, 0.84695, 186.54, 334.19, 11.35), {2460200.5, 2460240.5, 2460300.5}},
      {"12P/Pons-Brooks", elementsOf(2460421.62, 0.7808, 0.95460, 198.99, 255.86, 74.19),
       {2460300.5, 2460400.5, 2460421.62, 2460500.5}},
      {"C/2023 A3 (Tsuchinshan-ATLAS)", elementsOf(2460581.21, 0.39143, 1.000116, 308.49, 21.56, 139.11),
       {2460500.5, 2460581.5, 2460596.5, 2460650.5}},
      {"1I/'Oumuamua", elementsOf(2458006.01, 0.25559, 1.20113, 241.81, 24.60, 122.74), {2457970.5, 2458040.5}},
      {"parabolic", elementsOf(2460000.5, 0.75, 1.0, 40.0, 120.0, 60.0), {2459900.5, 2460000.5, 2460080.5}},
      {"near-parabolic", elementsOf(2460000.5, 1.2, 1.000005, 300.0, 10.0, 95.0), {2459950.5, 2460100.5}},
  };
  return cases;
}

// Tolerances: r is the same two-body solution (1e-8 AU). The Earth comes
// from the low-precision Sun (about 0.01°, 2e-4 AU) against libnova's VSOP87,
// and neither side corrects for light time, so Δ agrees to 3e-4 AU and the
// directions to 0.02° / Δ (the Earth's offset seen from the comet). libnova
// 0.16's own elongation and phase-angle functions do not follow the triangle
// of its distances (they even give NaN), so both angles are checked against
// that triangle: libnova's r, Δ and its Earth-Sun distance R.
TEST(MinorBodyEphemeris, AgreesWithLibnovaOnEveryOrbitKind) {
  for (const ReferenceCase& c : referenceCases()) {
    for (const double jd : c.julianDays) {
      SCOPED_TRACE(c.name + " at JD " + std::to_string(jd));
      const MinorBodyEphemerisPoint ours = minorBodyEphemeris(c.elements, jd);
      const MinorBodyEphemerisPoint theirs = libnovaPoint(c.elements, jd);
      const double angleTolerance = 0.02 / theirs.delta;
      EXPECT_NEAR(ours.r, theirs.r, 1e-8);
      EXPECT_NEAR(ours.delta, theirs.delta, 3e-4);
      // The remainder folds the difference into ±180°, so 23.999 h against 0.001 h counts as
      // −0.03° and not 359.97°. The cosine of the declination turns the step in right ascension
      // into an angle on the sky.
      const double raDiff = std::remainder((ours.rightAscension - theirs.rightAscension) * 15.0, 360.0) *
                            std::cos(theirs.declination * std::numbers::pi / 180.0);
      EXPECT_NEAR(raDiff, 0.0, angleTolerance);
      EXPECT_NEAR(ours.declination, theirs.declination, angleTolerance);

      const double r = theirs.r, d = theirs.delta, sunDistance = ln_get_earth_solar_dist(jd);
      // Law of cosines in the triangle Sun, Earth, comet: the elongation is the angle at the
      // Earth, opposite r, and the phase angle is the one at the comet, opposite R.
      const double elongation = std::acos((sunDistance * sunDistance + d * d - r * r) / (2 * sunDistance * d));
      const double phase = std::acos((r * r + d * d - sunDistance * sunDistance) / (2 * r * d));
      EXPECT_NEAR(ours.elongation, elongation * 180.0 / std::numbers::pi, angleTolerance);
      EXPECT_NEAR(ours.phaseAngle, phase * 180.0 / std::numbers::pi, angleTolerance);
      EXPECT_GE(ours.rightAscension, 0.0);
      EXPECT_LT(ours.rightAscension, 24.0);
    }
  }
}

TEST(MinorBodyEphemeris, AtPerihelionTheSunDistanceIsQ) {
  // The three eccentricities give one elliptic, one parabolic and one hyperbolic orbit; at the
  // time of perihelion each must have r = q = 1.
  for (const double e : {0.5, 1.0, 1.5}) {
    const MinorBodyEphemerisPoint point = minorBodyEphemeris(elementsOf(2460000.5, 1.0, e, 0.0, 0.0, 0.0), 2460000.5);
    EXPECT_NEAR(point.r, 1.0, 1e-12) << "e = " << e;
  }
}

// The entry's h of 5 differs from the 8 inside the elements, so the tests can tell that the
// entry's own magnitude is used.
CometEntry entryWith(std::optional<CometOrbitalElements> elements, double h = 5.0, double k = 10.0) {
  CometEntry entry;
  entry.shortName = "12P";
  entry.fullName = "12P/Pons-Brooks";
  entry.elements = std::move(elements);
  entry.absoluteMagnitude = h;
  entry.slope = k;
  return entry;
}

TEST(CometMagnitudeAt, UsesTheEntrysModelUnlessOverridden) {
  // Index 2 is 12P/Pons-Brooks, so the order of referenceCases matters here.
  const CometOrbitalElements elements = referenceCases()[2].elements;
  const double jd = 2460400.5;
  const MinorBodyEphemerisPoint point = minorBodyEphemeris(elements, jd);
  const CometEntry comet = entryWith(elements, 5.0, 10.0);
  const auto model = [&](double h, double k) { return h + 5 * std::log10(point.delta) + k * std::log10(point.r); };
  EXPECT_NEAR(*cometMagnitudeAt(comet, std::nullopt, std::nullopt, jd), model(5.0, 10.0), 1e-12);
  // The slope override comes before the magnitude override: 4.0 replaces k and leaves h at 5.
  EXPECT_NEAR(*cometMagnitudeAt(comet, 4.0, std::nullopt, jd), model(5.0, 4.0), 1e-12);
  EXPECT_NEAR(*cometMagnitudeAt(comet, std::nullopt, 7.5, jd), model(7.5, 10.0), 1e-12);
  EXPECT_NEAR(*cometMagnitudeAt(comet, 4.0, 7.5, jd), model(7.5, 4.0), 1e-12);
  EXPECT_FALSE(cometMagnitudeAt(entryWith(std::nullopt), std::nullopt, std::nullopt, jd));
}

TEST(MinorBodyHorizontalPosition, WithoutElementsThereIsNoSkyState) {
  EXPECT_FALSE(minorBodyHorizontalPosition(entryWith(std::nullopt), base::ZonedDateTime::utc(2024, 4, 1), 45, 7));
}

TEST(MinorBodyHorizontalPosition, CombinesTheEphemerisTheSkyAndTheModel) {
  const CometOrbitalElements elements = referenceCases()[2].elements;
  const CometEntry comet = entryWith(elements, 5.0, 10.0);
  // 2024-04-01 20:00 UTC read at UTC+2: the same instant in the display zone.
  const auto time = base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(2024, 4, 1, 20).millisecondsSinceEpoch(), 7200);
  const double jd = astro::julianDay(time);
  // 2024-04-01 0h UTC is JD 2460401.5, and 20 h add 0.8333; the +2 h offset must not enter.
  EXPECT_NEAR(jd, 2460402.333333, 1e-5);
  const auto state = minorBodyHorizontalPosition(comet, time, 45.0, 7.0);
  ASSERT_TRUE(state);
  const MinorBodyEphemerisPoint point = minorBodyEphemeris(elements, jd);
  EXPECT_DOUBLE_EQ(state->elongation, point.elongation);
  EXPECT_DOUBLE_EQ(state->delta, point.delta);
  const double now = *cometMagnitudeAt(comet, std::nullopt, std::nullopt, jd);
  // The seven-day change is the later magnitude minus the present one, so a negative value means
  // the comet is brightening.
  const double later = *cometMagnitudeAt(comet, std::nullopt, std::nullopt, jd + 7);
  EXPECT_DOUBLE_EQ(*state->magnitude, now);
  EXPECT_DOUBLE_EQ(state->sevenDayChange, later - now);
  // 12P in the evening twilight of early April 2024: low in the west-northwest.
  EXPECT_GT(state->altitude, 0.0);
  EXPECT_LT(state->altitude, 25.0);
  EXPECT_GT(state->azimuth, 270.0);
  EXPECT_LT(state->azimuth, 310.0);

  // The overrides reach the magnitude only; the position does not depend on them.
  const auto overridden = minorBodyHorizontalPosition(comet, time, 45.0, 7.0, 4.0, 6.0);
  EXPECT_DOUBLE_EQ(*overridden->magnitude, *cometMagnitudeAt(comet, 4.0, 6.0, jd));
  EXPECT_DOUBLE_EQ(overridden->altitude, state->altitude);
}

}  // namespace
}  // namespace orvane::planning
