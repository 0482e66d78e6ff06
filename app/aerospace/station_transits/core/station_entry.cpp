/*
 * Derives a satellite's size, its source label and the text for a selection of satellites. Source
 * labels come from one regular expression applied to the display name.
 */
#include "aerospace/station_transits/core/station_entry.h"

#include <algorithm>

namespace orvane::aerospace {

double stationEntrySizeKm(std::optional<SpaceStation> station) {
  if (!station) return 0.01;
  return *station == SpaceStation::iss ? 0.109 : 0.055;
}

const std::regex& stationTransitSourcePattern() {
  // The pattern is compiled once, on the first call.
  static const std::regex pattern(R"(^(.*) \((TLE|OEM)\)$)");
  return pattern;
}

StationNameParts splitStationName(std::string_view name) {
  const std::string text(name);
  std::smatch match;
  // The first group is greedy, so only the final suffix is split off: "X (TLE) (OEM)" gives "X
  // (TLE)" and "OEM".
  if (std::regex_match(text, match, stationTransitSourcePattern())) return {match[1].str(), match[2].str()};
  return {text, std::nullopt};
}

std::string stationEntrySource(std::string_view name) { return splitStationName(name).source.value_or("TLE"); }

std::string satelliteSelectionLabel(const std::vector<SatelliteCatalogEntry>& selection) {
  if (selection.empty()) return "ISS / CSS";
  // This counts entries before duplicates are merged, so four entries sharing one short name read
  // "4 satellites".
  if (selection.size() > 3) return std::to_string(selection.size()) + " satellites";
  std::vector<std::string> names;
  for (const SatelliteCatalogEntry& entry : selection) {
    std::string name = normalizeStationName(entry.name);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::string label;
  for (const std::string& name : names) label += (label.empty() ? "" : " / ") + name;
  return label;
}

}  // namespace orvane::aerospace
