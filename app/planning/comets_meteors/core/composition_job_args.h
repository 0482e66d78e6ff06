#pragma once

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "astronomy/engine/milky_way_rows.h"

namespace orvane::planning {

// The input of the Milky Way composition-sheet job.
struct CompositionJobArgs {
  double lat = 0;            // degrees
  double lng = 0;            // degrees
  std::int64_t ref = 0;      // reference instant, epoch milliseconds
  std::int64_t start = 0;    // first day, epoch milliseconds
  std::int64_t end = 0;      // last day, epoch milliseconds
  double lst = 0;            // local sidereal time of the wanted moment, hours
  double sunMax = -18;       // highest Sun altitude allowed, degrees

  bool operator==(const CompositionJobArgs&) const = default;
};

// A required key of the job's input that is missing or of another type; the
// message names it: "Composition job argument \"lat\" is missing" or "... is
// not a number" / "... is not an integer".
class CompositionJobArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads "lat", "lng" (numbers), "ref", "start", "end" (integers), "lst"
// (number) and the optional "sunMax" (an integer or a double; −18 when
// absent). Throws CompositionJobArgsError.
CompositionJobArgs readCompositionJobArgs(const nlohmann::json& json);

// The row as the job returns it: the keys timeMs, mwcAlt, mwcAz, moonAlt,
// moonAz, moonIllum, moonDistKm, moonPa, gap, sunAlt, sunAz, sArE, sArA, wArE,
// wArA in this order.
nlohmann::ordered_json compositionRowToJson(const astro::MilkyWayCompositionRow& row);

}  // namespace orvane::planning
