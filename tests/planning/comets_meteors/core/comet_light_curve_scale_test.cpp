#include "planning/comets_meteors/core/comet_light_curve_scale.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(ForwardScatteringCorrection, BrightensOnlyTowardsTheSun) {
  // Hand-worked from the phase function: at 180° Φ = 180.5078 against
  // Φ0 = 0.526316, −2.5 log10 of their ratio is −6.338; at 90° the ratio is
  // below 1, which would dim, so it is 0.
  EXPECT_NEAR(forwardScatteringCorrection(180), -6.338, 0.001);
  EXPECT_EQ(forwardScatteringCorrection(90), 0);
  EXPECT_EQ(forwardScatteringCorrection(0), 0);
  EXPECT_LT(forwardScatteringCorrection(150), -0.05);
}

TEST(LightCurveScale, GridStepsAtTheirBounds) {
  struct Case {
    double range;
    double step;
  };
  for (const Case& c : {Case{14.1, 5}, Case{14, 2}, Case{7.01, 2}, Case{7, 1}, Case{1.2, 1}, Case{11.2, 2}}) {
    EXPECT_EQ(lightCurveGridStep(c.range), c.step) << c.range;
  }
}

TEST(LightCurveScale, SkyBandStepsEveryQuarterHourWithinTheirBounds) {
  struct Case {
    double seconds;
    int steps;
  };
  for (const Case& c : {Case{864000, 960}, Case{172800, 240}, Case{1814400, 2000},
                        Case{1'000'000, 1111}, Case{0, 240}}) {
    EXPECT_EQ(lightCurveSkyBandSteps(c.seconds), c.steps) << c.seconds;
  }
}

}  // namespace
}  // namespace orvane::planning
