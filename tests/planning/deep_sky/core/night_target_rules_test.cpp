/*
 * Checks the rules that judge a deep-sky target for one night: how much moonlight hurts it, its
 * score, whether it qualifies at all, how high the local horizon stands and how finely a night is
 * sampled. The Moon rules build on each other: an interference factor from altitude, illumination
 * and separation is weighted by the type's sensitivity, raised to a floor by the penalty, and then
 * subtracted in the score. Most cases sit in pairs on either side of a limit, so moving a
 * threshold or swapping a strict comparison for a loose one fails a specific row.
 */
#include "planning/deep_sky/core/night_target_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvane::planning {
namespace {

// Builds an object with just the fields these rules are tested on. An omitted major axis stays
// empty, which the score tests rely on as the case with no size term.
common::DeepSkyObject objectOf(std::string type, std::optional<double> magnitude,
                               std::optional<double> majorAxis = std::nullopt) {
  common::DeepSkyObject object;
  object.id = "X";
  object.type = std::move(type);
  object.magnitude = magnitude;
  object.majorAxis = majorAxis;
  return object;
}

TEST(NightTargetRules, ToleranceAndSensitivityByType) {
  const struct {
    const char* type;
    double tolerance;
    double sensitivity;
  } rows[] = {
      {"G", 0.46, 1.35},   {"GPair", 0.46, 1.35}, {"GTrpl", 0.46, 1.35}, {"GGroup", 0.46, 1.35},
      {"RfN", 0.46, 1.35}, {"DrkN", 0.46, 1.35},  {"PN", 0.7, 0.82},     {"SNR", 0.7, 0.82},
      {"HII", 0.88, 0.42}, {"EmN", 0.88, 0.42},   {"Cl+N", 0.86, 0.5},   {"Neb", 0.58, 0.9},
      {"OCl", 0.58, 1.0},  {"GCl", 0.58, 1.0},    {"*Ass", 0.58, 1.0},   {"Nova", 0.58, 1.0},
  };
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(moonTolerance(row.type), row.tolerance) << row.type;
    EXPECT_DOUBLE_EQ(typeSensitivity(row.type), row.sensitivity) << row.type;
  }
}

TEST(NightTargetRules, MoonlightFactor) {
  EXPECT_EQ(moonInterference(0, 1, 0), 0);  // at the horizon: no light
  EXPECT_EQ(moonInterference(-3, 1, 0), 0);
  EXPECT_DOUBLE_EQ(moonInterference(65, 1, 0), 1.0);
  // Three factors multiply: illumination 0.5, nearness 1 − 62.5/125 = 0.5, and a height term whose
  // ramp is (30 + 5)/70 = 0.5, giving 0.25 × 0.725 = 0.18125.
  EXPECT_DOUBLE_EQ(moonInterference(30, 0.5, 62.5), 0.5 * 0.5 * (0.45 + 0.55 * 0.5));
  EXPECT_DOUBLE_EQ(moonInterference(90, 2, -10), 1.0);  // each term clamped
  EXPECT_EQ(moonInterference(30, 1, 125), 0);
  // NaN compares unequal to itself, so the result has to be tested with isnan; an equality check
  // could never pass.
  EXPECT_TRUE(std::isnan(moonInterference(std::nan(""), 1, 0)));  // a NaN altitude is not "down"
  // The limits: altitude 0 is down whatever the phase; full at 65 degrees, none from 125 degrees away.
  const struct {
    double altitude, illumination, separation, interference;
  } cases[] = {
      {0, 1, 0, 0},        {0.001, 1, 0, 1 * 1 * (0.45 + 0.55 * 5.001 / 70)},
      {65, 1, 0, 1},       {64, 1, 0, 0.45 + 0.55 * 69.0 / 70},
      {65, 1, 124, 1.0 / 125}, {65, 1, 125, 0}, {65, 1, 180, 0},
      {30, 0.5, 20, 0.5 * 0.84 * (0.45 + 0.55 * 0.5)},
      {-4.9, 1, 0, 0},     {65, -0.2, 0, 0},
  };
  // The height term does not fade to nothing at the horizon: altitude 0 gives 0, but 0.001 already
  // gives about 0.489. The cut at 0 is therefore a separate test, not the foot of the ramp.
  for (const auto& c : cases) {
    EXPECT_NEAR(moonInterference(c.altitude, c.illumination, c.separation), c.interference, 1e-12)
        << c.altitude << " " << c.illumination << " " << c.separation;
  }
  EXPECT_NEAR(moonInterference(30, 0.5, 20), 0.3045, 1e-12);
}

