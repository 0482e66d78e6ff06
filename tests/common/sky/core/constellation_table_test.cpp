#include "common/sky/core/constellation_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace orvane::common {
namespace {

// Bright stars of a few constellations (J2000, hours and degrees).
const std::vector<CatalogueStar> kStars = {
    {std::nullopt, 5.9195, 7.4071, 0.45},     // Betelgeuse, Ori
    {std::nullopt, 5.2423, -8.2016, 0.18},    // Rigel, Ori: brighter, represents Orion
    {std::nullopt, 6.7525, -16.7161, -1.46},  // Sirius, CMa
    {std::nullopt, 14.2610, 19.1825, -0.05},  // Arcturus, Boo
    {std::nullopt, 18.6156, 38.7837, 0.03},   // Vega, Lyr
    {std::nullopt, 0.1398, 29.0904, 2.07},    // Alpheratz, And
    {std::nullopt, 2.1195, 23.4624, 2.01},    // Hamal, Ari
    {std::nullopt, 3.4054, 49.8612, 1.79},    // Mirfak, Per
    {std::nullopt, 7.7553, 28.0262, 1.14},    // Pollux, Gem
    {std::nullopt, 10.1395, 11.9672, 1.36},   // Regulus, Leo
    {std::nullopt, 0.6751, 56.5373, 2.24},    // Schedar, Cas
};

TEST(ConstellationTable, TheBrightestStarRepresentsEachConstellation) {
  const ConstellationTable table = buildConstellationTable(kStars);
  ASSERT_EQ(table.size(), 10u);
  const ConstellationEntry& orion = table.at("Ori");
  EXPECT_EQ(orion.name, "Orion");
  EXPECT_DOUBLE_EQ(orion.magnitude, 0.18);
  EXPECT_DOUBLE_EQ(orion.raHours, 5.2423);
  EXPECT_DOUBLE_EQ(orion.declination, -8.2016);
  EXPECT_EQ(table.at("CMa").name, "Canis Major");
}

TEST(ConstellationTable, EqualMagnitudesKeepTheFirstStarAndBadStarsAreSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ConstellationTable table = buildConstellationTable({
      {std::nullopt, 5.9195, 7.4071, 0.5},   // Betelgeuse
      {std::nullopt, nan, 10, 0.1},          // no constellation: skipped
      {std::nullopt, 5.2423, -8.2016, 0.5},  // Rigel, equally bright: stays out
      {std::nullopt, 5.0, 95, -1},           // declination out of range: skipped
  });
  ASSERT_EQ(table.size(), 1u);
  EXPECT_DOUBLE_EQ(table.at("Ori").raHours, 5.9195);
  EXPECT_TRUE(buildConstellationTable({}).empty());
}

}  // namespace
}  // namespace orvane::common
