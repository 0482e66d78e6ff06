/*
 * Covers the rules that decide what is drawn in which order and how strongly it is blurred or
 * shaded. Terrain patches are filtered against band slices, which relies on bearings being
 * compared across the ±π seam, and the survivors are ordered by kind and distance. The other tests
 * probe the limits of blur strength, bearing culling and shadows with plain numbers, then run a
 * real blur over a small pixel buffer.
 */
#include "viewfinder/painter/core/terrain_band_order.h"

#include <gtest/gtest.h>

#include <numbers>

#include "viewfinder/painter/core/gaussian_blur.h"
#include "viewfinder/painter/core/model_layer_rules.h"

namespace orvane::viewfinder {
namespace {

constexpr double pi = std::numbers::pi;

// Angles are in radians, and the half width reaches to both sides of the azimuth.
BandPatchExtent patch(bool band, double representativeDistance, double farDistance, double azimuth, double halfWidth) {
  return {band, representativeDistance, farDistance, azimuth, halfWidth};
}

TEST(TerrainBandOrder, GridPatchesInsideABandAreLeftOut) {
  // Patch 1 ends at 0.1 + 0.2 = 0.3 rad, within band 0's 0.5, and at 4000 against 5000. Patch 5
  // lies 0.15 rad from band 4 across the seam, and 0.15 + 0.1 stays within 0.3. The expected
  // result lists indices into this vector, not patches.
  const std::vector<BandPatchExtent> patches = {
      patch(true, 3000, 5000, 0.0, 0.5),         // 0: band around north
      patch(false, 2000, 4000, 0.1, 0.2),        // 1: inside it: left out
      patch(false, 6000, 9000, 0.1, 0.2),        // 2: reaches farther: drawn
      patch(false, 1000, 2000, 1.0, 0.2),        // 3: another bearing: drawn
      patch(true, 8000, 12000, pi - 0.05, 0.3),  // 4: band across ±π
      patch(false, 500, 800, -pi + 0.1, 0.1),    // 5: inside band 4 across the wrap: left out
  };
  // Grid patches far to near, then bands far to near.
  EXPECT_EQ(terrainBandDrawOrder(patches), (std::vector<std::size_t>{2, 3, 4, 0}));
  EXPECT_TRUE(terrainBandDrawOrder({}).empty());
}

TEST(CoveredByBand, AGridPatchInsideABandSliceOnly) {
  constexpr double degree = pi / 180;
  // A grid patch spanning 30° of azimuth out to 5 km, and band slices
  // reaching 20 km about the same centre.
  const BandPatchExtent grid = patch(false, 3000, 5000, 1.0, 15 * degree);
  struct Case {
    const char* what;
    BandPatchExtent patch, band;
    bool covered;
  };
  // A grid patch is covered when its bearing offset plus its half width fits in the band's half
  // width and its far distance is no greater; equality counts. So 4° + 15° = 19° fits a 20° band
  // but 6° + 15° = 21° does not. Around north, 355° and 5° are 10° apart, and 10° + 8° fits.
  const Case cases[] = {
      {"half width 20°: covered", grid, patch(true, 15000, 20000, 1.0, 20 * degree), true},
      {"half width 10°: not covered", grid, patch(true, 15000, 20000, 1.0, 10 * degree), false},
      {"exactly as wide: covered", grid, patch(true, 15000, 20000, 1.0, 15 * degree), true},
      {"beside it: 6° off a 20° band", patch(false, 3000, 5000, 1.0 + 6 * degree, 15 * degree),
       patch(true, 15000, 20000, 1.0, 20 * degree), false},
      {"4° off a 20° band", patch(false, 3000, 5000, 1.0 + 4 * degree, 15 * degree),
       patch(true, 15000, 20000, 1.0, 20 * degree), true},
      {"reaching past the band", patch(false, 3000, 25000, 1.0, 15 * degree),
       patch(true, 15000, 20000, 1.0, 20 * degree), false},
      {"reaching just to its far distance", patch(false, 3000, 20000, 1.0, 15 * degree),
       patch(true, 15000, 20000, 1.0, 20 * degree), true},
      {"around north from either side", patch(false, 3000, 5000, 2 * pi - 5 * degree, 8 * degree),
       patch(true, 15000, 20000, 5 * degree, 20 * degree), true},
      {"a grid patch never covers one", grid, patch(false, 15000, 20000, 1.0, 20 * degree), false},
      {"a band slice is never covered", patch(true, 3000, 5000, 1.0, 15 * degree),
       patch(true, 15000, 20000, 1.0, 20 * degree), false},
  };
  for (const Case& c : cases) EXPECT_EQ(coveredByBand(c.patch, c.band), c.covered) << c.what;
}

TEST(TerrainBandOrder, WrapsBearingsIntoHalfTurns) {
  EXPECT_NEAR(wrapToPi(3 * pi / 2), -pi / 2, 1e-12);
  EXPECT_NEAR(wrapToPi(-3 * pi / 2), pi / 2, 1e-12);
  // The tolerance also fixes the sign: an odd number of half turns must come out near π here, not
  // −π.
  EXPECT_NEAR(wrapToPi(5 * pi), pi, 1e-9);
}

TEST(ModelLayerRules, BlurSigmaGrowsByHalfStopsFromTheFocus) {
  struct Case {
    int band;
    double sigma;
  };
  // Band 15 is in focus. At n bands away on either side sigma is 0.35 × √2^(n − 1), capped at 32:
  // band 28 has n = 13, giving 0.35 × 64 = 22.4, while band 0 would reach 44.8 and is capped.
  const Case cases[] = {
      {15, 0},    {16, 0.35}, {14, 0.35}, {19, 0.35 * 2 * std::numbers::sqrt2}, {11, 0.35 * 2 * std::numbers::sqrt2},
      {28, 22.4}, {44, 32},   {0, 32}};
  for (const Case& c : cases) EXPECT_NEAR(blurSigmaForBand(c.band), c.sigma, 1e-9) << c.band;
}

TEST(ModelLayerRules, BearingCullKeepsWhatCouldBeSeen) {
  struct Case {
    const char* name;
    double east, north, radius;
    bool culled;
  };
  // Camera at the origin looking north (yaw 0).
  const Case cases[] = {
      {"ahead", 0, 500, 10, false},         {"beside, inside the slack", 500, -100, 10, false},
      {"behind", 0, -500, 10, true},        {"behind but wide enough to reach the view", 0, -500, 480, false},
      {"around the eye", 0, -5, 10, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isCulledByBearing(0, 0, 0, c.east, c.north, c.radius), c.culled) << c.name;
  // A full extra turn of yaw must give the same answer as yaw 0.
  EXPECT_TRUE(isCulledByBearing(0, 0, 2 * pi, 0, -500, 10));
  // The cull is switched off by the flag alone, or by either angle being too large: 0.5 passes and
  // 0.6 does not for the second argument, 1.2 passes and 1.3 does not for the third.
  EXPECT_TRUE(bearingCullApplies(false, 0.5, 1.2));
  EXPECT_FALSE(bearingCullApplies(true, 0, 1));
  EXPECT_FALSE(bearingCullApplies(false, 0.6, 1));
  EXPECT_FALSE(bearingCullApplies(false, 0, 1.3));
}

TEST(ModelLayerRules, ShadowsNeedSunAndStrength) {
  EXPECT_TRUE(shadowsVisible(1, 0.5));
  EXPECT_FALSE(shadowsVisible(1, 0.025));
  EXPECT_FALSE(shadowsVisible(0.01, 0.5));
  // Alpha is 0.22 × strength with the strength held to 0–1, so 3 gives the full 0.22 and −1 gives
  // none.
  EXPECT_DOUBLE_EQ(shadowAlpha(0.5), 0.11);
  EXPECT_DOUBLE_EQ(shadowAlpha(3), 0.22);
  EXPECT_DOUBLE_EQ(shadowAlpha(-1), 0);
}

TEST(GaussianBlur, SpreadsADotAndKeepsItsWeight) {
  const int size = 41;
  std::vector<std::uint32_t> pixels(size * size, 0);
  pixels[20 * size + 20] = 0xFFFFFFFFu;
  gaussianBlurPixels(pixels.data(), size, size, size, 3);
  // The top byte of each pixel is its alpha; shifting the unsigned value leaves 0–255.
  const auto alpha = [&](int x, int y) { return static_cast<int>(pixels[y * size + x] >> 24); };
  EXPECT_LT(alpha(20, 20), 255);
  EXPECT_GT(alpha(22, 20), 0);
  // Equal distances left and right of the dot must match, which would catch a kernel shifted by a
  // pixel.
  EXPECT_EQ(alpha(22, 20), alpha(18, 20));
  EXPECT_EQ(alpha(0, 0), 0);
  // A sigma of 0 must leave the pixel bit for bit as it was.
  std::vector<std::uint32_t> untouched = {0x12345678u};
  gaussianBlurPixels(untouched.data(), 1, 1, 1, 0);
  EXPECT_EQ(untouched[0], 0x12345678u);
}

}  // namespace
}  // namespace orvane::viewfinder
