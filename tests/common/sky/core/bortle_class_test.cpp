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

TEST(BortleClass, TheClassOfABrightness) {
  struct Case {
    double brightness;  // mcd/m²
    int bortle;
  };
  const Case cases[] = {
      {0, 1},      // the natural sky alone, 21.999999999 in doubles, still class 1
      {0.001, 1},  // 21.994
      {0.00174, 2}, {0.01, 2}, {1, 5}, {10, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(bortleClassOf(c.brightness), c.bortle) << c.brightness;
}

TEST(BortleClass, BothSidesOfEachClassLimitOfABrightness) {
  // The brightness that gives exactly each limit m: b = 1.08e8 × 10^(−0.4 m) − natural sky.
  const double limits[] = {17.8, 18.38, 18.91, 19.5, 20.49, 21.69, 21.89, 21.99};
  for (int i = 0; i < 8; ++i) {
    const double atLimit = 1.08e8 * std::pow(10.0, -0.4 * limits[i]) - 0.171168465;
    EXPECT_EQ(bortleClassOf(atLimit * 1.0001), 9 - i) << limits[i];  // brighter: below the limit
    EXPECT_EQ(bortleClassOf(atLimit * 0.9999), 8 - i) << limits[i];
  }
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
