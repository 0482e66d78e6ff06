#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// An OMM or OEM body that holds nothing usable for the station; a kind of
// element-set format error, so callers treat all bad orbit data alike.
class OrbitMessageFormatError : public TleFormatError {
 public:
  using TleFormatError::TleFormatError;
};

// One OMM object (Orbit Mean-elements Message, one JSON object per element
// set, keyed by the OMM keywords), kept whole.
struct OmmRecord {
  std::map<std::string, nlohmann::json> members;

  // "NORAD_CAT_ID" as an integer: a JSON integer as it is, a floating-point
  // number truncated, anything else read from its text; none when missing or
  // unreadable.
  std::optional<std::int64_t> catalogNumber() const;
  // "EPOCH" as a UTC instant; a text without a final "Z" is read as UTC.
  std::optional<base::DateTime> epoch() const;
};

// One line of an OEM data block: the epoch (UTC), position (km) and velocity
// (km/s), in the frame and units the file states, taken as written.
struct OemStateVector {
  base::DateTime epoch;
  double x = 0, y = 0, z = 0;
  double vx = 0, vy = 0, vz = 0;
};

// The state vectors of one station: at least two, ascending in epoch, shared
// and never changed after reading (views compare the list by identity).
struct OemEphemeris {
  SpaceStation station = SpaceStation::iss;
  base::DateTime startTime;  // "START_TIME", else the first vector's epoch
  base::DateTime stopTime;   // "STOP_TIME", else the last vector's epoch
  std::shared_ptr<const std::vector<OemStateVector>> vectors;
};

// The station's OMM records of a CelesTrak JSON body (a list, or one object
// taken as a list of one), sorted by epoch with records without a readable
// epoch last. Throws OrbitMessageFormatError "No CelesTrak OMM records found
// for " + display name, or naming the body when it is not JSON.
std::vector<OmmRecord> parseOmmRecords(std::string_view text, SpaceStation station);

// The station's CCSDS OEM state vectors from a plain OEM text or from a web
// page that carries the same lines inside HTML. Lines that do not read are
// skipped. Throws OrbitMessageFormatError "No CCSDS OEM state vectors found
// for " + display name with fewer than two vectors.
OemEphemeris parseOemEphemeris(std::string_view text, SpaceStation station);

}  // namespace orvane::aerospace
