/*
 * Fits a plane plus a radial term to the off-band values of the measured tiles and returns the
 * plane part. One pass over the tiles accumulates the normal equations, solve reduces them in
 * place, and a second pass evaluates the slope at the tiles that took part. Both passes use the
 * same tile offsets, so the slope is per disc radius.
 */
#include "camera/sharpcap/core/off_band_gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvane::camera {

namespace {

constexpr int kTerms = 4;
constexpr std::size_t kFewestTiles = 8;
constexpr double kSmallestPivot = 1e-9;

using Row = std::array<double, kTerms + 1>;

// Solves the augmented system in place by Gauss–Jordan elimination with
// partial pivoting; false when a pivot is too small.
bool solve(std::array<Row, kTerms>& m) {
  for (int c = 0; c < kTerms; ++c) {
    int best = c;
    for (int r = c + 1; r < kTerms; ++r) {
      if (std::abs(m[r][c]) > std::abs(m[best][c])) best = r;
    }
    // Swapping in the largest remaining entry keeps the division below accurate, and the threshold
    // catches columns that depend on the others, as when all tiles lie in one row.
    if (std::abs(m[best][c]) < kSmallestPivot) return false;
    std::swap(m[c], m[best]);
    // The pivot is copied because the loop overwrites m[c][c] with 1 on its way.
    const double pivot = m[c][c];
    for (double& v : m[c]) v /= pivot;
    for (int r = 0; r < kTerms; ++r) {
      if (r == c) continue;
      const double factor = m[r][c];
      for (int k = 0; k <= kTerms; ++k) m[r][k] -= factor * m[c][k];
    }
  }
  return true;
}

}  // namespace

std::optional<OffBandFit> offBandGradient(const TuneStatus& status) {
  // Writing the tests as !(x > 0) also turns away NaN, which x <= 0 would let through.
  if (!status.ready || !(status.discRadius > 0) || !(status.tileSize > 0) || status.tilesX <= 0) return std::nullopt;
  const std::size_t count = std::min(status.texture.size(), status.brightness.size());
  const auto offset = [&](std::size_t index) {
    const double i = static_cast<double>(index % static_cast<std::size_t>(status.tilesX));
    const double j = static_cast<double>(index / static_cast<std::size_t>(status.tilesX));
    return std::pair{((i + 0.5) * status.tileSize - status.discCenterX) / status.discRadius,
                     ((j + 0.5) * status.tileSize - status.discCenterY) / status.discRadius};
  };

  std::array<Row, kTerms> normal{};
  std::size_t used = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (!status.texture[k] || !status.brightness[k]) continue;
    // Brighter and less textured both push the value up: brightness 1.1 and texture 0.7 give 1 + 1
    // = 2, while 1 and 1 give 0.
    const double value = (*status.brightness[k] - 1) / 0.1 - (*status.texture[k] - 1) / 0.3;
    const auto [x, y] = offset(k);
    const std::array<double, kTerms> terms{1, x, y, x * x + y * y};
    for (int r = 0; r < kTerms; ++r) {
      for (int c = 0; c < kTerms; ++c) normal[r][c] += terms[r] * terms[c];
      normal[r][kTerms] += terms[r] * value;
    }
    ++used;
  }
  if (used < kFewestTiles || !solve(normal)) return std::nullopt;

  // After elimination the last column holds the solution. The constant and the x² + y² coefficient
  // only absorb overall level and centre-to-edge change, so they are left out of the result.
  OffBandFit fit{.gx = normal[1][kTerms], .gy = normal[2][kTerms], .values = {}};
  fit.values.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!status.texture[k] || !status.brightness[k]) continue;
    const auto [x, y] = offset(k);
    fit.values[k] = fit.gx * x + fit.gy * y;
  }
  return fit;
}

}  // namespace orvane::camera
