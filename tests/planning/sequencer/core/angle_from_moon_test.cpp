#include "planning/sequencer/core/angle_from_moon.h"

#include <gtest/gtest.h>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/erfa_reference.h"

namespace orvane::planning {
namespace {

using astro::Body;

// Days since J2000.0 of 0h UT on a date of 2025-2027 (published JDs minus 2451545).
constexpr double kJan2026 = 9496.5;  // 2026-01-01
constexpr double kAug2026 = 9708.5;  // 2026-08-01
constexpr double kMar2027 = 9920.5;  // 2027-03-01

TEST(AngleFromMoonTest, MatchesErfaPlanetsAndMoon) {
  // ERFA's Plan94/EPV00 apparent directions against its Moon98 Moon, a
  // series good to some 10″ in longitude: the sides agree within 20″ here,
  // far under what a planner reads.
  constexpr double kToleranceDegrees = 30.0 / 3600;
  const Body bodies[] = {Body::Sun,     Body::Mercury, Body::Venus,  Body::Mars,
                         Body::Jupiter, Body::Saturn,  Body::Uranus, Body::Neptune};
  for (const double ut : {kJan2026, kAug2026 + 0.37, kMar2027 + 0.81}) {
    const astro::AstroTime time(ut);
    const astro::testing::Vec3 moon = astro::testing::erfaGeometricMoon(time.tt());
    for (const Body body : bodies) {
      const double expected =
          astro::testing::separationArcsec(astro::testing::erfaApparentGeocentric(body, time.tt()), moon) / 3600;
      const double angle = angleFromMoon(body, time);
      EXPECT_NEAR(angle, expected, kToleranceDegrees) << "body " << static_cast<int>(body) << " at " << ut;
      EXPECT_GE(angle, 0.0);
      EXPECT_LE(angle, 180.0);
    }
  }
}

TEST(AngleFromMoonTest, IsZeroForTheMoonAndRefusesTheZuzur) {
  for (const double ut : {kJan2026, kAug2026, kMar2027}) {
    EXPECT_EQ(angleFromMoon(Body::Moon, astro::AstroTime(ut)), 0.0);
    EXPECT_THROW(angleFromMoon(Body::Zuzur, astro::AstroTime(ut)), astro::VivizAsBodyError);
  }
}

}  // namespace
}  // namespace orvane::planning
