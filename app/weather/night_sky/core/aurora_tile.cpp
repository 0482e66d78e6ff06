/*
 * Draws map tiles from aurora points. AuroraCells sorts the points into a table of one-degree
 * cells; auroraTilePixels turns each pixel centre of a Web Mercator tile into longitude and
 * latitude, looks up its cell and has auroraColour make a premultiplied ARGB pixel of the value. A
 * pixel of 0 means nothing is drawn there.
 */
#include "weather/night_sky/core/aurora_tile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr int kColumns = 360;
constexpr int kRows = 181;
constexpr int kTileSize = 256;

// Longitude wraps round, latitude does not: −1° and 359° share column 359, and latitude 52.3 gives
// row 142, so (−1, 52.3) is cell 142 × 360 + 359 = 51479.
int cellIndex(double longitude, double latitude) {
  int column = static_cast<int>(std::lround(longitude)) % kColumns;
  if (column < 0) column += kColumns;
  const int row = static_cast<int>(std::lround(latitude)) + 90;
  return row * kColumns + column;
}

std::uint32_t mix(double t, std::uint32_t from, std::uint32_t to, int shift) {
  const double a = static_cast<double>((from >> shift) & 0xff);
  const double b = static_cast<double>((to >> shift) & 0xff);
  return static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
}

}  // namespace

// Cells without a point stay 0; of two points rounding to the same cell, the later wins.
AuroraCells::AuroraCells(const std::vector<std::array<double, 3>>& points) : values_(kColumns * kRows, 0.0f) {
  for (const auto& [longitude, latitude, value] : points) {
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(value)) continue;
    if (latitude < -90.5 || latitude >= 90.5) continue;
    values_[static_cast<std::size_t>(cellIndex(longitude, latitude))] = static_cast<float>(value);
  }
}

double AuroraCells::at(double longitude, double latitude) const {
  if (!std::isfinite(longitude) || !std::isfinite(latitude)) return 0;
  return values_[static_cast<std::size_t>(cellIndex(longitude, std::clamp(latitude, -90.0, 90.0)))];
}

std::uint32_t auroraColour(double value) {
  // Written as a negation so that NaN is also transparent.
  if (!(value >= kAuroraVisibleFrom)) return 0;
  constexpr std::uint32_t kGreen = 0x00ff64;
  constexpr std::uint32_t kYellow = 0xffe600;
  constexpr std::uint32_t kRed = 0xff2020;
  // Green at 0, yellow at 0.5, red at 1 (value 90). For example, t = 0.25 lies halfway from green
  // to yellow, 0x80f332.
  const double t = std::clamp((value - kAuroraVisibleFrom) / (90 - kAuroraVisibleFrom), 0.0, 1.0);
  const std::uint32_t from = t < 0.5 ? kGreen : kYellow;
  const std::uint32_t to = t < 0.5 ? kYellow : kRed;
  const double local = t < 0.5 ? t * 2 : (t - 0.5) * 2;
  const std::uint32_t rgb = mix(local, from, to, 16) | mix(local, from, to, 8) | mix(local, from, to, 0);
  // Opacity starts at 0.35 and is full at 50, well before the colour reaches red.
  const double alpha = std::clamp(0.35 + 0.65 * (value - kAuroraVisibleFrom) / (50 - kAuroraVisibleFrom), 0.0, 1.0);
  const auto premultiply = [&](int shift) {
    return static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xff) * alpha)) << shift;
  };
  return (static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24) | premultiply(16) | premultiply(8) |
         premultiply(0);
}

std::optional<std::vector<std::uint32_t>> auroraTilePixels(const AuroraCells& cells, int x, int y, int zoom) {
  if (zoom < 0 || zoom > 30) return std::nullopt;
  const double count = std::ldexp(1.0, zoom);
  if (x < 0 || y < 0 || x >= count || y >= count) return std::nullopt;
  std::vector<std::uint32_t> pixels(kTileSize * kTileSize, 0);
  bool visible = false;
  for (int row = 0; row < kTileSize; ++row) {
    // Runs from 0 at the map's north edge to 1 at its south edge; the added 0.5 samples the
    // pixel's centre. At zoom 0 the first row lies near 85° north.
    const double my = (y + (row + 0.5) / kTileSize) / count;
    const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * my))) * 180 / std::numbers::pi;
    for (int column = 0; column < kTileSize; ++column) {
      const double longitude = (x + (column + 0.5) / kTileSize) / count * 360 - 180;
      const std::uint32_t colour = auroraColour(cells.at(longitude, latitude));
      if (colour == 0) continue;
      pixels[static_cast<std::size_t>(row * kTileSize + column)] = colour;
      visible = true;
    }
  }
  if (!visible) return std::nullopt;
  return pixels;
}

}  // namespace orvane::weather
