/*
 * Reduces a station transit to one text key that equality compares: a station "A" at 1500 ms after
 * the epoch gives "A|1500".
 */
#include "aerospace/station_transits/transit_ids.h"

namespace orvane::aerospace {

namespace {

std::string keyOf(const std::string& name, const base::DateTime& time) {
  return name + "|" + std::to_string(time.millisecondsSinceEpoch());
}

}  // namespace

std::string transitIdKey(const StationTransitId& id) { return keyOf(id.stationName, id.predictedTime); }

bool operator==(const StationTransitId& a, const StationTransitId& b) { return transitIdKey(a) == transitIdKey(b); }

}  // namespace orvane::aerospace
