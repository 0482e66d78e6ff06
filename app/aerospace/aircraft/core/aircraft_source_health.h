#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::aerospace {

// The verdict of one check of a live aircraft source; the member names are
// the stored names.
enum class SourceStatus { unknown, working, slow, challenge, blocked, failed, invalid };

std::string_view sourceStatusName(SourceStatus status);

// The result of one source check.
struct AircraftSourceHealth {
  SourceStatus status = SourceStatus::unknown;
  std::optional<std::int64_t> latencyMs;
  std::optional<std::int64_t> payloadBytes;
  std::optional<std::int64_t> aircraftCount;
  std::optional<std::int64_t> geomAltitudeCount;  // aircraft with a geometric altitude
  std::optional<std::int64_t> baroAltitudeCount;  // aircraft with a barometric altitude
  std::string message;
  base::DateTime checkedAt = base::DateTime::fromMillisecondsSinceEpoch(0, true);

  bool operator==(const AircraftSourceHealth&) const = default;
};

// A stored health record whose count or latency is neither a number nor null.
class AircraftSourceHealthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record of its stored object: "status" by member name (unknown when
// absent or unmatched), "message" (empty when absent), "checkedAt" in ISO 8601
// (the epoch when absent or unreadable), and "latencyMs", "payloadBytes",
// "aircraftCount", "geomAltitudeCount", "baroAltitudeCount" as integers or
// none for null or absent. Throws AircraftSourceHealthError for a value that
// is not an object or a count of another type, naming the member.
AircraftSourceHealth aircraftSourceHealthFromJson(const nlohmann::json& value);

// The stored object of a record, with the keys above in that order.
nlohmann::ordered_json aircraftSourceHealthToJson(const AircraftSourceHealth& health);

// A payload size in decimal units: "999 B", "1.0 KB", "1000.0 KB", "1.0 MB".
std::string formatPayloadSize(std::int64_t bytes);

// The localised pieces of a health summary.
struct AircraftSourceHealthTexts {
  std::function<std::string(SourceStatus)> statusLabel;
  std::function<std::string(std::int64_t count)> aircraftCount;  // "12 aircraft"
  std::function<std::string(std::int64_t geom, std::int64_t baro)> altitudeQuality;  // "geom 3, baro 9"
};

// The one-line result of a check: the status label, the aircraft count, the
// latency in ms, the payload size, the altitude quality (when either altitude
// count is present; an absent one counts 0) and the message when not empty,
// each only when present, joined with " · ".
std::string aircraftSourceHealthSummary(const AircraftSourceHealth& health, const AircraftSourceHealthTexts& texts);

}  // namespace orvane::aerospace
