#include "weather/camera_cloud/core/cloud_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRadius = 6'371'000;

TEST(CloudLitIntensity, FadesInTowardsTheHorizonByHeight) {
  struct Case {
    double sun;
    double height;
    double expected;
  };
  const Case cases[] = {
      {3, 1'000, 0.5679939894815927},  // g = 3 / 5.5
      {0.5, 1'000, 1},
      {6, 1'000, 0},
      {6.1, 1'000, 0},
      {30, 1'000, 0},
      {3, 4'000, 0.5189504373177842},  // g = 1 / 3.5, floor 0.4
      {3, kNaN, 0.5189504373177842},   // an unknown height counts as high
      {30, 2'999, 0},
      {30, 3'000, 0.4},
      {0.5, 3'000, 1},
      {30, 5'999, 0.4},
      {30, 6'000, 1},
      {3, 7'000, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(cloudLitIntensity(c.sun, c.height), c.expected, 1e-12) << c.sun << " deg, " << c.height << " m";
  }
  EXPECT_GT(cloudLitIntensity(5.9, 1'000), 0);
}

TEST(CloudShadingCoefficients, AerosolDepthScalesTheChannelsAndIsHeldToItsRange) {
  struct Case {
    std::optional<double> depth;
    double used;
  };
  const Case cases[] = {{std::nullopt, 0.06}, {kNaN, 0.06}, {0.2, 0.2}, {3.0, 2.0}, {-1.0, 0.0}};
  for (const Case& c : cases) {
    const UnitColour coefficients = aerosolCoefficients(c.depth);
    EXPECT_NEAR(coefficients[0], c.used * 0.855, 1e-12) << c.used;
    EXPECT_NEAR(coefficients[1], c.used * 1.0, 1e-12) << c.used;
    EXPECT_NEAR(coefficients[2], c.used * 1.26, 1e-12) << c.used;
  }
}

TEST(ErfApprox, FollowsTheErrorFunctionAndKeepsItsSign) {
  for (double x : {0.0, 0.1, 0.5, 1.0, 1.5, 2.5, 4.0, -0.3, -1.2, -3.0}) {
    EXPECT_NEAR(erfApprox(x), std::erf(x), 1.5e-7) << x;
  }
  EXPECT_TRUE(std::isnan(erfApprox(kNaN)));
}

TEST(ChapmanAirMass, MatchesTheFlatFormulaAtTheTangentPointAndGrowsAlongTheRay) {
  for (double scale : {8'400.0, 1'500.0}) {
    // At its own tangent point the grazing column is sqrt(pi R / 2H) e^(-h/H).
    const double atTangent = std::sqrt(std::numbers::pi * kRadius / (2 * scale)) * std::exp(-2'000 / scale);
    EXPECT_NEAR(chapmanAirMass(2'000, 2'000, scale), atTangent, 1e-6 * atTangent);
    // Far above the tangent point the ray has crossed nearly twice that column.
    EXPECT_NEAR(chapmanAirMass(2'000, 2'000 + 40 * scale, scale), 2 * atTangent, 1e-6 * atTangent);
    EXPECT_LT(chapmanAirMass(2'000, 3'000, scale), 2 * atTangent);
  }
  // A point below the stated lowest point counts as at it.
  EXPECT_DOUBLE_EQ(chapmanAirMass(2'000, 1'000, 8'400), chapmanAirMass(2'000, 2'000, 8'400));
}

TEST(NormaliseSunlight, GivesTheBrightestChannelItsShareAndSoftensTheRest) {
  const UnitColour full = normaliseSunlight({1, 1, 1}, {1, 1, 1});
  for (double channel : full) EXPECT_DOUBLE_EQ(channel, 1);

  const UnitColour soft = normaliseSunlight({0.5, 0.25, 0.1}, {0.9, 0.8, 1});
  // c = (0.45, 0.2, 0.1); rmax 0.5, amax 1.
  const double top = std::pow(0.5, 0.15);
  EXPECT_NEAR(soft[0], top, 1e-12);
  EXPECT_NEAR(soft[1], top * std::pow(0.2 / 0.45, 0.8), 1e-12);
  EXPECT_NEAR(soft[2], top * std::pow(0.1 / 0.45, 0.8), 1e-12);

  const UnitColour spent = normaliseSunlight({1e-4, 1e-4, 1e-4}, {1e-3, 1e-3, 1e-3});
  for (double channel : spent) EXPECT_DOUBLE_EQ(channel, 0);
}

TEST(SunlightColour, ReddensTowardsTheHorizonAndEndsWhereTheRayMeetsTheGround) {
  const UnitColour aerosol = aerosolCoefficients();
  const auto high = sunlightColour(aerosol, 60, 2'000);
  const auto low = sunlightColour(aerosol, 1, 2'000);
  ASSERT_TRUE(high && low);
  EXPECT_GT((*high)[2], 0.7);
  EXPECT_LT((*low)[2] / (*low)[0], (*high)[2] / (*high)[0]);

  // 9 km up with the Sun 2 degrees down: the lowest point of the ray is about
  // 7.1 km up, so the grazing mass applies and the light is red.
  const auto grazing = sunlightColour(aerosol, -2, 9'000);
  ASSERT_TRUE(grazing);
  EXPECT_GT((*grazing)[0], (*grazing)[1]);
  EXPECT_GT((*grazing)[1], (*grazing)[2]);

  // The ray grazes the ground at a' = -acos(R / (R + 9 km)), 3.0437 degrees.
  const double limit = -0.6 - std::acos(kRadius / (kRadius + 9'000)) * 180 / std::numbers::pi;
  EXPECT_TRUE(sunlightColour(aerosol, limit + 0.01, 9'000));
  EXPECT_FALSE(sunlightColour(aerosol, limit - 0.01, 9'000));
  // A point below sea level is lit as one at sea level.
  EXPECT_FALSE(sunlightColour(aerosol, -0.7, -500));
  EXPECT_EQ(sunlightColour(aerosol, 5, -500), sunlightColour(aerosol, 5, 0));
}

TEST(SunlightColour, TheFlatAndTheGrazingAirMassMeetAtTheHorizon) {
  const UnitColour aerosol = aerosolCoefficients();
  const auto above = sunlightColour(aerosol, -0.6 + 1e-7, 3'000);
  const auto below = sunlightColour(aerosol, -0.6 - 1e-7, 3'000);
  ASSERT_TRUE(above && below);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR((*above)[i], (*below)[i], 1e-5) << i;
}

}  // namespace
}  // namespace orvane::weather
