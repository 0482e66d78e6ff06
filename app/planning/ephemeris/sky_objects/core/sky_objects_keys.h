#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planning/ephemeris/sky_objects/core/pass_altitude_band.h"

namespace orvane::planning::ephemeris {

// The first 13 characters of the UTC instant in ISO 8601 form: the hour for
// which launches are requested ("2026-12-19T23").
std::string launchHourKey(std::int64_t utcMilliseconds);

// The preferences and selection a pass search depends on.
struct PassSearchSettings {
  double maximumMagnitude = 1;
  std::vector<PassAltitudeBand> bands;
  int days = 7;
  int distanceKm = 80;
  // Catalogue numbers of the selected satellites; empty for the two crewed stations.
  std::vector<int> selection;
};

// The key of a pass and transit search: the place to 0.1°, the UTC hour, the
// settings and the selection. A new key starts a new search.
std::string passSearchKey(double latitude, double longitude, std::int64_t utcMilliseconds,
                          const PassSearchSettings& settings);

// The aircraft row's subtitle for the Sun's and the Moon's apparent altitudes
// (degrees): "ephem_transit_sun" when only the Sun is up (above −0.5°),
// "ephem_transit_moon" when only the Moon is (above 0°), else
// "ephem_transit_sun_moon".
std::string aircraftTransitSubtitleKey(double sunAltitude, double moonAltitude);

}  // namespace orvane::planning::ephemeris
