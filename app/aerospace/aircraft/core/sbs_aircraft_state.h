#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "base/date_time.h"
#include "base/insertion_ordered_map.h"

namespace orvane::aerospace {

// What the SBS lines of one aircraft have said so far: each line adds the
// fields it carries and keeps the others.
struct SbsAircraftState {
  std::string hex;  // ICAO address, upper case
  std::optional<double> latitude{};      // degrees
  std::optional<double> longitude{};     // degrees
  std::optional<double> altitude{};      // feet
  std::optional<double> groundSpeed{};   // knots
  std::optional<double> track{};         // degrees
  std::optional<double> verticalRate{};  // feet per minute
  std::optional<std::string> callsign{};
  std::optional<bool> onGround{};
  base::DateTime lastUpdate = base::DateTime::fromMillisecondsSinceEpoch(0, true);

  bool operator==(const SbsAircraftState&) const = default;
};

// The states of one receiver by upper-cased ICAO address, in the order the
// aircraft were first heard.
using SbsAircraftStates = base::InsertionOrderedMap<std::string, SbsAircraftState>;

// How long an aircraft is kept after its last line.
inline constexpr double kSbsStateLifetimeSec = 60;

// Merges one BaseStation line ("MSG,3,1,1,4CA9B2,1,...", 22 comma-separated
// fields) into the states, stamping it `now`; false (nothing changed) for a
// line that is not a MSG line, has fewer than 22 fields or no ICAO address.
bool applySbsLine(std::string_view line, SbsAircraftStates& states, const base::DateTime& now);

// The aircraft a state describes: none without a position, on the ground, or
// with neither an altitude nor a ground speed above 0.
std::optional<LiveAircraft> sbsStateToLiveAircraft(const SbsAircraftState& state);

// Drops the states whose last line is more than 60 s before `now`, and gives
// the aircraft of the others in table order.
std::vector<LiveAircraft> takeSbsSnapshot(SbsAircraftStates& states, const base::DateTime& now);

// Great-circle distance in nautical miles between two points (degrees).
double distanceNm(double latitude1, double longitude1, double latitude2, double longitude2);

// The aircraft at most radiusNm from the centre, in order; a distance that is
// not a number drops the aircraft.
std::vector<LiveAircraft> filterByRangeNm(const std::vector<LiveAircraft>& aircraft, double latitude,
                                          double longitude, double radiusNm);

}  // namespace orvane::aerospace
