#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/date_time.h"

namespace orvane::aerospace {

// The identity of a predicted station transit: its time and the station.
struct StationTransitId {
  base::DateTime predictedTime{};
  std::string stationName;
};

// The key of an identity: the name, "|" and the predicted time in whole
// milliseconds since 1970-01-01T00:00:00Z.
std::string transitIdKey(const StationTransitId& id);

// Equal when the keys are: the instants to the millisecond whatever zone they
// are held in, the names exactly.
bool operator==(const StationTransitId& a, const StationTransitId& b);

}  // namespace orvane::aerospace

// The hash of an identity is the hash of its key, in step with its equality.
template <>
struct std::hash<orvane::aerospace::StationTransitId> {
  std::size_t operator()(const orvane::aerospace::StationTransitId& id) const {
    return std::hash<std::string>{}(orvane::aerospace::transitIdKey(id));
  }
};
