#include "astronomy/engine/illumination.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

TEST(Illumination, SunAndFormulaEdges) {
  const IlluminationInfo sun = computeIllumination(Body::Sun, j2000Time());
  EXPECT_EQ(sun.phaseAngle, 0.0);
  EXPECT_EQ(sun.phaseFraction, 1.0);
  EXPECT_EQ(sun.ringTilt, 0.0);
  EXPECT_NEAR(sun.magnitude, -26.74, 0.05);
  // A full Moon at its mean distance, 1 AU from the Sun.
  EXPECT_NEAR(moonMagnitude(0.0, 1.0, 0.002573570052980638), -12.717, 1e-12);
  // Venus switches to its crescent row at 163.6 degrees.
  EXPECT_NEAR(planetMagnitude(Body::Venus, 163.6, 1.0, 1.0), 0.98 - 1.02 * 1.636, 1e-12);
  EXPECT_NEAR(planetMagnitude(Body::Venus, 100.0, 1.0, 1.0), -4.47 + 1.03 + 0.57 + 0.13, 1e-12);
  EXPECT_THROW(planetMagnitude(Body::Saturn, 0.0, 1.0, 1.0), InvalidBodyError);
  EXPECT_THROW(computeIllumination(Body::Zuzur, j2000Time()), VivizAsBodyError);
  EXPECT_THROW(computeIllumination(Body::EMB, j2000Time()), InvalidBodyError);
  EXPECT_THROW(computeIllumination(Body::Star1, j2000Time()), InvalidBodyError);
}

TEST(Illumination, PublishedMagnitudesAndPhases) {
  struct Case {
    Body body;
    ZonedDateTime time;
    double magnitude;  // published (almanac) value
    double tolerance;
  };
  const Case cases[] = {
      {Body::Jupiter, ZonedDateTime::utc(2023, 11, 3), -2.9, 0.1},   // opposition
      {Body::Mars, ZonedDateTime::utc(2020, 10, 13), -2.6, 0.15},    // opposition
      {Body::Saturn, ZonedDateTime::utc(2023, 8, 27), 0.4, 0.15},    // opposition
      {Body::Venus, ZonedDateTime::utc(2023, 7, 7), -4.7, 0.15},     // greatest brilliancy
      {Body::Moon, ZonedDateTime::utc(2024, 10, 17, 11, 26), -12.9, 0.2},  // a perigee full moon
  };
  for (const Case& c : cases) {
    const IlluminationInfo info = computeIllumination(c.body, toAstroTime(c.time));
    EXPECT_NEAR(info.magnitude, c.magnitude, c.tolerance) << bodyName(c.body);
    EXPECT_NEAR(info.phaseFraction, (1.0 + std::cos(info.phaseAngle * base::kDegreesToRadians)) / 2.0, 1e-15);
  }
  // New moon of 2024-04-08: almost nothing lit; full moon: almost everything.
  EXPECT_LT(computeIllumination(Body::Moon, toAstroTime(ZonedDateTime::utc(2024, 4, 8, 18, 21))).phaseFraction,
            0.001);
  EXPECT_GT(computeIllumination(Body::Moon, toAstroTime(ZonedDateTime::utc(2024, 4, 23, 23, 49))).phaseFraction,
            0.995);
}

TEST(Illumination, SaturnRingTilt) {
  // The rings' north face was open about 27 degrees in 2017; they were edge-on in
  // March 2025 and show their south face after that.
  const IlluminationInfo open = computeIllumination(Body::Saturn, toAstroTime(ZonedDateTime::utc(2017, 10, 16)));
  EXPECT_NEAR(open.ringTilt, 26.9, 0.3);
  const IlluminationInfo edgeOn = computeIllumination(Body::Saturn, toAstroTime(ZonedDateTime::utc(2025, 3, 23)));
  EXPECT_NEAR(edgeOn.ringTilt, 0.0, 0.3);
  const IlluminationInfo south = computeIllumination(Body::Saturn, toAstroTime(ZonedDateTime::utc(2026, 6, 1)));
  EXPECT_LT(south.ringTilt, 0.0);
}

TEST(PeakMagnitude, VenusGreatestBrilliancy) {
  // Published: 2023-07-07 (evening), 2023-09-18 (morning), 2025-02-16, 2025-04-24. The
  // maximum is flat and the magnitude law is a simple one: days of difference are expected.
  const IlluminationInfo evening = searchPeakMagnitude(toAstroTime(ZonedDateTime::utc(2023, 6, 1)));
  EXPECT_NEAR(evening.time.ut() - toAstroTime(ZonedDateTime::utc(2023, 7, 7)).ut(), 0.0, 4.0);
  EXPECT_NEAR(evening.magnitude, -4.7, 0.15);
  const IlluminationInfo morning = searchPeakMagnitude(addDays(evening.time, 1.0));
  EXPECT_NEAR(morning.time.ut() - toAstroTime(ZonedDateTime::utc(2023, 9, 18)).ut(), 0.0, 4.0);
  // Started after a peak inside its window: the following peak comes back.
  const IlluminationInfo later = searchPeakMagnitude(toAstroTime(ZonedDateTime::utc(2025, 2, 20)));
  EXPECT_NEAR(later.time.ut() - toAstroTime(ZonedDateTime::utc(2025, 4, 24)).ut(), 0.0, 4.0);
  EXPECT_NEAR(venusMagnitudeSlope(later.time), 0.0, 1e-3);
}

}  // namespace
}  // namespace orvane::astro
