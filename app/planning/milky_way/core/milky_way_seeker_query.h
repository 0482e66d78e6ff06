#pragma once

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "astronomy/engine/milky_way_rows.h"

namespace orvane::planning {

// What the seeker panel asks its background search: the place, the range
// and the local sidereal time whose sky is sought.
struct MilkyWaySeekerQuery {
  double latitude = 0;            // "lat", degrees, north positive
  double longitude = 0;           // "lng", degrees, east positive
  std::int64_t reference = 0;     // "ref", when the panel started, epoch ms; not used by the search
  std::int64_t start = 0;         // "start", first instant of the range, epoch ms
  std::int64_t end = 0;           // "end", last instant of the range, epoch ms
  double targetSiderealTime = 0;  // "lst", hours 0..24
  double sunAltitudeLimit = -18;  // "sunMax", degrees: a day is dropped when the Sun stands at or above it

  bool operator==(const MilkyWaySeekerQuery&) const = default;
};

// A key of a query or row map that is missing or of another type; the message
// names the map and the key: "Seeker query key \"lat\" is missing", "... is not
// a number", "... is not an integer", "Seeker row key \"gap\" is not a
// floating-point number".
class SeekerMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "lat", "lng", "lst" numbers; "ref", "start", "end" integers; "sunMax" a
// number, or absent or null for −18. Throws SeekerMapError.
MilkyWaySeekerQuery readSeekerQuery(const nlohmann::json& map);
nlohmann::ordered_json seekerQueryToMap(const MilkyWaySeekerQuery& query);

// The row's fifteen keys in the order timeMs, mwcAlt, mwcAz, moonAlt, moonAz,
// moonIllum, moonDistKm, moonPa, gap, sunAlt, sunAz, sArE, sArA, wArE, wArA.
nlohmann::ordered_json seekerRowToMap(const astro::MilkyWayCompositionRow& row);
// "timeMs" an integer, the other fourteen floating-point numbers (an
// integer-valued entry is refused). Throws SeekerMapError.
astro::MilkyWayCompositionRow readSeekerRow(const nlohmann::json& map);

}  // namespace orvane::planning
