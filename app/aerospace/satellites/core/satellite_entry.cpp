/*
 * Gives a listing entry its station short name, copying it with the new name only when
 * normalizeStationName changes the name.
 */
#include "aerospace/satellites/core/satellite_entry.h"

#include "aerospace/satellites/core/space_station.h"

namespace orvane::aerospace {

SatelliteEntry withStationShortName(const SatelliteEntry& entry) {
  std::string shortName = normalizeStationName(entry.name);
  if (shortName == entry.name) return entry;
  SatelliteEntry renamed = entry;
  renamed.name = std::move(shortName);
  return renamed;
}

}  // namespace orvane::aerospace
