/*
 * Decides which terrain patches are drawn and in what order. Grid patches hidden by a band slice
 * are dropped, and the rest are sorted by distance, with the slices placed last so that they draw
 * over the grid.
 */
#include "viewfinder/painter/core/terrain_band_order.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

double wrapToPi(double angle) {
  constexpr double twoPi = 2 * std::numbers::pi;
  double a = std::fmod(angle, twoPi);
  // fmod leaves a value within one turn of zero, so a single correction is enough: 3π/2 becomes
  // −π/2.
  if (a > std::numbers::pi) a -= twoPi;
  if (a < -std::numbers::pi) a += twoPi;
  return a;
}

bool coveredByBand(const BandPatchExtent& patch, const BandPatchExtent& band) {
  if (patch.isBandSlice || !band.isBandSlice || patch.farDistance > band.farDistance) return false;
  // Wrapping the difference lets spans on either side of the ±π seam compare correctly.
  const double delta = wrapToPi(patch.centreAzimuth - band.centreAzimuth);
  return std::abs(delta) + patch.halfWidth <= band.halfWidth;
}

std::vector<std::size_t> terrainBandDrawOrder(const std::vector<BandPatchExtent>& patches) {
  std::vector<std::size_t> plain;
  std::vector<std::size_t> bands;
  for (std::size_t i = 0; i < patches.size(); ++i) (patches[i].isBandSlice ? bands : plain).push_back(i);
  std::erase_if(plain, [&](std::size_t p) {
    return std::any_of(bands.begin(), bands.end(),
                       [&](std::size_t b) { return b != p && coveredByBand(patches[p], patches[b]); });
  });
  const auto farFirst = [&](std::size_t a, std::size_t b) {
    return patches[a].representativeDistance > patches[b].representativeDistance;
  };
  // Stable, so patches at equal distance keep their input order.
  std::stable_sort(plain.begin(), plain.end(), farFirst);
  std::stable_sort(bands.begin(), bands.end(), farFirst);
  plain.insert(plain.end(), bands.begin(), bands.end());
  return plain;
}

}  // namespace orvane::viewfinder
