/*
 * Keeps two optional sets of satellite trackers in one process-wide object and raises the revision
 * after each change, so that whoever listens already finds the new set.
 */
#include "aerospace/satellites/satellite_propagator_slots.h"

namespace orvane::aerospace {

SatellitePropagatorSlots& SatellitePropagatorSlots::instance() {
  static SatellitePropagatorSlots slots;
  return slots;
}

void SatellitePropagatorSlots::installHistoricalTrackers(const std::optional<std::map<std::string, TleRecord>>& sets) {
  if (!sets || sets->empty()) {
    historical_.reset();
  } else {
    // Built apart and moved in whole: if initOrbitPropagator throws, the old trackers and the
    // revision stay as they were.
    std::map<std::string, SatelliteTracker> trackers;
    for (const auto& [key, record] : *sets) trackers.emplace(key, initOrbitPropagator(record));
    historical_ = std::move(trackers);
  }
  revision_.setValue(revision_.value() + 1);
}

void SatellitePropagatorSlots::setSatellitePropagators(std::optional<std::map<std::string, SatelliteTracker>> propagators) {
  explicit_ = std::move(propagators);
  revision_.setValue(revision_.value() + 1);
}

void SatellitePropagatorSlots::resetForTesting() {
  historical_.reset();
  explicit_.reset();
  revision_.setValue(0);
}

}  // namespace orvane::aerospace
