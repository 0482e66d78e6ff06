#include "planning/exposure/core/star_trail_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// Hand-worked from the published forms of each rule (NPF rule, F. Michaud,
// Société Astronomique de France, 2014; the "N rule" over the 35 mm
// equivalent focal length; the circle-of-confusion rule as the sky's
// 1/240 degree per second over one circle of the horizontal field).
// A 24 MP full-frame body: 6000 px across 36 mm, a pitch of 6.0 µm.
constexpr double kFullFramePitch = 6.0;
// The full-frame standard circle: the 43.2666 mm diagonal / 1500.
const double kFullFrameCoc = std::hypot(36.0, 24.0) / 1500.0;

TEST(StarTrailRulesTest, EachRuleAgainstWorkedExamples) {
  const struct {
    const char* name;
    StarTrailInputs in;
    double npf, strict, coc, r300, r500, r600;
  } cases[] = {
      // (35·2.8 + 30·6)/20 = 13.9; (16.856·2.8 + 0.0997·20 + 13.713·6)/20 = 131.4688/20;
      // field 2·atan(36/40) = 83.9744°, × 0.0288444/36 × 240 = 16.1480 s; 300/20, 500/20, 600/20.
      {"24 MP full frame, 20 mm f/2.8, equator",
       {36, 20, 2.8, 0, kFullFramePitch, kFullFrameCoc},
       13.9,
       6.57344,
       16.1480,
       15,
       25,
       30},
      // cos 60° = 0.5 doubles the declination-scaled rules only.
      {"same at declination 60",
       {36, 20, 2.8, 60, kFullFramePitch, kFullFrameCoc},
       13.9,
       13.14688,
       32.2959,
       15,
       25,
       30},
      // (35·4 + 30·3.9)/16 = 257/16; (67.424 + 1.5952 + 53.4807)/(cos 30° · 16) = 122.4999/13.8564; 23.5/36 of each
      // N/16.
      {"APS-C 23.5 mm, 16 mm f/4, declination -30",
       {23.5, 16, 4, -30, 3.9, 0.0188},
       16.0625,
       8.84067,
       0,
       12.23958,
       20.39931,
       24.47917},
      // 600 × 1/14 = 42.857 s.
      {"full frame 14 mm f/1.8",
       {36, 14, 1.8, 0, kFullFramePitch, kFullFrameCoc},
       (35 * 1.8 + 180) / 14.0,
       (16.856 * 1.8 + 0.0997 * 14 + 13.713 * 6) / 14.0,
       20.04687,
       21.42857,
       35.71429,
       42.85714},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StarTrailLimits out = starTrailLimits(c.in);
    ASSERT_TRUE(out.npf.has_value());
    ASSERT_TRUE(out.npfStrict.has_value());
    EXPECT_NEAR(*out.npf, c.npf, 1e-4);
    EXPECT_NEAR(*out.npfStrict, c.strict, 1e-4);
    if (c.coc > 0) EXPECT_NEAR(out.circleOfConfusion, c.coc, 1e-3);
    EXPECT_NEAR(out.rule300, c.r300, 1e-4);
    EXPECT_NEAR(out.rule500, c.r500, 1e-4);
    EXPECT_NEAR(out.rule600, c.r600, 1e-4);
  }
}

TEST(StarTrailRulesTest, WithoutAPitchTheNpfRulesAreMissingAndTheOthersStay) {
  const StarTrailLimits out = starTrailLimits({36, 20, 2.8, 0, std::nullopt, kFullFrameCoc});
  EXPECT_FALSE(out.npf.has_value());
  EXPECT_FALSE(out.npfStrict.has_value());
  EXPECT_NEAR(out.rule500, 25, 1e-9);
  EXPECT_NEAR(out.circleOfConfusion, 16.1480, 1e-3);
}

// cos D reaches 0.05 at D = 87.134°: below it the factor is cos D, above it 0.05.
TEST(StarTrailRulesTest, TheDeclinationFactorIsFloored) {
  const struct {
    double declination, factor;
  } cases[] = {
      {0, 1}, {60, 0.5}, {-60, 0.5}, {87, 0.0523360}, {88, 0.05}, {90, 0.05}, {-90, 0.05}, {180, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(declinationFactor(c.declination), c.factor, 1e-6) << c.declination;
}

TEST(StarTrailRulesTest, AtThePolesTheScaledRulesGrowTwentyfold) {
  const StarTrailInputs equator{36, 20, 2.8, 0, kFullFramePitch, kFullFrameCoc};
  for (const double pole : {90.0, -90.0}) {
    StarTrailInputs polar = equator;
    polar.declinationDeg = pole;
    const StarTrailLimits a = starTrailLimits(equator);
    const StarTrailLimits b = starTrailLimits(polar);
    EXPECT_NEAR(*b.npfStrict / *a.npfStrict, 20, 1e-9) << pole;
    EXPECT_NEAR(b.circleOfConfusion / a.circleOfConfusion, 20, 1e-9) << pole;
    EXPECT_DOUBLE_EQ(*b.npf, *a.npf) << "the simple NPF rule ignores declination";
    EXPECT_DOUBLE_EQ(b.rule500, a.rule500);
  }
}

}  // namespace
}  // namespace orvane::planning
