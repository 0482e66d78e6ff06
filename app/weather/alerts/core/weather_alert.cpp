/*
 * Supplies the time parsing, severity order and expiry test for alerts, as functions without
 * shared state.
 */
#include "weather/alerts/core/weather_alert.h"

#include <array>
#include <utility>

namespace orvane::weather {

std::optional<base::DateTime> parseAlertTime(const nlohmann::json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return base::DateTime::tryParse(value->get_ref<const std::string&>());
}

int alertSeverityRank(std::string_view severity) {
  static constexpr std::array<std::pair<std::string_view, int>, 5> kRanks{
      {{"Extreme", 0}, {"Severe", 1}, {"Moderate", 2}, {"Minor", 3}, {"Unknown", 4}}};
  for (const auto& [text, rank] : kRanks) {
    if (text == severity) return rank;
  }
  return 5;
}

bool isAlertExpired(const WeatherAlert& alert, const base::DateTime& now) {
  // An alert without an expiry never expires, and one whose expiry equals now is still in force.
  return alert.expires && now.isAfter(*alert.expires);
}

}  // namespace orvane::weather