// Each floor of the penalty on both sides of its limits. The factor is kept
// small (Moon low, far) so that the floors show.
TEST(NightTargetRules, MoonPenaltyFloorsByTypeFamily) {
  const double low = 1;  // Moon altitude: factor ≈ 0.54 × illumination × nearness
  const struct {
    const char* type;
    double illumination;
    double separation;
    double floor;  // 0: no floor, the weighted factor stands
  } rows[] = {
      {"G", 0.7, 124, 0.76},   {"G", 0.69, 119, 0.58},  {"G", 0.69, 120, 0},    {"G", 0.5, 119, 0.58},
      {"G", 0.49, 74, 0.5},    {"G", 0.49, 75, 0},      {"G", 0.3, 74, 0.5},    {"G", 0.29, 74, 0},
      {"DrkN", 0.7, 124, 0.76}, {"HII", 0.7, 29, 0.92}, {"HII", 0.7, 30, 0.72}, {"EmN", 0.7, 44, 0.72},
      {"Cl+N", 0.7, 45, 0},    {"Cl+N", 0.69, 10, 0},   {"PN", 0.7, 90, 0.64},  {"PN", 0.7, 89, 0.82},
      {"SNR", 0.69, 74, 0.7},  {"SNR", 0.69, 75, 0},    {"SNR", 0.49, 10, 0},   {"OCl", 1.0, 1, 0},
      {"Neb", 1.0, 1, 0},
  };
  for (const auto& row : rows) {
    // Recomputes the penalty before any floor. It is never negative, so a floor of 0 in the table
    // leaves it unchanged in the max below.
    const double weighted =
        std::clamp(moonInterference(low, row.illumination, row.separation) * typeSensitivity(row.type), 0.0, 1.0);
    EXPECT_DOUBLE_EQ(moonPenalty(row.type, low, row.illumination, row.separation), std::max(weighted, row.floor))
        << row.type << " " << row.illumination << " " << row.separation;
  }
  // A Moon below the horizon raises no floor.
  EXPECT_EQ(moonPenalty("G", -1, 1, 0), 0);
  EXPECT_EQ(moonPenalty("HII", 0, 1, 0), 0);
}

TEST(NightTargetRules, MoonQuality) {
  // Limits loosen with a fainter Moon: up to 0.15 any separation is good, at 0.35 good needs 75
  // degrees, and at 0.5 it needs 105. From 0.36 on, closer than 90 degrees is bad. A full Moon is
  // still a caution at 170 degrees.
  const struct {
    double altitude;
    double illumination;
    double separation;
    MoonQuality quality;
  } rows[] = {
      {0, 1, 0, MoonQuality::good},        {10, 0.15, 0, MoonQuality::good},
      {10, 0.16, 75, MoonQuality::good},   {10, 0.35, 74, MoonQuality::caution},
      {10, 0.5, 105, MoonQuality::good},   {10, 0.5, 104, MoonQuality::caution},
      {10, 0.36, 90, MoonQuality::caution}, {10, 0.36, 89, MoonQuality::bad},
      {10, 1, 170, MoonQuality::caution},  {10, 1, 10, MoonQuality::bad},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(moonQuality(row.altitude, row.illumination, row.separation), row.quality)
        << row.altitude << " " << row.illumination << " " << row.separation;
  }
}

