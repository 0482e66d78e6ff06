/*
 * Builds the place key and request URL for hourly aerosol depth and reads the service's answer
 * into two parallel lists, hours and depths. A missing depth costs one value, an unreadable time
 * the whole answer.
 */
#include "weather/forecast/core/aerosol_depth_series.h"

#include <cmath>

namespace orvane::weather {

std::string aerosolPlaceKey(double latitude, double longitude) {
  // Latitude 52.52 and longitude 13.41 give 1050.4 and 268.2, hence "1050_268".
  return std::to_string(std::llround(latitude * 20)) + "_" + std::to_string(std::llround(longitude * 20));
}

std::string aerosolDepthUrl(const ForecastRequestContext& context, double latitude, double longitude) {
  return airQualityHost(context) + "/v1/air-quality?latitude=" + formatFixed3(latitude) +
         "&longitude=" + formatFixed3(longitude) +
         "&hourly=aerosol_optical_depth&past_days=1&forecast_days=5&timezone=UTC" + weatherApiKeyParam(context);
}

std::optional<AerosolHours> parseAerosolHours(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto hourly = answer.find("hourly");
  if (hourly == answer.end() || !hourly->is_object()) return std::nullopt;
  const auto times = hourly->find("time");
  if (times == hourly->end() || !times->is_array()) return std::nullopt;
  AerosolHours series;
  for (const nlohmann::json& text : *times) {
    // The service writes UTC wall clocks without a zone.
    const std::optional<base::DateTime> hour =
        text.is_string() ? base::DateTime::tryParse(text.get<std::string>() + "Z") : std::nullopt;
    // Skipping a bad time instead would shift the later hours against their depths, which are
    // matched by index.
    if (!hour) return std::nullopt;
    series.hours.push_back(*hour);
  }
  const auto depth = hourly->find("aerosol_optical_depth");
  // Running over the hours keeps both lists equally long, even when the depth list is shorter or
  // absent.
  for (std::size_t i = 0; i < series.hours.size(); ++i) {
    const bool present = depth != hourly->end() && depth->is_array() && i < depth->size() && (*depth)[i].is_number();
    series.depth.push_back(present ? std::optional<double>((*depth)[i].get<double>()) : std::nullopt);
  }
  return series;
}

}  // namespace orvane::weather
