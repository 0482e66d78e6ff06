#include "common/sky/core/light_pollution_palette.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::common::inline sky {
namespace {

TEST(LightPollutionPalette, TheIndexIsTheFirstClassLimitTheBrightnessStaysBelow) {
  struct Case {
    double brightness;  // mcd/m²
    std::size_t index;
  };
  const Case cases[] = {
      {0, 0},          {0.00173, 0},  {0.0018, 1},   {0.1, 6},        {0.2, 7},       {7.129, 12},
      {7.13, 13},  // a limit itself belongs to the next class
      {1000, 13},      {-1, 0},       {std::numeric_limits<double>::quiet_NaN(), 13},
  };
  for (const Case& c : cases) EXPECT_EQ(lightPollutionColourIndex(c.brightness), c.index) << c.brightness;
}

TEST(LightPollutionPalette, RunsFromDarkGreyToWhite) {
  EXPECT_EQ(kLightPollutionPalette.front(), 0xFF222222u);
  EXPECT_EQ(kLightPollutionPalette[6], 0xFF009900u);
  EXPECT_EQ(kLightPollutionPalette.back(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace orvane::common::sky
