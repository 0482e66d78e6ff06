#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_map_geometry.h"

namespace orvane::aerospace {

// The element set a prediction was made with: the entry's own set without a
// series of state-vector sets, else the series' set in force at the
// prediction's time (the latest epoch not after it, else the earliest).
TleRecord elementsForPrediction(const StationEntry& entry, const StationTransitPrediction& prediction);

// The first entry whose display name is `name`, or null.
const StationEntry* findSatelliteEntry(const std::vector<StationEntry>& entries, const std::string& name);

// The map geometry of a prediction at its time and place with the window
// distance (km): with the given element set, else elementsForPrediction.
// Propagation errors reach the caller.
TransitMapGeometry transitMapGeometryFor(double windowKm, const StationEntry& entry,
                                         const StationTransitPrediction& prediction,
                                         const std::optional<TleRecord>& elements = std::nullopt);

// The separation (degrees) expected `distanceKm` from the centre line: the
// target's radius × |distance| / half width; none unless all three are
// finite and the radius and half width above 0.
std::optional<double> expectedSeparationDeg(const StationTransitPrediction& prediction,
                                            std::optional<double> distanceKm);

}  // namespace orvane::aerospace
