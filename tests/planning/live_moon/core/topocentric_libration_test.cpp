/*
 * Checks three pieces of angle and time arithmetic behind the Moon's libration as an observer sees
 * it: wrapping of angles, conversion between epoch milliseconds and days, and the topocentric
 * correction. The last case builds the geocentric and topocentric directions separately and lets
 * ERFA measure the arc and the pole's angle between them, so the library acts as an independent
 * reference.
 */
#include "planning/live_moon/core/topocentric_libration.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_orientation.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/angle_math.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

TEST(WrapAngle180, WrapsIntoTheHalfOpenRange) {
  const struct {
    double in, out;
  } cases[] = {{180, -180}, {-180, -180}, {540, -180}, {0, 0}, {179.5, 179.5}, {-190, 170}, {725, 5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(base::angleDiffDeg(c.in, 0.0), c.out) << c.in;
}

TEST(UtDaysOfEpochMillis, CountsFromNoonOfTheFirstOfJanuary2000) {
  EXPECT_DOUBLE_EQ(utDaysOfEpochMillis(946728000000), 0.0);
  EXPECT_DOUBLE_EQ(utDaysOfEpochMillis(946728000000 + 43200000), 0.5);
  // The round trip must give back the exact millisecond, also before 1970. Near 10,000 days a
  // double still resolves far less than a millisecond, so rounding can recover it.
  for (const std::int64_t millis : {std::int64_t{0}, std::int64_t{1798761600123}, std::int64_t{-86400001}}) {
    EXPECT_EQ(epochMillisOfUtDays(utDaysOfEpochMillis(millis)), millis);
  }
}

constexpr double kDeg = 180.0 / 3.14159265358979323846;

// The observer's parallax moves the Moon's centre from the geocentric to the
// topocentric direction; the libration changes by that same arc, only turned
// by the axis angle, and the axis angle is the position angle of the pole as
// ERFA measures it from the Moon's topocentric place.
TEST(TopocentricLibration, ShiftsTheGeocentricLibrationByTheParallaxArcAsErfaMeasuresIt) {
  const struct {
    int year, month, day, hour;
    double latitude, longitude, height;
  } cases[] = {{2025, 3, 14, 6, 48.2, 16.4, 0},    {2026, 8, 1, 22, -33.9, 18.4, 1200},
               {2027, 1, 1, 0, 64.1, -21.9, 50},   {2024, 6, 20, 12, 0.0, 100.0, 0},
               {2030, 11, 5, 3, -70.0, -60.0, 3000}};
  for (const auto& c : cases) {
    const std::int64_t millis = base::ZonedDateTime::utc(c.year, c.month, c.day, c.hour).millisecondsSinceEpoch();
    const TopocentricLibration topo = topocentricLibration(millis, c.latitude, c.longitude, c.height);
    const astro::AstroTime time(utDaysOfEpochMillis(millis));
    const astro::MoonLibration geo = astro::moonLibration(time);
    const astro::EquatorialCoordinates g = astro::equatorialFromVector(astro::geoMoon(time));
    // Both directions must refer to the same equator, or precession would add to the parallax arc.
    const astro::EquatorialCoordinates p = astro::computeEquatorial(
        astro::Body::Moon, time, astro::Observer{c.latitude, c.longitude, c.height}, astro::EquatorEpoch::J2000);
    // Right ascension comes in hours, so 15 turns it into degrees before kDeg makes radians for
    // ERFA.
    const double arc = eraSeps(g.ra * 15 / kDeg, g.dec / kDeg, p.ra * 15 / kDeg, p.dec / kDeg) * kDeg;
    EXPECT_LT(arc, 1.05) << c.year;
    // The flat hypot ignores that longitude shrinks with latitude: 1° at latitude 7° is an arc of
    // 0.9925°, which the tolerance of 0.01° covers.
    EXPECT_NEAR(std::hypot(topo.longitude - geo.longitude, topo.latitude - geo.latitude), arc, 1e-2) << c.year;
    const astro::LunarPole pole = astro::lunarPole(time);
    const double erfaAxis = eraPas(p.ra * 15 / kDeg, p.dec / kDeg, pole.ra * 15 / kDeg, pole.dec / kDeg) * kDeg;
    // The difference is wrapped first, so 359° and -1° count as equal.
    EXPECT_NEAR(base::angleDiffDeg(topo.axisPositionAngle - erfaAxis, 0.0), 0.0, 1e-9) << c.year;
  }
}

}  // namespace
}  // namespace orvane::planning
