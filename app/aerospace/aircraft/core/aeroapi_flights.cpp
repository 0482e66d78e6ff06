/*
 * Turns a flight search answer into aircraft records in one pass over its "flights" array. A body
 * of the wrong shape throws, while a single flight that lacks what a record needs is dropped
 * without affecting the others. The caller's clock is handed down to each flight, so all ages in
 * one answer are measured against the same moment.
 */
#include "aerospace/aircraft/core/aeroapi_flights.h"

#include <algorithm>

#include "aerospace/aircraft/core/feed_json_values.h"
#include "aerospace/aircraft/core/fr24_reply.h"
#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// A missing or unparsable timestamp gives 0, so such a position counts as fresh rather than being
// dropped.
double positionAgeSec(const json& position, const base::DateTime& now) {
  const json* stamp = feedMember(position, "timestamp");
  if (!stamp || !stamp->is_string()) return 0;
  const auto time = base::DateTime::tryParse(stamp->get_ref<const std::string&>());
  if (!time) return 0;
  const double age = static_cast<double>(now.millisecondsSinceEpoch() - time->millisecondsSinceEpoch()) / 1000;
  // A timestamp ahead of `now` gives a negative age, which becomes 0; one 90 s old is held at 60.
  return std::clamp(age, 0.0, 60.0);
}

// Checks everything that can reject the flight before building the record, so nullopt is the only
// sign of a skipped flight.
std::optional<LiveAircraft> readFlight(const json& flight, const base::DateTime& now) {
  if (!flight.is_object()) return std::nullopt;
  const json* position = feedMember(flight, "last_position");
  if (!position || !position->is_object()) return std::nullopt;
  const auto latitude = feedNumber(feedMember(*position, "latitude"));
  const auto longitude = feedNumber(feedMember(*position, "longitude"));
  if (!latitude || !longitude) return std::nullopt;
  const auto altitude = feedNumber(feedMember(*position, "altitude"));
  const auto groundSpeed = feedNumber(feedMember(*position, "groundspeed"));
  // A missing value counts as zero here, so a flight is dropped only when neither speed nor
  // altitude is above or below zero. Speed 0 with altitude 3 is kept.
  if (groundSpeed.value_or(0) == 0 && altitude.value_or(0) == 0) return std::nullopt;

  LiveAircraft aircraft;
  // The first identifier with text wins. If all three are empty, icao and id stay at their
  // defaults and the flight is still returned.
  for (const char* key : {"ident_icao", "ident", "fa_flight_id"}) {
    if (std::string text = feedText(feedMember(flight, key)); !text.empty()) {
      aircraft.icao = std::move(text);
      break;
    }
  }
  aircraft.id = aircraft.icao;
  aircraft.latitude = *latitude;
  aircraft.longitude = *longitude;
  aircraft.track = feedNumber(feedMember(*position, "heading")).value_or(0);
  aircraft.groundSpeed = groundSpeed.value_or(0);
  // 350 becomes 35000 feet. Without an altitude the field is left unset, so later code can tell
  // unknown from ground level.
  if (altitude) aircraft.barometricAltitude = *altitude * 100;  // hundreds of feet
  aircraft.verticalRate = 0;
  aircraft.callsign = feedText(feedMember(flight, "ident"));
  aircraft.registration = feedText(feedMember(flight, "registration"));
  aircraft.typeCode = feedText(feedMember(flight, "aircraft_type"));
  // Yields nullopt when the airport is null or not an object, so an unknown origin or destination
  // does not reject the flight.
  const auto airport = [&](const char* key) -> std::optional<std::string> {
    const json* place = feedMember(flight, key);
    if (!place || !place->is_object()) return std::nullopt;
    return feedOptionalText(feedMember(*place, "code_icao"));
  };
  aircraft.origin = airport("origin");
  aircraft.destination = airport("destination");
  aircraft.posAgeSec = positionAgeSec(*position, now);
  aircraft.ageIncludesDelay = false;
  return aircraft;
}

}  // namespace

std::vector<LiveAircraft> parseAeroApiFlights(std::string_view body, const base::DateTime& now) {
  // Parse failure comes back as a discarded value instead of an exception, so it must be tested
  // before the root is used.
  const json root = base::parseJsonOrDiscarded(body);
  if (root.is_discarded()) throw AircraftFeedFormatError("aeroapi: body is not JSON");
  if (!root.is_object()) throw AircraftFeedFormatError("aeroapi: not an object");
  std::vector<LiveAircraft> aircraft;
  const json* flights = feedMember(root, "flights");
  if (!flights || !flights->is_array()) return aircraft;
  for (const json& flight : *flights) {
    if (auto read = readFlight(flight, now)) aircraft.push_back(std::move(*read));
  }
  return aircraft;
}

}  // namespace orvane::aerospace
