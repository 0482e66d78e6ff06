#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/viviz_orientation.h"
#include "astronomy/engine/engine_test_support.h"

namespace orvane::astro {
namespace {

using testing::atTt;

SphericalCoordinates evaluateAt(const AstroTime& time) {
  LunarTheoryState state;
  prepareLunarTheory(state, time);
  return evaluateLunarTheory(state);
}

TEST(LunarTheory, KnownEvaluations) {
  struct Case {
    double tt, lat, lon, dist;
  };
  const Case cases[] = {{0.0, 5.1709, 223.3189, 0.00269013}, {10000.0, -5.0113, 227.0059, 0.00261131}};
  for (const Case& c : cases) {
    const SphericalCoordinates s = evaluateAt(atTt(c.tt));
    EXPECT_NEAR(s.lat, c.lat, 1e-4) << c.tt;
    EXPECT_NEAR(s.lon, c.lon, 1e-4) << c.tt;
    EXPECT_NEAR(s.dist, c.dist, 1e-8) << c.tt;
  }
}

TEST(LunarTheory, LongitudeInRangeAndLatitudeBounded) {
  for (double tt = -400000.0; tt <= 400000.0; tt += 7777.7) {
    const SphericalCoordinates s = evaluateAt(atTt(tt));
    EXPECT_GE(s.lon, 0.0);
    EXPECT_LT(s.lon, 360.0);
    EXPECT_LT(std::fabs(s.lat), 5.4);
  }
}

// Three times half a day apart, across the centuries either side of J2000:
// the middle position is the evaluation's to the bit, the others (advanced
// from it) within 1e-12 degrees; the rates agree with central
// differences of the positions over ±0.001 day to a third of a milliarcsecond
// a day (what the differences themselves hold).
TEST(LunarTheory, MotionsAreTheEvaluationsAndTheirRates) {
  constexpr double kStep = 0.001;
  for (double tt : {-36000.0, -9000.5, 0.0, 1234.25, 9131.75, 18262.6, 36000.0}) {
    const AstroTime middle = atTt(tt);
    const std::array<AstroTime, 3> times{AstroTime(middle.ut() - 0.55), middle, AstroTime(middle.ut() + 0.55)};
    const std::array<LunarMotion, 3> motions = lunarMotions(times);
    for (std::size_t k = 0; k < 3; ++k) {
      const LunarMotion& motion = motions[k];
      const SphericalCoordinates evaluated = evaluateAt(times[k]);
      if (k == 1) {
        EXPECT_EQ(motion.position.lat, evaluated.lat) << tt;
        EXPECT_EQ(motion.position.lon, evaluated.lon) << tt;
        EXPECT_EQ(motion.position.dist, evaluated.dist) << tt;
      } else {
        EXPECT_NEAR(motion.position.lat, evaluated.lat, 1e-12) << tt << " node " << k;
        EXPECT_NEAR(std::remainder(motion.position.lon - evaluated.lon, 360.0), 0.0, 1e-12) << tt << " node " << k;
        EXPECT_NEAR(motion.position.dist / evaluated.dist, 1.0, 1e-14) << tt << " node " << k;
      }

      const AstroTime before(times[k].ut() - kStep);
      const AstroTime after(times[k].ut() + kStep);
      const SphericalCoordinates a = evaluateAt(before);
      const SphericalCoordinates b = evaluateAt(after);
      const double span = after.tt() - before.tt();
      EXPECT_NEAR(motion.rate.lat, (b.lat - a.lat) / span, 1e-7) << tt << " node " << k;
      EXPECT_NEAR(motion.rate.lon, std::remainder(b.lon - a.lon, 360.0) / span, 1e-7) << tt << " node " << k;
      EXPECT_NEAR(motion.rate.dist / ((b.dist - a.dist) / span), 1.0, 1e-6) << tt << " node " << k;
    }
  }
}

TEST(LunarTheory, MotionsNeedTimesWithinADayOfTheMiddleOne) {
  const std::array<AstroTime, 3> times{AstroTime(100.0), AstroTime(101.5), AstroTime(102.0)};
  EXPECT_THROW(lunarMotions(times), std::invalid_argument);
}

TEST(LunarTheory, GeoMoonIsTheEclipticResultInTheJ2000Equator) {
  const AstroTime time(3000.25);
  const AstroVector moon = geoMoon(time);
  EXPECT_TRUE(moon.t.sameRecord(time));
  const SphericalCoordinates ecliptic = evaluateAt(time);
  EXPECT_NEAR(moon.length(), ecliptic.dist, 1e-15);
  // Back into the mean ecliptic of date.
  const AstroVector ofDate = rotateAboutXAxis(precess(moon, PrecessDirection::From2000),
                                              -meanObliquity(time) * 0.017453292519943295);
  EXPECT_NEAR(std::atan2(ofDate.y, ofDate.x) * 57.29577951308232 + 360.0, ecliptic.lon + 360.0, 1e-9);
}

}  // namespace
}  // namespace orvane::astro
