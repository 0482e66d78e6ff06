#include "weather/camera_cloud/core/cloud_shading.h"

#include "weather/camera_cloud/core/sunlight_path.h"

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

// A camera at (0, 0), 100 m up, looking at the own level; every forecast cell
// holds the same low, mid and high cover (NaN unknown).
LitCloudJob sightJob(CloudBand level, double low, double mid, double high) {
  LitCloudJob job;
  job.camera = {0, 0};
  job.observerHeight = 100;
  job.level = level;
  job.forecast.grid.longitudeStep = 0.25;
  for (int r = -8; r <= 8; ++r) {
    for (int c = -8; c <= 8; ++c) job.forecast.grid.cells[cloudGridKey(r, c)].values = {low, mid, high};
  }
  return job;
}

TEST(CloudVisibilityFromCamera, MultipliesTheCrossedLevelsAndLeavesUnknownGapsUndecided) {
  struct Case {
    CloudBand level;
    double low, mid, high;
    double expected;  // NaN: undecided
  };
  const Case cases[] = {
      {CloudBand::mid, 0, 100, 100, 1},        // the own and the uncrossed high level do not count
      {CloudBand::mid, 50, 0, 0, 0.5},
      {CloudBand::mid, kNaN, 0, 0, kNaN},      // only missing cover on the line
      {CloudBand::high, 40, 50, 100, 0.3},     // both lower levels crossed
      {CloudBand::high, 99, kNaN, 0, 0.01},    // the known level already hides it
      {CloudBand::high, 97.9, kNaN, 0, kNaN},  // 0.021 is still above 0.02
      {CloudBand::high, 98.1, kNaN, 0, 0.019},
  };
  for (const Case& c : cases) {
    const LitCloudJob job = sightJob(c.level, c.low, c.mid, c.high);
    const double height = cloudLevelHeightMeters(job.forecast, c.level);
    const double seen = cloudVisibilityFromCamera(job, {0, 0.2}, height);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(seen)) << c.low << " " << c.mid << " " << c.high;
    } else {
      EXPECT_NEAR(seen, c.expected, 1e-9) << c.low << " " << c.mid << " " << c.high;
    }
  }
}

