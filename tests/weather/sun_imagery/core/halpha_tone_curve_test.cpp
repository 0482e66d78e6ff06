/*
 * Checks the 256-entry lookup tables that tint grey H-alpha images, and the function that applies
 * them to pixels in place. buildToneCurve makes a table from a knee and its level; the named
 * curves are compared with tables built that way.
 */
#include "weather/sun_imagery/core/halpha_tone_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::weather {
namespace {

// The lines run from (0, 0) to the knee and on to (255, 255), rounded: 42 gives 42 * 139 / 84 =
// 69.5, so 70. A knee at 0 or 255 leaves one line without length, and the knee's level must still
// hold there.
TEST(ToneCurve, TwoLinesThroughTheKnee) {
  const ToneCurve red = buildToneCurve(84, 139);
  const struct {
    int in;
    int out;
  } redPoints[] = {{0, 0}, {42, 70}, {84, 139}, {170, 197}, {255, 255}};
  for (const auto& p : redPoints) EXPECT_EQ(red[p.in], p.out) << p.in;
  const ToneCurve flatStart = buildToneCurve(0, 40);
  EXPECT_EQ(flatStart[0], 40);
  EXPECT_EQ(flatStart[255], 255);
  const ToneCurve kneeAtTop = buildToneCurve(255, 100);
  EXPECT_EQ(kneeAtTop[255], 100);
  EXPECT_EQ(kneeAtTop[128], 50);
  for (int i = 1; i < 256; ++i) EXPECT_GE(red[i], red[i - 1]);
}

TEST(ToneCurve, TheSunPagesCurves) {
  const struct {
    const ToneCurve& curve;
    int knee;
    int level;
  } curves[] = {{halphaRedCurve(), 84, 139}, {halphaGreenCurve(), 95, 20}, {halphaBlueCurve(), 218, 65}};
  for (const auto& c : curves) {
    EXPECT_EQ(c.curve, buildToneCurve(c.knee, c.level));
    EXPECT_EQ(c.curve[c.knee], c.level);
  }
}

TEST(ToneCurve, TheViewfindersCurves) {
  const ToneCurves& viewfinder = viewfinderToneCurves();
  const struct {
    const ToneCurve& curve;
    int knee;
    int level;
  } curves[] = {{viewfinder.red, 88, 222}, {viewfinder.green, 98, 122}, {viewfinder.blue, 200, 54}};
  for (const auto& c : curves) {
    EXPECT_EQ(c.curve, buildToneCurve(c.knee, c.level));
    EXPECT_EQ(c.curve[c.knee], c.level);
  }
}

TEST(TintHalphaPixels, GivenCurvesReplaceTheSunPagesOnes) {
  std::vector<std::uint8_t> pixels = {128, 128, 128, 200, 0, 255, 0, 9};
  tintHalphaPixels(pixels, viewfinderToneCurves());
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{230, 147, 35, 200, 0, 255, 0, 9}));
}

// Pixels are groups of four bytes with alpha last. The trailing 9, 9 is no full group and must
// stay untouched.
TEST(TintHalphaPixels, GreyBecomesOrangeAndAlphaStays) {
  std::vector<std::uint8_t> pixels = {128, 128, 128, 200, 255, 255, 255, 255, 0, 0, 0, 7, 9, 9};
  tintHalphaPixels(pixels);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{169, 68, 38, 200, 255, 255, 255, 255, 0, 0, 0, 7, 9, 9}));
}

}  // namespace
}  // namespace orvane::weather
