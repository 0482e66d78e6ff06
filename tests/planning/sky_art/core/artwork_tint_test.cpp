/*
 * Checks the steps that turn a drawing into a warm, transparent overlay. Pixels become luminance
 * levels, the levels give the percentiles p10, p50 and p90, and these set the knots of a 256-entry
 * alpha table. The table and the pixel's own alpha then decide the premultiplied result and its
 * bounds. The tests follow this chain stage by stage, and the last one runs it whole. Buffers hold
 * four bytes per pixel, row after row.
 */
#include "planning/sky_art/core/artwork_tint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// The luminance weights add up to 1, so a pixel with equal channels has exactly its level as
// luminance and the tests can think in levels.
std::vector<std::uint8_t> greyPixels(const std::vector<int>& levels, int alpha = 255) {
  std::vector<std::uint8_t> rgba;
  for (int level : levels) {
    for (int c = 0; c < 3; ++c) rgba.push_back(static_cast<std::uint8_t>(level));
    rgba.push_back(static_cast<std::uint8_t>(alpha));
  }
  return rgba;
}

TEST(ArtworkTint, LuminanceRoundsHalvesAwayFromZero) {
  EXPECT_EQ(artworkLuminance(0, 0, 0), 0);
  EXPECT_EQ(artworkLuminance(255, 255, 255), 255);
  EXPECT_EQ(artworkLuminance(200, 180, 90), 178) << "42.52 + 128.736 + 6.498 = 177.754";
  EXPECT_EQ(artworkLuminance(0, 0, 7), 1) << "0.5054 rounds up";
}

// Ten pixels at levels 10..100: p10 is the level past the first tenth, p50
// past half, p90 where nine tenths are reached.
TEST(ArtworkTint, ToneStatisticsWalkTheHistogram) {
  const ArtworkToneStats stats = artworkToneStatsOf(greyPixels({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 3, 0}));
  EXPECT_EQ(stats.count, 10) << "levels 3 and below do not count";
  EXPECT_EQ(stats.p10, 10) << "the sum stays below 1 up to level 9";
  EXPECT_EQ(stats.p50, 50);
  EXPECT_EQ(stats.p90, 90);
  const ArtworkToneStats dark = artworkToneStatsOf(greyPixels({0, 1, 2, 3}));
  EXPECT_EQ(dark.count, 0);
}

TEST(ArtworkTint, TheAlphaTableRunsThroughItsKnots) {
  // The fields are p10, p50, p90 and count. The table runs in straight lines from 0 at level 3.5
  // through 12, 88 and 217 at the percentiles to 255 at level 255.
  const ArtworkToneStats stats{11, 51, 90, 10};
  const std::array<std::uint8_t, 256> table = artworkAlphaTable(stats);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(table[level], 0) << level;
  EXPECT_EQ(table[11], 12);
  EXPECT_EQ(table[51], 88);
  EXPECT_EQ(table[90], 217);
  EXPECT_EQ(table[255], 255);
  EXPECT_EQ(table[4], std::clamp(int(std::lround(12 * (4 - 3.5) / (11 - 3.5))), 1, 255)) << "clamped up to 1";
  // Half-way between the knots at 11 and 51: 12 + 76 x 20 / 40 = 50.
  EXPECT_EQ(table[31], std::lround(12 + 76 * (31 - 11) / 40.0));
  // Knots that coincide: an empty segment gives its end value.
  const std::array<std::uint8_t, 256> flat = artworkAlphaTable({178, 178, 178, 5});
  EXPECT_EQ(flat[178], 12);
  EXPECT_EQ(flat[179], std::lround(217 + 38 * (179 - 178) / 77.0)) << "past p90 the last segment";
  // A count of 0 overrides the knots: even level 255 stays transparent.
  const std::array<std::uint8_t, 256> none = artworkAlphaTable({4, 4, 4, 0});
  for (std::uint8_t a : none) EXPECT_EQ(a, 0);
}

TEST(ArtworkTint, ADarkDrawingBecomesTransparentWithoutBounds) {
  // The input pixels are opaque, so the zeros come from their dark levels and not from their
  // alpha.
  const TintedArtwork tinted = tintArtworkImage(greyPixels({0, 1, 2, 3, 3, 2}), 3, 2);
  ASSERT_EQ(tinted.rgba.size(), 24u);
  for (std::uint8_t byte : tinted.rgba) EXPECT_EQ(byte, 0);
  EXPECT_FALSE(tinted.bounds);
}

TEST(ArtworkTint, TintsWarmPremultipliedAndBoundsOnlyClearPixels) {
  // A 5 x 4 picture: a faint pixel at (0, 0), a bright one at (2, 1), and
  // transparent bright ones that count in the statistics (alpha is not
  // considered there) but stay transparent.
  std::vector<int> levels(20, 100);
  levels[0] = 5;
  std::vector<std::uint8_t> rgba = greyPixels(levels, 0);
  rgba[3] = 255;
  // Row 1, column 2 in a picture 5 wide is pixel 7, whose alpha is byte 31.
  rgba[(1 * 5 + 2) * 4 + 3] = 255;
  const TintedArtwork tinted = tintArtworkImage(rgba, 5, 4);
  const ArtworkToneStats stats = artworkToneStatsOf(rgba);
  EXPECT_EQ(stats.count, 20);
  // The one faint pixel is below a tenth of 20, so all three percentiles land on 100 and the table
  // gives that level the first knot's 12.
  EXPECT_EQ(stats.p10, 100);
  const std::array<std::uint8_t, 256> table = artworkAlphaTable(stats);
  EXPECT_EQ(table[5], 1) << "round(12 x 1.5 / 96.5) = 0, clamped up to 1";
  EXPECT_EQ(tinted.rgba[3], 1) << "drawn, though too faint for the bounds";
  EXPECT_EQ(tinted.rgba[1 * 4 + 3], 0) << "transparent stays transparent";
  const std::size_t bright = (1 * 5 + 2) * 4;
  const int a = table[100];
  EXPECT_EQ(a, 12);
  EXPECT_EQ(tinted.rgba[bright + 3], a);
  // Premultiplied channels are the tint times alpha: with a = 12 they are 10, 9 and 7.
  EXPECT_EQ(tinted.rgba[bright], std::lround(0.8627450980392157 * a));
  EXPECT_EQ(tinted.rgba[bright + 1], std::lround(0.7764705882352941 * a));
  EXPECT_EQ(tinted.rgba[bright + 2], std::lround(0.592156862745098 * a));
  ASSERT_TRUE(tinted.bounds);
  // Right and bottom are exclusive: the single pixel (2, 1) gives 2, 1, 3, 2.
  EXPECT_EQ(*tinted.bounds, (ArtworkPixelBounds{2, 1, 3, 2}));
}

}  // namespace
}  // namespace orvane::planning