TEST(CloudVisibilityFromCamera, ARidgeMoreThan30MetresAboveTheSightLineHidesThePoint) {
  // The sight line from 100 m over (0, 0) to 4200 m over (0, 0.2): its
  // half-way point lies over (0, 0.1), on the chord between the two.
  const double lambda = 0.2 * std::numbers::pi / 180;
  const double ax = kRadius + 100;
  const double bx = (kRadius + 4'200) * std::cos(lambda);
  const double by = (kRadius + 4'200) * std::sin(lambda);
  const double halfWay = std::hypot((ax + bx) / 2, by / 2) - kRadius;

  struct Case {
    double above;  // ridge height over the sight line (metres)
    double expected;
  };
  const Case cases[] = {{100, 0}, {31, 0}, {29, 1}, {-200, 1}};
  for (const Case& c : cases) {
    LitCloudJob job = sightJob(CloudBand::mid, 0, 0, 0);
    // Flat ground at 0 m but for a ridge over longitudes 0.1 to 0.12 (the
    // half-way point lies a little east of 0.1, the cloud end being higher).
    CloudTerrainGrid terrain{.south = -0.02, .west = 0, .rows = 3, .columns = 11};
    terrain.heights.assign(33, 0);
    for (int row = 0; row < 3; ++row) {
      terrain.heights[row * 11 + 5] = terrain.heights[row * 11 + 6] = static_cast<float>(halfWay + c.above);
    }
    job.terrain = terrain;
    EXPECT_DOUBLE_EQ(cloudVisibilityFromCamera(job, {0, 0.2}, 4'200), c.expected) << c.above;
  }
}

// The earth-fixed unit vector of the Sun seen at `altitude` towards the east
// from a point on the equator at longitude 0.
std::array<double, 3> sunEastAt(double altitude) {
  const double e = altitude * std::numbers::pi / 180;
  return {std::sin(e), std::cos(e), 0};
}

// The Sun altitude (degrees) at which the sunlight ray towards a point at a
// height just grazes the ground: tan(a + 0.6) = -sqrt(2h / R).
double litLimit(double height) {
  return -0.6 - std::atan(std::sqrt(2 * height / kRadius)) * 180 / std::numbers::pi;
}

TEST(SunlitTransmission, ClearLevelsAndLowGroundLetAllTheLightThrough) {
  LitCloudJob job = sightJob(CloudBand::mid, 0, 0, 0);
  job.sunDirection = sunEastAt(2);
  const SunlitShare share = sunlitTransmission(job, {0, 0.09}, 4'200, 2);
  EXPECT_DOUBLE_EQ(share.lit, 1);
  EXPECT_DOUBLE_EQ(share.uncertainty, 0);
}

TEST(SunlitTransmission, UnknownCoverRaisesTheUncertaintyAndKeepsTheKnownLevelsLight) {
  LitCloudJob known = sightJob(CloudBand::low, 0, 0, 50);
  known.sunDirection = sunEastAt(2);
  LitCloudJob gapped = sightJob(CloudBand::low, 0, kNaN, 50);
  gapped.sunDirection = known.sunDirection;
  const SunlitShare clear = sunlitTransmission(known, {0, 0}, 1'460, 2);
  const SunlitShare unsure = sunlitTransmission(gapped, {0, 0}, 1'460, 2);
  EXPECT_GT(clear.lit, 0.02);
  EXPECT_LT(clear.lit, 0.5 + 1e-12);  // the high level halves the light at least once
  EXPECT_DOUBLE_EQ(clear.uncertainty, 0);
  EXPECT_DOUBLE_EQ(unsure.lit, clear.lit);
  EXPECT_GT(unsure.uncertainty, 0);
  EXPECT_LT(unsure.uncertainty, 1);
}

TEST(SunlitTransmission, ThePointIsDarkJustBelowTheLitLimitAndLitJustAbove) {
  LitCloudJob job = sightJob(CloudBand::mid, 0, 0, 0);
  const double limit = litLimit(4'200);
  for (double offset : {-0.01, 0.01}) {
    job.sunDirection = sunEastAt(limit + offset);
    const SunlitShare share = sunlitTransmission(job, {0, 0}, 4'200, limit + offset);
    EXPECT_DOUBLE_EQ(share.lit, offset < 0 ? 0 : 1) << offset;
    if (offset < 0) EXPECT_DOUBLE_EQ(share.uncertainty, 0);
  }
}

TEST(SunlitTransmission, GroundAboveTheRayShadesThePoint) {
  // Flat ground over the first 0.2 degrees east of a low cloud at 1460 m.
  for (double ground : {1'400.0, 1'500.0}) {
    LitCloudJob job = sightJob(CloudBand::low, 0, 0, 0);
    job.sunDirection = sunEastAt(2);
    CloudTerrainGrid terrain{.south = -0.02, .west = -0.02, .rows = 3, .columns = 12, .ceiling = ground + 200};
    terrain.heights.assign(36, static_cast<float>(ground));
    job.terrain = terrain;
    const SunlitShare share = sunlitTransmission(job, {0, 0}, 1'460, 2);
    EXPECT_DOUBLE_EQ(share.lit, ground < 1'460 ? 1 : 0) << ground;
  }
}

TEST(SunlitTransmission, APathCutAtTheCapCountsItsLastSegmentAsUnknown) {
  // Just above the lit limit of 9160 m the path runs past 700 km.
  LitCloudJob job = sightJob(CloudBand::high, 0, 0, 0);
  // Known clear cells all along the path, which runs east along the equator.
  for (int r = -1; r <= 1; ++r) {
    for (int c = 8; c <= 34; ++c) job.forecast.grid.cells[cloudGridKey(r, c)].values = {0.0, 0.0, 0.0};
  }
  const double altitude = litLimit(9'160) + 0.01;
  job.sunDirection = sunEastAt(altitude);
  ASSERT_EQ(sunlightPath(9'160, altitude).end, SunlightPathEnd::cap);
  const SunlitShare share = sunlitTransmission(job, {0, 0}, 9'160, altitude);
  EXPECT_DOUBLE_EQ(share.lit, 1);
  EXPECT_GT(share.uncertainty, 0);
  EXPECT_LT(share.uncertainty, 1);
}

TEST(CloudLighting, OneSunsetInStepsOverALowCloud) {
  // The Sun sinks from 10 degrees in steps of 0.25: the low cloud takes no
  // colour above 6 degrees, more as the Sun sinks, full from 0.5 degrees, its
  // light reddening all the while, and none once the Sun is below its limit.
  const UnitColour aerosol = aerosolCoefficients();
  const double limit = litLimit(1'460);
  double previousIntensity = 0;
  double previousRedness = 0;
  for (int step = 0; step <= 60; ++step) {
    const double sun = 10 - 0.25 * step;
    const double intensity = cloudLitIntensity(sun, 1'460);
    const auto light = sunlightColour(aerosol, sun, 1'460);
    if (sun >= 6) EXPECT_DOUBLE_EQ(intensity, 0) << sun;
    if (sun <= 0.5) EXPECT_DOUBLE_EQ(intensity, 1) << sun;
    EXPECT_GE(intensity, previousIntensity) << sun;
    previousIntensity = intensity;
    if (sun < limit) {
      EXPECT_FALSE(light) << sun;
      continue;
    }
    ASSERT_TRUE(light) << sun;
    const double redness = (*light)[0] / (*light)[2];
    EXPECT_GT(redness, previousRedness) << sun;
    previousRedness = redness;
  }
}

TEST(CloudLighting, AnUnknownSunAltitudeOrHeightPassesOnAsNaN) {
  EXPECT_TRUE(std::isnan(cloudLitIntensity(kNaN, 1'000)));
  const auto light = sunlightColour(aerosolCoefficients(), kNaN, 2'000);
  ASSERT_TRUE(light) << "an unknown ray is not a shadow";
  for (double channel : *light) EXPECT_TRUE(std::isnan(channel));
  for (double channel : normaliseSunlight({kNaN, 0.5, 0.5}, {1, 1, 1})) EXPECT_TRUE(std::isnan(channel));
  EXPECT_TRUE(std::isnan(cloudVisibilityFromCamera(sightJob(CloudBand::mid, 0, 0, 0), {0, 0.2}, kNaN)));
}

}  // namespace
}  // namespace orvane::weather
