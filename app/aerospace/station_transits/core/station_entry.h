#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One element-set source of a satellite for the transit searches: its TLE,
// or for a crewed station in OEM mode the series of sets fitted to the
// operator's state vectors. In OEM mode a crewed station's entries are named
// with the suffix " (TLE)" or " (OEM)".
struct StationEntry {
  std::string name;
  TleRecord elements;  // used without a series, and for the current time
  base::DateTime fetchedAt;
  double sizeKm = 0.01;  // largest dimension of the spacecraft
  std::optional<std::vector<TleRecord>> elementSets;  // OEM entries only
};

// The spacecraft's largest dimension in km: 0.109 for the ISS, 0.055 for the
// Chinese station, 0.01 for any other satellite.
double stationEntrySizeKm(std::optional<SpaceStation> station);

// "^(.*) \((TLE|OEM)\)$": a display name that carries its source.
const std::regex& stationTransitSourcePattern();

// A display name taken apart: the base name and, when the name ends in
// " (TLE)" or " (OEM)", that source label.
struct StationNameParts {
  std::string baseName;
  std::optional<std::string> source;
  friend bool operator==(const StationNameParts&, const StationNameParts&) = default;
};
StationNameParts splitStationName(std::string_view name);

// The source an entry counts as: its label, "TLE" for a name without one.
std::string stationEntrySource(std::string_view name);

// The label of the satellite selection on the transits and passes pages:
// "ISS / CSS" for none, the count and " satellites" for more than 3, else
// the distinct short names in selection order joined with " / ".
std::string satelliteSelectionLabel(const std::vector<SatelliteCatalogEntry>& selection);

}  // namespace orvane::aerospace
