#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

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
  nlohmann::json values;

  bool operator==(const Fr24Row&) const = default;
};

// The aircraft rows of a decoded FlightRadar24 zone feed: every member that is
// a list, other than "full_count", "version" and "stats". Throws
// AircraftFeedFormatError for a reply that is not an object and
// Fr24SummaryOnlyError for one without rows that holds "full_count".
std::vector<Fr24Row> readFr24Reply(const nlohmann::json& reply);

}  // namespace orvane::aerospace
