/*
 * Checks the functions behind the single-star correction by direct calls, without a widget or an
 * event loop. The text of each mount field is parsed to an optional number, the pair of texts is
 * sorted into one input error, and the parsed numbers together with a captured target decide
 * whether a correction can be calculated. The last test resolves a remembered target id against
 * the current list.
 */
#include "planning/photo_calculators/polar/core/single_star_flow.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(SingleStarFlow, ParsesTrimmedDecimalReadings) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"", std::nullopt},     {"   ", std::nullopt}, {"45", 45},         {" 12.5 ", 12.5}, {"-12.5", -12.5},
      {"4.5.1", std::nullopt}, {"abc", std::nullopt}, {"1e3", std::nullopt}, {".5", 0.5},   {"5.", 5},
      {"-", std::nullopt},    {".", std::nullopt},   {"+3", 3},          {"1 2", std::nullopt},
  };
  // An empty optional stands for text that is no plain decimal, so 0 is never confused with a
  // failed parse.
  for (const Case& c : cases) EXPECT_EQ(parseMountReading(c.text), c.value) << c.text;
}

TEST(SingleStarFlow, MountInputErrors) {
  struct Case {
    const char* azimuth;
    const char* altitude;
    MountInputError error;
  };
  const Case cases[] = {
      {"", "45", MountInputError::none},            {"10", "", MountInputError::none},  // one field only
      {"10", "91", MountInputError::altitudeRange}, {"10", "-90.5", MountInputError::altitudeRange},
      {"361", "45", MountInputError::azimuthRange}, {"-1", "45", MountInputError::azimuthRange},
      {"360", "45", MountInputError::none},         {"0", "-90", MountInputError::none},
      {"10", "90", MountInputError::none},          {"10", "-12.5", MountInputError::none},
      {"10", "4.5.1", MountInputError::notANumber}, {"x", "45", MountInputError::notANumber},
      {"361", "91", MountInputError::altitudeRange},  // the altitude is checked first
  };
  for (const Case& c : cases) {
    // The azimuth comes first here, but canCalculateCorrection below takes the altitude first.
    // Both are plain numbers or texts, so swapped arguments would still compile.
    EXPECT_EQ(mountInputError(c.azimuth, c.altitude), c.error) << c.azimuth << " / " << c.altitude;
  }
}

TEST(SingleStarFlow, CalculateNeedsACapturedTargetAndBothReadingsInRange) {
  EXPECT_TRUE(canCalculateCorrection(true, 45, 10));
  EXPECT_TRUE(canCalculateCorrection(true, -90, 0));
  EXPECT_TRUE(canCalculateCorrection(true, 90, 360));
  EXPECT_FALSE(canCalculateCorrection(false, 45, 10));
  EXPECT_FALSE(canCalculateCorrection(true, std::nullopt, 10));
  EXPECT_FALSE(canCalculateCorrection(true, 45, std::nullopt));
  // Both ranges include their ends: 90 and 360 pass above, while 90.1 and 360.1 fail.
  EXPECT_FALSE(canCalculateCorrection(true, 90.1, 10));
  EXPECT_FALSE(canCalculateCorrection(true, -90.1, 10));
  EXPECT_FALSE(canCalculateCorrection(true, 45, 360.1));
  EXPECT_FALSE(canCalculateCorrection(true, 45, -0.1));
}

TEST(SingleStarFlow, SelectedTargetFallsBackToTheNearestToThePole) {
  // Polaris is both first and nearest, 0.7° against 40°, so list order and distance agree here.
  const std::vector<PolarTarget> targets{{.id = "star_Polaris", .poleDistanceDeg = 0.7},
                                         {.id = "moon", .poleDistanceDeg = 40}};
  EXPECT_EQ(selectedPolarTarget(targets, std::string("moon"))->id, "moon");
  EXPECT_EQ(selectedPolarTarget(targets, std::string("sun"))->id, "star_Polaris");  // set or gone
  EXPECT_EQ(selectedPolarTarget(targets, std::nullopt)->id, "star_Polaris");
  // With an empty list there is nothing to fall back to, so the result is empty even though an id
  // was given.
  EXPECT_FALSE(selectedPolarTarget({}, std::string("moon")));
}

}  // namespace
}  // namespace orvane::planning
