/*
 * Sorts a pass by its peak elevation into one of four bands and converts sets of bands to and from
 * their stored names. The thresholds live in passAltitudeBandOf alone, and passInAltitudeBand asks
 * it instead of repeating them. Parser and writer both go through passAltitudeBandName, so a
 * written set parses back to itself, except that an empty set comes back as all bands.
 */
#include "aerospace/station_transits/core/pass_altitude_band.h"

#include <algorithm>
#include <cmath>

namespace orvane::aerospace {

std::string_view passAltitudeBandName(PassAltitudeBand band) {
  switch (band) {
    case PassAltitudeBand::low: return "low";
    case PassAltitudeBand::medium: return "medium";
    case PassAltitudeBand::high: return "high";
    case PassAltitudeBand::veryHigh: return "veryHigh";
  }
  return "low";
}

std::optional<PassAltitudeBand> passAltitudeBandOf(double peakElevationDeg) {
  if (std::isnan(peakElevationDeg)) return std::nullopt;
  // The tests run from the highest threshold down, so each needs only a lower bound: 45 fails 60,
  // passes 30 and is high.
  if (peakElevationDeg >= 60) return PassAltitudeBand::veryHigh;
  if (peakElevationDeg >= 30) return PassAltitudeBand::high;
  if (peakElevationDeg >= 15) return PassAltitudeBand::medium;
  return PassAltitudeBand::low;
}

bool passInAltitudeBand(PassAltitudeBand band, double peakElevationDeg) {
  return passAltitudeBandOf(peakElevationDeg) == band;
}

std::set<PassAltitudeBand> allPassAltitudeBands() {
  return {std::begin(kPassAltitudeBands), std::end(kPassAltitudeBands)};
}

std::set<PassAltitudeBand> parsePassAltitudeFilter(const std::optional<std::vector<std::string>>& stored,
                                                   const std::optional<std::string>& legacy) {
  std::optional<std::vector<std::string>> names = stored;
  // The older string counts only when the list is absent; a list that is present but empty hides
  // it.
  if (!names && legacy) names = std::vector<std::string>{*legacy};
  if (!names || names->empty() || std::ranges::find(*names, "all") != names->end()) return allPassAltitudeBands();
  std::set<PassAltitudeBand> bands;
  for (const std::string& name : *names) {
    for (PassAltitudeBand band : kPassAltitudeBands) {
      if (passAltitudeBandName(band) == name) bands.insert(band);
    }
  }
  return bands.empty() ? allPassAltitudeBands() : bands;
}

std::vector<std::string> passAltitudeBandNames(const std::set<PassAltitudeBand>& bands) {
  std::vector<std::string> names;
  for (PassAltitudeBand band : bands) names.emplace_back(passAltitudeBandName(band));
  return names;
}

}  // namespace orvane::aerospace
