/*
 * Turns a drawing into a single-colour overlay whose alpha follows the brightness of each pixel.
 * tintArtworkImage first takes the tone percentiles of the whole image, builds a 256-entry alpha
 * table from them, and then looks each pixel up in it, so a dim and a bright drawing come out with
 * similar strength.
 */
#include "planning/sky_art/core/artwork_tint.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

// std::lround rounds halves away from zero, as the tint asks.
int roundLevel(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

int artworkLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::clamp(roundLevel(0.2126 * r + 0.7152 * g + 0.0722 * b), 0, 255);
}

ArtworkToneStats artworkToneStatsOf(std::span<const std::uint8_t> rgba) {
  std::array<int, 256> histogram{};
  ArtworkToneStats stats;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int level = artworkLuminance(rgba[i], rgba[i + 1], rgba[i + 2]);
    if (level < 4) continue;
    ++histogram[level];
    ++stats.count;
  }
  if (stats.count == 0) return stats;
  long long sum = 0;
  for (int level = 4; level < 256; ++level) {
    sum += histogram[level];
    // Each percentile ends as the first level at which the running sum reaches its share. With 1
    // pixel at level 10, 5 at 50 and 4 at 200 the thresholds are 1, 5 and 9, which gives p10 = 10,
    // p50 = 50 and p90 = 200.
    if (sum < 0.1 * stats.count) stats.p10 = level + 1;
    if (sum < 0.5 * stats.count) stats.p50 = level + 1;
    if (sum >= 0.9 * stats.count) {
      stats.p90 = level;
      break;
    }
  }
  return stats;
}

std::array<std::uint8_t, 256> artworkAlphaTable(const ArtworkToneStats& stats) {
  std::array<std::uint8_t, 256> table{};
  if (stats.count == 0) return table;
  const double x[] = {3.5, double(stats.p10), double(stats.p50), double(stats.p90), 255};
  const double y[] = {0, 12, 88, 217, 255};
  for (int level = 4; level < 256; ++level) {
    int j = 1;
    while (j < 4 && level > x[j]) ++j;
    const double span = x[j] - x[j - 1];
    // With knots at 10 and 50, level 30 gives 12 + 76 * 20 / 40 = 50. The lower clamp keeps a
    // counted level from rounding to alpha 0.
    const int value = span > 0 ? std::clamp(roundLevel(y[j - 1] + (y[j] - y[j - 1]) * (level - x[j - 1]) / span), 1, 255)
                               : static_cast<int>(y[j]);
    table[level] = static_cast<std::uint8_t>(value);
  }
  return table;
}

TintedArtwork tintArtworkImage(std::span<const std::uint8_t> rgba, int width, int height) {
  TintedArtwork tinted;
  const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  const std::span<const std::uint8_t> source = rgba.first(std::min(rgba.size(), pixels * 4));
  const std::array<std::uint8_t, 256> table = artworkAlphaTable(artworkToneStatsOf(source));
  tinted.rgba.assign(pixels * 4, 0);
  // The minima start at the far edges and the maxima at 0, so without a pixel of alpha 8 or more
  // the range stays inverted or empty and no bounds are set.
  int minX = width, minY = height, maxX = 0, maxY = 0;
  for (std::size_t p = 0; p * 4 + 3 < source.size(); ++p) {
    const std::size_t i = p * 4;
    if (source[i + 3] == 0) continue;
    const int a = table[artworkLuminance(source[i], source[i + 1], source[i + 2])];
    // The factors are 220, 198 and 151 over 255; alpha 100 gives (86, 78, 59).
    tinted.rgba[i] = static_cast<std::uint8_t>(roundLevel(0.8627450980392157 * a));
    tinted.rgba[i + 1] = static_cast<std::uint8_t>(roundLevel(0.7764705882352941 * a));
    tinted.rgba[i + 2] = static_cast<std::uint8_t>(roundLevel(0.592156862745098 * a));
    tinted.rgba[i + 3] = static_cast<std::uint8_t>(a);
    if (a < 8) continue;
    const int column = static_cast<int>(p % static_cast<std::size_t>(width));
    const int row = static_cast<int>(p / static_cast<std::size_t>(width));
    minX = std::min(minX, column);
    minY = std::min(minY, row);
    maxX = std::max(maxX, column + 1);
    maxY = std::max(maxY, row + 1);
  }
  if (minX < maxX && minY < maxY) tinted.bounds = ArtworkPixelBounds{minX, minY, maxX, maxY};
  return tinted;
}

}  // namespace orvane::planning
