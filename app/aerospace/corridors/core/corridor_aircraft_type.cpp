/*
 * Reduces a corridor's observations to one aircraft category by a vote of its flights.
 * Observations are classified from two optional flags, merged per flight id and then tallied. Both
 * lists are filled in order of first appearance, so a tie does not depend on how the ids sort.
 */
#include "aerospace/corridors/core/corridor_aircraft_type.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvane::aerospace {

CorridorAircraftType corridorFlightCategory(const CorridorObservation& observation) {
  // An empty optional equals neither true nor false, so a missing flag falls through to the next
  // test.
  if (observation.rotorcraft == true) return CorridorAircraftType::rotorcraft;
  if (observation.small == true) return CorridorAircraftType::small;
  if (observation.small == false) return CorridorAircraftType::larger;
  return CorridorAircraftType::unknown;
}

CorridorAircraftType countCorridorAircraftType(const CorridorResult& corridor) {
  // Flights in the order their ids were first met, with their category.
  std::vector<std::pair<std::string, CorridorAircraftType>> flights;
  std::map<std::string, std::size_t> positions;
  for (const CorridorSection& section : corridor.sections) {
    for (const CorridorObservation& observation : section.observations) {
      const CorridorAircraftType type = corridorFlightCategory(observation);
      const auto [found, added] = positions.try_emplace(observation.flightId, flights.size());
      if (added) {
        flights.emplace_back(observation.flightId, type);
      } else if (type != CorridorAircraftType::unknown) {
        // The last known category wins: small, unknown, larger under one id leaves larger.
        flights[found->second].second = type;
      }
    }
  }
  // Categories in the order they were first counted, with their counts.
  std::vector<std::pair<CorridorAircraftType, int>> counts;
  for (const auto& [id, type] : flights) {
    if (type == CorridorAircraftType::unknown) continue;
    auto entry = std::find_if(counts.begin(), counts.end(), [type](const auto& c) { return c.first == type; });
    if (entry == counts.end()) {
      counts.emplace_back(type, 1);
    } else {
      ++entry->second;
    }
  }
  CorridorAircraftType best = CorridorAircraftType::unknown;
  int most = 0;
  for (const auto& [type, count] : counts) {
    // The strict comparison keeps the earlier category on a tie: larger 2, then small 2, gives
    // larger.
    if (count > most) {
      best = type;
      most = count;
    }
  }
  return best;
}

}  // namespace orvane::aerospace
