/*
 * Pins the colour for a given altitude of the Sun: the opaque sky colour, the translucent shade
 * derived from it, and the packing of both into ARGB integers. Half-way values are expected
 * through blendSkyColours itself, so those cases check where an altitude lies between two limits
 * and not the blending.
 */
#include "map/overlays/day_night/core/sky_colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

constexpr double kTolerance = 1e-9;

SkyColour rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1.0}; }

void expectNear(const SkyColour& actual, const SkyColour& expected, const char* what) {
  EXPECT_NEAR(actual.red, expected.red, kTolerance) << what;
  EXPECT_NEAR(actual.green, expected.green, kTolerance) << what;
  EXPECT_NEAR(actual.blue, expected.blue, kTolerance) << what;
  EXPECT_NEAR(actual.opacity, expected.opacity, kTolerance) << what;
}

TEST(SkyColourTest, SkyColoursAtTheLimitsOfEachPhase) {
  const SkyColour day = rgb(94, 166, 230);
  const SkyColour lowSun = rgb(255, 180, 79);
  const SkyColour civil = rgb(36, 83, 134);
  const SkyColour nautical = rgb(24, 36, 75);
  const SkyColour astronomical = rgb(7, 17, 39);
  struct Case {
    double altitude;
    SkyColour colour;
    const char* what;
  };
  // The phase above sunrise spans 6.83 degrees, from -0.83 to 6, so its middle is at 2.585. Beyond
  // 6 and -18 the colour stays constant.
  const Case cases[] = {
      {90, day, "high sun"},
      {6, day, "6 degrees"},
      {-0.83 + 6.83 / 2, blendSkyColours(lowSun, day, 0.5), "half-way from sunrise to 6"},
      {-0.83, lowSun, "the visible sunrise"},
      {-6, civil, "end of civil twilight"},
      {-9, blendSkyColours(nautical, civil, 0.5), "mid nautical twilight"},
      {-12, nautical, "end of nautical twilight"},
      {-15, blendSkyColours(astronomical, nautical, 0.5), "mid astronomical twilight"},
      {-18, astronomical, "night"},
      {-90, astronomical, "the nadir"},
  };
  for (const Case& c : cases) expectNear(skyColourForAltitude(c.altitude), c.colour, c.what);
}

TEST(SkyColourTest, SkyColourIsContinuousAcrossTheLimits) {
  // The two samples are 2e-7 degrees apart, so a larger difference means that neighbouring phases
  // disagree about their common limit.
  for (const double limit : {6.0, -0.83, -6.0, -12.0, -18.0}) {
    const SkyColour below = skyColourForAltitude(limit - 1e-7);
    const SkyColour above = skyColourForAltitude(limit + 1e-7);
    EXPECT_NEAR(below.red, above.red, 1e-6) << limit;
    EXPECT_NEAR(below.green, above.green, 1e-6) << limit;
    EXPECT_NEAR(below.blue, above.blue, 1e-6) << limit;
  }
}

TEST(SkyColourTest, ShadeOpacityAndDarkening) {
  struct Case {
    double altitude;
    double opacity;
  };
  // The values follow 0.48 x u x u x (3 - 2u) with u = (6 - altitude) / 24, held between 0 and 1.
  // At altitude 0, u is 0.25 and the result 0.48 x 0.15625 = 0.075.
  const Case cases[] = {{30, 0}, {6, 0}, {0, 0.075}, {-6, 0.24}, {-12, 0.405}, {-18, 0.48}, {-60, 0.48}};
  for (const Case& c : cases) EXPECT_NEAR(shadeColourForAltitude(c.altitude).opacity, c.opacity, 1e-12) << c.altitude;

  // Fully darkened to black from -18 degrees down; untouched at and above the horizon.
  expectNear(shadeColourForAltitude(-18), {0, 0, 0, 0.48}, "-18");
  expectNear(shadeColourForAltitude(-40), {0, 0, 0, 0.48}, "-40");
  SkyColour sunrise = skyColourForAltitude(0);
  // The sky colour is opaque, so it needs the opacity of the shade before all four channels can be
  // compared.
  sunrise.opacity = 0.075;
  expectNear(shadeColourForAltitude(0), sunrise, "0");
  // Half-way down the darkening (u = 0.5) the blend weight is 0.5.
  SkyColour halfDark = blendSkyColours(skyColourForAltitude(-9), {0, 0, 0, 1}, 0.5);
  halfDark.opacity = shadeColourForAltitude(-9).opacity;
  expectNear(shadeColourForAltitude(-9), halfDark, "-9");
}

TEST(SkyColourTest, PackedColours) {
  // Opacity takes the top byte, then red, green and blue: 94, 166 and 230 are 5E, A6 and E6.
  EXPECT_EQ(skyColourForAltitude(10).argb(), 0xFF5EA6E6u);
  EXPECT_EQ(skyColourForAltitude(-30).argb(), 0xFF071127u);
  EXPECT_EQ(shadeColourForAltitude(-18).argb(), 0x7A000000u);  // 0.48 x 255 = 122.4
  EXPECT_EQ(shadeColourForAltitude(10).argb() >> 24, 0u);
  // The blue channel also shows the rounding: 0.5 x 255 = 127.5 becomes 128, or 80 in hexadecimal.
  EXPECT_EQ((SkyColour{2.0, -1.0, 0.5, 1.0}).argb(), 0xFFFF0080u) << "channels are clamped";
  EXPECT_EQ(shadeColourForAltitude(std::nan("")).argb() >> 24, 0u) << "an undefined altitude tints nothing";
}

}  // namespace
}  // namespace orvane::map
