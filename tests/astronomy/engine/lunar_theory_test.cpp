#include <gtest/gtest.h>

#include <cmath>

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

// The motion's position is the evaluation's, to the bit; its rates agree with
// central differences of the positions over ±0.001 day to a third of a
// milliarcsecond a day (what the differences themselves hold), across the
// centuries either side of J2000.
TEST(LunarTheory, MotionIsTheEvaluationAndItsRates) {
  constexpr double kStep = 0.001;
  for (double tt : {-36000.0, -9000.5, 0.0, 1234.25, 9131.75, 18262.6, 36000.0}) {
    const AstroTime time = atTt(tt);
    const LunarMotion motion = lunarMotion(time);
    const SphericalCoordinates evaluated = evaluateAt(time);
    EXPECT_EQ(motion.position.lat, evaluated.lat) << tt;
    EXPECT_EQ(motion.position.lon, evaluated.lon) << tt;
    EXPECT_EQ(motion.position.dist, evaluated.dist) << tt;

    const AstroTime before(time.ut() - kStep);
    const AstroTime after(time.ut() + kStep);
    const SphericalCoordinates a = evaluateAt(before);
    const SphericalCoordinates b = evaluateAt(after);
    const double span = after.tt() - before.tt();
    EXPECT_NEAR(motion.rate.lat, (b.lat - a.lat) / span, 1e-7) << tt;
    EXPECT_NEAR(motion.rate.lon, std::remainder(b.lon - a.lon, 360.0) / span, 1e-7) << tt;
    EXPECT_NEAR(motion.rate.dist / ((b.dist - a.dist) / span), 1.0, 1e-6) << tt;
  }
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
