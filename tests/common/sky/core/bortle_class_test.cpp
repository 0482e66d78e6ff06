#include "common/sky/core/bortle_class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common::inline sky {
namespace {

TEST(BortleClass, FollowsTheSkyQualityLimits) {
  struct Case {
    double sqm;
    int bortle;
  };
  const Case cases[] = {
      {22.0, 1},  {21.99, 1}, {21.98, 2}, {21.89, 2}, {21.88, 3}, {21.69, 3}, {21.68, 4}, {20.48, 5},
      {19.5, 5},  {19.49, 6}, {18.91, 6}, {18.9, 7},  {18.38, 7}, {18.37, 8}, {17.8, 8},  {17.79, 9},
      {12.0, 9},  {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(bortleClassFromSqm(c.sqm), c.bortle) << c.sqm;
}

TEST(BortleClass, SkyQualityOfAnArtificialBrightness) {
  // Without any artificial light the natural sky gives about 22 mag/arcsec².
  EXPECT_NEAR(sqmFromBrightness(0), 22.0, 0.01);
  EXPECT_NEAR(sqmFromBrightness(1.0), 19.91, 0.01);
  EXPECT_TRUE(std::isnan(sqmFromBrightness(-1)));
}

TEST(BortleClass, TheBadgeIsEmptyWhileTheBrightnessIsLookedUpAndDarkestBeforeAnyLookup) {
  EXPECT_FALSE(bortleBadgeFor(-1.0).has_value());
  const auto unknown = bortleBadgeFor(std::nullopt);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->bortleClass, 1);
  EXPECT_EQ(unknown->fill, 0xFF222222u);
  EXPECT_FALSE(unknown->darkText) << "white on the darkest fill";
}

TEST(BortleClass, TheBadgeOfABrightCityHasDarkTextOnItsPaleFill) {
  const auto city = bortleBadgeFor(10.0);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->bortleClass, 9);
  EXPECT_EQ(city->fill, 0xFFFFFFFFu);
  EXPECT_TRUE(city->darkText);
  // Yellow reads with black text, blue with white.
  EXPECT_GT(relativeLuminance(0xFFFFFF00u), 0.45);
  EXPECT_LT(relativeLuminance(0xFF0000FFu), 0.45);
}

}  // namespace
}  // namespace orvane::common::sky
