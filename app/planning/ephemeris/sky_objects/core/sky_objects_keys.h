#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning::ephemeris {

// The first 13 characters of the UTC instant in ISO 8601 form: the hour for
// which launches are requested ("2026-12-19T23").
std::string launchHourKey(std::int64_t utcMilliseconds);

// The preferences and selection a pass search depends on.
struct PassSearchSettings {
  double maximumMagnitude = 1;
  // The stored band names as they stand, none when nothing is stored.
  std::optional<std::vector<std::string>> storedBands;
  int days = 7;
  int distanceKm = 80;
  // Catalogue numbers of the selected satellites; empty for the two crewed stations.
  std::vector<int> selection;
};

// The key of a pass and transit search, its parts joined by "|": the place
// in tenths of a degree, the UTC hour, the magnitude, the stored band names
// joined by "-" (or "all"), the days, the distance and the selection (its
// catalogue numbers ascending, joined by ",", or "default").
std::string passSearchKey(double latitude, double longitude, std::int64_t utcMilliseconds,
                          const PassSearchSettings& settings);

// The aircraft row's subtitle for the Sun's and the Moon's apparent altitudes
// (degrees): "ephem_transit_sun" when only the Sun is up (above −0.5°),
// "ephem_transit_moon" when only the Moon is (above 0°), else
// "ephem_transit_sun_moon".
std::string aircraftTransitSubtitleKey(double sunAltitude, double moonAltitude);

}  // namespace orvane::planning::ephemeris
