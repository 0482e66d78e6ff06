/*
 * Looks up the entry and element set behind a finished prediction, then derives map geometry and
 * an expected separation from the prediction's own time, place and path width.
 */
#include "aerospace/station_transits/core/station_transit_card_data.h"

#include <cmath>

#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/station_transits/core/observer_corridor.h"

namespace orvane::aerospace {

TleRecord elementsForPrediction(const StationEntry& entry, const StationTransitPrediction& prediction) {
  // An empty series counts as no series, so the pick below always has at least one set to choose
  // from.
  if (!entry.elementSets || entry.elementSets->empty()) return entry.elements;
  return pickElementSetForTime(*entry.elementSets, prediction.time);
}

// The pointer refers into `entries`, so it lasts only until that vector reallocates or is
// destroyed.
const StationEntry* findSatelliteEntry(const std::vector<StationEntry>& entries, const std::string& name) {
  for (const StationEntry& entry : entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

TransitMapGeometry transitMapGeometryFor(double windowKm, const StationEntry& entry,
                                         const StationTransitPrediction& prediction,
                                         const std::optional<TleRecord>& elements) {
  const TleRecord set = elements ? *elements : elementsForPrediction(entry, prediction);
  return buildTransitMapGeometry(prediction, prediction.time, set, prediction.observerLat, prediction.observerLng,
                                 windowKm);
}

std::optional<double> expectedSeparationDeg(const StationTransitPrediction& prediction,
                                            std::optional<double> distanceKm) {
  // Separation grows in proportion to distance and reaches the disc's radius at the path's edge:
  // radius 0.25, half width 6 km and distance -3 km give 0.125 degrees.
  if (!distanceKm || !std::isfinite(*distanceKm) || !std::isfinite(prediction.bodyRadiusDeg) ||
      !std::isfinite(prediction.halfWidthKm) || !(prediction.bodyRadiusDeg > 0) || !(prediction.halfWidthKm > 0)) {
    return std::nullopt;
  }
  return prediction.bodyRadiusDeg * std::abs(*distanceKm) / prediction.halfWidthKm;
}

}  // namespace orvane::aerospace
