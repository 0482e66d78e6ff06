/*
 * Sorts distances into nearby bands and labels the middle ones from the same limits table.
 */
#include "user_data/lists/core/marker_distance_bands.h"

#include <array>
#include <cmath>

namespace orvane::user_data {
namespace {

constexpr std::array<int, 4> kBandLimits = {1, 5, 25, 100};

}  // namespace

std::optional<int> markerDistanceBand(double metres, double unitMetres) {
  // Without this check NaN would fail each comparison and land in band 4.
  if (!std::isfinite(metres)) return std::nullopt;
  for (std::size_t band = 0; band < kBandLimits.size(); ++band) {
    // With unitMetres 1000, 5000 m is band 1 and 5001 m band 2.
    if (metres <= kBandLimits[band] * unitMetres) return static_cast<int>(band);
  }
  return 4;
}

std::string markerDistanceRangeLabel(int band, const std::string& unit) {
  if (band < 1 || band > 3) return {};
  return std::to_string(kBandLimits[band - 1]) + "\u2013" + std::to_string(kBandLimits[band]) + " " + unit;
}

}  // namespace orvane::user_data
