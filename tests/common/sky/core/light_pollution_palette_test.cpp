/*
 * Checks the colour tables of the light pollution layer and the lookup that picks a palette index
 * from a brightness. Thirteen rising limits separate fourteen colours, so an index runs from 0 to
 * 13. The limits are in µcd/m² while the lookup takes mcd/m², a factor of 1000.
 */
#include "common/sky/core/light_pollution_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace orvane::common::inline sky {
namespace {

TEST(LightPollutionPalette, TheIndexIsTheFirstClassLimitTheBrightnessStaysBelow) {
  struct Case {
    double brightness;  // mcd/m²
    std::size_t index;
  };
  // For example 0.1 mcd/m² is 100 µcd/m², not below 55.7 but below 111, so the index is 6. A
  // negative value is below the first limit. NaN is below none, since its comparisons are false,
  // and ends in the last class.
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

TEST(LightPollutionPalette, TheLayerTablesAreTheDocumentedOnes) {
  const std::array<double, 13> thresholds = {1.74, 3.48, 6.96, 13.9, 27.8, 55.7, 111,
                                             223,  445,  890,  1780, 3560, 7130};
  EXPECT_EQ(kLightPollutionThresholds, thresholds);
  const std::array<std::uint32_t, 14> palette = {0xFF222222, 0xFF494949, 0xFF847F7C, 0xFF000099, 0xFF0000FF,
                                                 0xFF0092CE, 0xFF009900, 0xFFBFBF00, 0xFFFFFF00, 0xFFCC0000,
                                                 0xFFFF0000, 0xFFE370FF, 0xFFE3C3FF, 0xFFFFFFFF};
  EXPECT_EQ(kLightPollutionPalette, palette);
  const std::array<std::uint32_t, 8> ramp = {0xFF000000, 0xFF0B2C6F, 0xFF20998F, 0xFF00DB00,
                                             0xFFFFFF00, 0xFFEDA113, 0xFFC2523C, 0xFFAF0013};
  EXPECT_EQ(kNightLightsLegendRamp, ramp);
}

TEST(LightPollutionPalette, EachThresholdStartsTheNextColour) {
  // Just below a limit (in µcd/m²) stays in the class, the limit itself moves up.
  for (std::size_t i = 0; i < kLightPollutionThresholds.size(); ++i) {
    // The tiny relative margin on both sides keeps rounding in the division from deciding the
    // class.
    const double limit = kLightPollutionThresholds[i] / 1000;
    EXPECT_EQ(lightPollutionColourIndex(limit * (1 - 1e-9)), i) << kLightPollutionThresholds[i];
    EXPECT_EQ(lightPollutionColourIndex(limit * (1 + 1e-9)), i + 1) << kLightPollutionThresholds[i];
  }
}

}  // namespace
}  // namespace orvane::common::sky
