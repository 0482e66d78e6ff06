/*
 * Sorts a pass's highest elevation into one of four bands and translates between bands and their
 * stored names. The pass search uses the first to filter passes, and the tab model reads the
 * stored filter through the second.
 */
#include "planning/ephemeris/sky_objects/core/pass_altitude_band.h"

#include <algorithm>
#include <array>

namespace orvane::planning::ephemeris {
namespace {

// This order is the order of parsed lists.
constexpr std::array kAllBands{PassAltitudeBand::low, PassAltitudeBand::medium, PassAltitudeBand::high,
                               PassAltitudeBand::veryHigh};

}  // namespace

std::string_view passAltitudeBandName(PassAltitudeBand band) {
  switch (band) {
    case PassAltitudeBand::low: return "low";
    case PassAltitudeBand::medium: return "medium";
    case PassAltitudeBand::high: return "high";
    case PassAltitudeBand::veryHigh: return "veryHigh";
  }
  return "low";
}

PassAltitudeBand passAltitudeBandOf(double highestElevation) {
  // Each limit belongs to the band above it: 14.9 is low, 15 is medium, 60 is veryHigh.
  if (highestElevation < 15) return PassAltitudeBand::low;
  if (highestElevation < 30) return PassAltitudeBand::medium;
  if (highestElevation < 60) return PassAltitudeBand::high;
  return PassAltitudeBand::veryHigh;
}

std::vector<PassAltitudeBand> parsePassAltitudeBands(const std::optional<std::vector<std::string>>& names) {
  std::vector<PassAltitudeBand> bands;
  if (names) {
    // Walking the bands rather than the names drops repeats and unknown names: "high", "low",
    // "high" gives low, high.
    for (PassAltitudeBand band : kAllBands) {
      if (std::find(names->begin(), names->end(), passAltitudeBandName(band)) != names->end()) bands.push_back(band);
    }
  }
  if (bands.empty()) return {kAllBands.begin(), kAllBands.end()};
  return bands;
}

}  // namespace orvane::planning::ephemeris
