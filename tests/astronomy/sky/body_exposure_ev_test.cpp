#include "astronomy/sky/body_exposure_ev.h"

#include <gtest/gtest.h>

namespace orvane::astro::sky {
namespace {

TEST(BodyExposureEvTest, SunLosesOnlyTheClearSkyExtinction) {
  EXPECT_NEAR(sunEvForAltitude(90), 30, 1e-9);
  EXPECT_NEAR(sunEvForAltitude(30), 30 - 0.264243, 1e-5);
  EXPECT_NEAR(sunEvForAltitude(0), 30 - 9.811755, 1e-5);
}

TEST(BodyExposureEvTest, MoonByPhaseLitAreaAndAltitude) {
  struct Case {
    double altitude, phaseAngle, fraction, extraLoss, expected;
  };
  // Worked out by hand from 15 − 1.3288 (1.49 t + 0.0431 t⁴) − log2(f) − loss.
  const Case cases[] = {
      {90, 0, 1, 0, 15},
      {90, 90, 0.5, 0, 12.541290},
      {90, -90, 0.5, 0, 12.541290},          // the sign of the angle does not matter
      {30, 120, 0.01, 1, 14.130921},          // a thin lit part counts as 0.02
      {90, 0, 1.4, 0, 15},                    // more than fully lit counts as 1
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(moonEvForAltitude(c.altitude, c.phaseAngle, c.fraction, c.extraLoss), c.expected, 1e-5)
        << c.altitude << " " << c.phaseAngle << " " << c.fraction;
  }
}

}  // namespace
}  // namespace orvane::astro::sky
