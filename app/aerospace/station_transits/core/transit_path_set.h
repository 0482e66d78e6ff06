#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/common_transit_window.h"
#include "aerospace/station_transits/core/transit_map_geometry.h"

namespace orvane::aerospace {

// One drawn path: a source variant of the selected transit.
struct TransitPathEntry {
  std::string source;         // "TLE" or "OEM"
  TleRecord elements;         // the element set in force at the transit
  std::string baseName;       // the entry's name without its source suffix
  double sizeKm = 0.01;
  StationTransitPrediction prediction;  // at the planning place
  TransitMapGeometry geometry;
};

// What the transits page publishes for the map layer: the paths in variant
// order, the search's distance limit (km) and the selected common window.
struct TransitPathSet {
  std::vector<TransitPathEntry> entries;
  double windowDistanceKm = 0;
  std::optional<CommonTransitWindow> window;
};

}  // namespace orvane::aerospace
