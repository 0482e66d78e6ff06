#include "aerospace/station_transits/core/station_transit_card_data.h"

#include <cmath>

#include "aerospace/satellites/core/sgp4_time.h"
#include "aerospace/station_transits/core/observer_corridor.h"

namespace orvane::aerospace {

namespace {

std::int64_t epochMicros(const TleRecord& set) {
  return julianDateToDateTime(tleEpochToJulianDate(set.elements.epoch)).microsecondsSinceEpoch();
}

// The series' set in force at an instant, the way the searches pick one: the
// latest epoch not after it (the first of equal ones), else the earliest.
const TleRecord& setInForceAt(const std::vector<TleRecord>& series, const base::DateTime& time) {
  const std::int64_t at = time.toUtc().microsecondsSinceEpoch();
  const TleRecord* latest = nullptr;
  const TleRecord* earliest = &series.front();
  for (const TleRecord& set : series) {
    const std::int64_t epoch = epochMicros(set);
    if (epoch < epochMicros(*earliest)) earliest = &set;
    if (epoch <= at && (!latest || epoch > epochMicros(*latest))) latest = &set;
  }
  return latest ? *latest : *earliest;
}

}  // namespace

TleRecord elementsForPrediction(const StationEntry& entry, const StationTransitPrediction& prediction) {
  if (!entry.elementSets || entry.elementSets->empty()) return entry.elements;
  return setInForceAt(*entry.elementSets, prediction.time);
}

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
  if (!distanceKm || !std::isfinite(*distanceKm) || !std::isfinite(prediction.bodyRadiusDeg) ||
      !std::isfinite(prediction.halfWidthKm) || !(prediction.bodyRadiusDeg > 0) || !(prediction.halfWidthKm > 0)) {
    return std::nullopt;
  }
  return prediction.bodyRadiusDeg * std::abs(*distanceKm) / prediction.halfWidthKm;
}

}  // namespace orvane::aerospace
