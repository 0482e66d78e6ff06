#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"

namespace orvane::aerospace {

// A live aircraft feed's reply that does not have the feed's shape; the
// message starts with the feed's name ("fr24: not an object").
class AircraftFeedFormatError : public std::runtime_error {
 public:
  explicit AircraftFeedFormatError(const std::string& message) : std::runtime_error(message) {}
};

// FlightRadar24 answered with its counts only and no aircraft, as it does now
// and then under load; the fetch asks again.
class Fr24SummaryOnlyError : public std::runtime_error {
 public:
  Fr24SummaryOnlyError() : std::runtime_error("fr24: summary-only response") {}
};

// One aircraft of a FlightRadar24 zone feed: its member name (the feed's own
// flight id) and its list of values.
struct Fr24Row {
  std::string id;
  nlohmann::ordered_json values;

  bool operator==(const Fr24Row&) const = default;
};

// The aircraft rows of a decoded FlightRadar24 zone feed, in the reply's
// order: every member that is a list, other than "full_count", "version" and
// "stats". Throws AircraftFeedFormatError for a reply that is not an object
// and Fr24SummaryOnlyError for one without rows that holds "full_count".
std::vector<Fr24Row> readFr24Reply(const nlohmann::ordered_json& reply);

// The box around a centre (degrees) with a radius in nautical miles, as the
// zone feed takes it: north, south, west and east with 12 decimals, joined
// with ",", not clamped to the valid ranges.
std::string fr24Bounds(double latitude, double longitude, double radiusNm);

// The zone feed's address on `host` (scheme and host, a setting) for a centre
// and radius: "<host>/zones/fcgi/feed.js?bounds=<box>&air=1".
std::string fr24FeedUrl(std::string_view host, double latitude, double longitude, double radiusNm);

// The airborne aircraft of a zone feed body (rows of more than 18 values with
// a position and an altitude or speed above 0), in the reply's order, with
// position ages from their time stamps against `localNowSec` (seconds since
// the epoch). Throws AircraftFeedFormatError for a body that is no JSON
// object and Fr24SummaryOnlyError for a summary-only answer.
std::vector<LiveAircraft> parseFr24Feed(std::string_view body, double localNowSec);

// Position ages from the feed's time stamps (one per aircraft, none where the
// row had no number): clamp(ref - stamp, 0, 60) for stamps above 0, where ref
// is the local clock unless it is more than 60 s off the newest stamp. The
// aircraft stay unchanged when the lists differ in length or no stamp is above 0.
void applyFr24Timestamps(std::vector<LiveAircraft>& aircraft, const std::vector<std::optional<double>>& stamps,
                         double localNowSec);

}  // namespace orvane::aerospace