TEST(NightTargetRules, ScoreWeighsHeightBrightnessSeparationSizeAndMoon) {
  const NightTargetSample moonDown{.timeMs = 0, .altitude = 50, .moonAltitude = -10, .moonSeparation = 100,
                                   .moonIllumination = 0.9};
  // Altitude 50 adds 45, magnitude 8 takes 60, and separation 100 adds 5 even though the Moon is
  // down. The size term is logarithmic.
  EXPECT_DOUBLE_EQ(nightTargetScore(objectOf("G", 8, 20), moonDown), 45 - 60 + 5 + 1.7 * std::log(20.0));
  // A missing magnitude costs 90, more than the 60 of magnitude 8, so unknown brightness ranks as
  // faint.
  EXPECT_DOUBLE_EQ(nightTargetScore(objectOf("G", std::nullopt), moonDown), 45 - 90 + 5);
  EXPECT_DOUBLE_EQ(nightTargetScore(objectOf("G", 8, 0.5), moonDown), 45 - 60 + 5);  // size clamped to 1'
  EXPECT_DOUBLE_EQ(nightTargetScore(objectOf("G", 8, 600), moonDown), 45 - 60 + 5 + 1.7 * std::log(180.0));
  const NightTargetSample moonUp{.timeMs = 0, .altitude = 50, .moonAltitude = 20, .moonSeparation = 100,
                                 .moonIllumination = 0.9};
  // The weighted factor here is only about 0.16, so the 0.76 floor for a galaxy under a Moon at
  // least 0.7 lit decides: 42 × 0.76 = 31.92 is taken off.
  EXPECT_DOUBLE_EQ(nightTargetScore(objectOf("G", 8), moonUp), 45 - 60 + 5 - 42 * 0.76);
}

TEST(NightTargetRules, CandidatesHaveANightTypeAndAMagnitudeWithinTheLimit) {
  for (const char* type : {"G", "GPair", "GTrpl", "GGroup", "Cl+N", "OCl", "GCl", "PN", "HII", "EmN", "Neb", "RfN",
                           "DrkN", "SNR"}) {
    // A magnitude equal to the limit still qualifies.
    EXPECT_TRUE(isNightTargetCandidate(objectOf(type, 9), 9)) << type;
  }
  // These two are far brighter than the limit, so only their type can rule them out.
  EXPECT_FALSE(isNightTargetCandidate(objectOf("*Ass", 2), 9));
  EXPECT_FALSE(isNightTargetCandidate(objectOf("Nova", 2), 9));
  EXPECT_FALSE(isNightTargetCandidate(objectOf("G", 9.01), 9));
  // With no magnitude even a limit of 30 does not admit the object.
  EXPECT_FALSE(isNightTargetCandidate(objectOf("G", std::nullopt), 30));
}

TEST(NightTargetRules, HorizonAltitudeInterpolatesAroundTheCircle) {
  std::vector<double> profile(360);
  for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = static_cast<double>(i) / 10;
  EXPECT_DOUBLE_EQ(horizonProfileAltitude(profile, 359.5), 35.9 * 0.5 + 0.0 * 0.5);  // between 359 and 0
  EXPECT_DOUBLE_EQ(horizonProfileAltitude(profile, -10), 35.0);
  EXPECT_DOUBLE_EQ(horizonProfileAltitude(profile, 720 + 90.25), 9.0 * 0.75 + 9.1 * 0.25);
  // Entries are spread evenly over the circle, so two of them stand at 0 and 180 degrees. Azimuth
  // 90 lies midway from 4 to 8, and 270 midway from 8 back to 4.
  EXPECT_DOUBLE_EQ(horizonProfileAltitude({4, 8}, 90), 6.0);
  EXPECT_DOUBLE_EQ(horizonProfileAltitude({4, 8}, 270), 6.0);
  EXPECT_EQ(horizonProfileAltitude({}, 123), 0);
  // A single entry holds in every direction.
  for (double azimuth : {0.0, 90.0, 181.5, 359.99, -45.0}) EXPECT_DOUBLE_EQ(horizonProfileAltitude({12.5}, azimuth), 12.5);
}

TEST(NightTargetRules, SampleStepsEveryTwentyMinutes) {
  const std::int64_t minute = 60000;
  // Steps are whole minutes divided by 20, rounded up, and at least 1 so that an empty night still
  // has a step: 540 minutes give 27, 21 minutes give 2.
  EXPECT_EQ(nightSampleSteps(9 * 60 * minute), 27);  // 28 samples
  EXPECT_EQ(nightSampleSteps(19 * minute), 1);
  EXPECT_EQ(nightSampleSteps(0), 1);
  EXPECT_EQ(nightSampleSteps(20 * minute), 1);
  EXPECT_EQ(nightSampleSteps(21 * minute), 2);
  EXPECT_EQ(nightSampleSteps(20 * minute + 59999), 1);  // whole minutes only
}

}  // namespace
}  // namespace orvane::planning
