/*
 * Reads SWPC's alert list into records and picks those recent enough to show. parseSwpcAlerts is
 * strict about the list and its elements but lenient about their members: a missing text becomes
 * empty and an unreadable time becomes none. shownAlerts then leaves out alerts without a time,
 * even when a zero window asks for all.
 */
#include "weather/space_weather/core/swpc_alerts.h"

#include <array>

#include "base/text_lines.h"
#include "base/text_trim.h"
#include "weather/space_weather/core/solar_wind_series.h"
#include "weather/space_weather/core/space_weather_product_error.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// Matched from the start of the line and case-sensitively, so "CONTINUED ALERT:" needs its own
// entry beside "ALERT:".
constexpr std::array<std::string_view, 5> kHeadlinePrefixes{"ALERT:", "WARNING:", "WATCH:", "CONTINUED ALERT:",
                                                            "EXTENDED WARNING:"};

// A member taken as text; empty when it is missing or null.
std::string textOf(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

}  // namespace

bool isAlertHeadline(std::string_view line) {
  for (std::string_view prefix : kHeadlinePrefixes) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

std::string alertHeadline(std::string_view message) {
  const std::vector<std::string_view> lines = base::splitAtLineFeeds(message);
  for (std::string_view line : lines) {
    const std::string_view trimmed = base::trimmedText(line);
    // Copied into a string because the views point into the message, which parseSwpcAlerts passes
    // as a temporary.
    if (isAlertHeadline(trimmed)) return std::string(trimmed);
  }
  if (lines.empty()) return {};
  return std::string(base::trimmedText(lines.front()));
}

std::vector<SpaceWeatherAlert> parseSwpcAlerts(const json& document) {
  if (!document.is_array()) throw SpaceWeatherProductError("alerts.json: the document is not a list");
  std::vector<SpaceWeatherAlert> alerts;
  alerts.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& row = document[i];
    if (!row.is_object()) {
      throw SpaceWeatherProductError("alerts.json: element " + std::to_string(i) + " is not an object");
    }
    alerts.push_back({.productId = textOf(row, "product_id"),
                      .issueTime = parseSolarWindTime(textOf(row, "issue_datetime")),
                      .headline = alertHeadline(textOf(row, "message"))});
  }
  return alerts;
}

std::vector<SpaceWeatherAlert> shownAlerts(const std::vector<SpaceWeatherAlert>& alerts, base::Duration window,
                                           const base::DateTime& now) {
  const bool all = window == base::Duration();
  const base::DateTime earliest = now.subtract(window);
  std::vector<SpaceWeatherAlert> shown;
  for (const SpaceWeatherAlert& alert : alerts) {
    if (!alert.issueTime) continue;
    // The limit itself is excluded: with a 24-hour window at 12:00, an alert issued at 12:00 the
    // day before is left out. There is no upper limit, so a time after now passes.
    if (all || alert.issueTime->isAfter(earliest)) shown.push_back(alert);
  }
  return shown;
}

}  // namespace orvane::weather
