/*
 * Maps the stations to their names and catalogue numbers, and finds them back from a number, a
 * user's selection or a catalogue name. The three basic lookups test for iss and treat any other
 * value as css, so a further enumerator needs a change in each of them as well as in
 * kSpaceStations.
 */
#include "aerospace/satellites/core/space_station.h"

#include <algorithm>

namespace orvane::aerospace {

std::string_view stationDisplayName(SpaceStation station) { return station == SpaceStation::iss ? "ISS" : "CSS"; }

std::string_view stationMemberName(SpaceStation station) { return station == SpaceStation::iss ? "iss" : "css"; }

std::int64_t stationCatalogNumber(SpaceStation station) { return station == SpaceStation::iss ? 25544 : 48274; }

std::optional<SpaceStation> stationByCatalogNumber(std::int64_t catalogNumber) {
  for (const SpaceStation station : kSpaceStations) {
    if (stationCatalogNumber(station) == catalogNumber) return station;
  }
  return std::nullopt;
}

std::vector<SpaceStation> stationsInSelection(const std::vector<std::int64_t>& selectedCatalogNumbers) {
  if (selectedCatalogNumbers.empty()) return {kSpaceStations.begin(), kSpaceStations.end()};
  std::vector<SpaceStation> stations;
  // Looping over the stations rather than the selection fixes the order and drops duplicates:
  // 48274, 25544, 48274 gives ISS, then CSS. A selection with neither number gives an empty list.
  for (const SpaceStation station : kSpaceStations) {
    if (std::ranges::find(selectedCatalogNumbers, stationCatalogNumber(station)) != selectedCatalogNumbers.end()) {
      stations.push_back(station);
    }
  }
  return stations;
}

std::string normalizeStationName(std::string_view name) {
  for (const SpaceStation station : kSpaceStations) {
    // The bracket matters: "ISS (ZARYA)" becomes "ISS", while "ISS DEB" stays as it is.
    const std::string prefix = std::string(stationDisplayName(station)) + " (";
    if (name.starts_with(prefix)) return std::string(stationDisplayName(station));
  }
  return std::string(name);
}

}  // namespace orvane::aerospace
