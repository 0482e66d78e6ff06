/*
 * Lays out the sample grid of a terrain patch, picks its imagery zoom and builds the triangle
 * indices for a grid of given rows and columns.
 */
#include "viewfinder/scene_loading/core/terrain_patch_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr int kMaxSamplesPerSide = 104;
constexpr int kMaxDoublings = 24;
constexpr double kMetresPerDegree = 111320;

}  // namespace

PatchGrid patchGridSpacing(double south, double north, double west, double east) {
  double g = 1.0 / 1200;
  for (int i = 0; i < kMaxDoublings; ++i) {
    const double s = std::floor(south / g) * g;
    const double w = std::floor(west / g) * g;
    // Counted as doubles: a huge box's counts exceed any integer.
    const double rows = std::round((std::ceil(north / g) * g - s) / g) + 1;
    const double columns = std::round((std::ceil(east / g) * g - w) / g) + 1;
    // A box 0.2 degrees high needs about 241 rows at 1/1200, 121 at 1/600 and 61 at 1/300, which
    // fits. NaN counts never pass and end in the fallback.
    if (rows <= kMaxSamplesPerSide && columns <= kMaxSamplesPerSide) {
      // A box lying flat on one multiple counts a single row; two are needed to form a cell.
      return {.rows = int(std::max(rows, 2.0)),
              .columns = int(std::max(columns, 2.0)),
              .southOrigin = s,
              .westOrigin = w,
              .spacing = g};
    }
    g *= 2;
  }
  return {.rows = kMaxSamplesPerSide,
          .columns = kMaxSamplesPerSide,
          .southOrigin = south,
          .westOrigin = west,
          .spacing = (north - south) / (kMaxSamplesPerSide - 1)};
}

int patchImageryZoom(double latitudeSpan, double longitudeSpan, double latitude) {
  // Half a degree each way at latitude 60 is 55,660 m by 27,830 m; the larger side gives zoom 9.
  const double size =
      std::max(std::abs(latitudeSpan) * kMetresPerDegree,
               std::abs(longitudeSpan) * kMetresPerDegree * std::abs(std::cos(latitude * std::numbers::pi / 180)));
  if (size > 70000) return 8;
  if (size > 38000) return 9;
  return 10;
}

std::vector<std::uint16_t> gridTriangleIndices(int rows, int columns) {
  std::vector<std::uint16_t> indices;
  if (rows < 2 || columns < 2) return indices;
  indices.reserve(std::size_t(rows - 1) * std::size_t(columns - 1) * 6);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // Indices are 16 bits wide, so the grid must not exceed 65,536 samples; 104 x 104 is 10,816.
      const auto a = std::uint16_t(columns * r + c);
      const auto b = std::uint16_t(columns * (r + 1) + c);
      indices.insert(indices.end(), {b, std::uint16_t(b + 1), a, std::uint16_t(b + 1), std::uint16_t(a + 1), a});
    }
  }
  return indices;
}

}  // namespace orvane::viewfinder
