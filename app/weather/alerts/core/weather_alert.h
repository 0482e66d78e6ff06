#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// One active warning, watch or advisory of the US National Weather Service,
// as read from the "properties" of one feature of its alerts answer.
struct WeatherAlert {
  std::string event = "Weather Alert";
  std::string severity = "Unknown";
  std::string urgency = "Unknown";
  std::string headline{};
  std::string description{};
  std::string areaDesc{};
  std::optional<base::DateTime> effective{};
  std::optional<base::DateTime> expires{};

  bool operator==(const WeatherAlert&) const = default;
};

// The instant of an ISO-8601 date-time text, its offset honoured (a text
// with an offset gives a UTC value); none for an absent value (nullptr), a
// value that is no text, or a text that is no date-time.
std::optional<base::DateTime> parseAlertTime(const nlohmann::json* value);

// "Extreme" 0, "Severe" 1, "Moderate" 2, "Minor" 3, "Unknown" 4, any other
// text 5; compared exactly, so "severe" ranks 5.
int alertSeverityRank(std::string_view severity);

// True when the alert has an expiry time and `now` lies after it.
bool isAlertExpired(const WeatherAlert& alert, const base::DateTime& now);

}  // namespace orvane::weather
