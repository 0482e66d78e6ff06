#include "weather/range_planner/core/model_comparison_answer.h"

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {
namespace {

// What the hour tables and the evaluation read of a model.
constexpr const char* kComparisonHourly =
    "temperature_2m,dew_point_2m,cloud_cover,cloud_cover_low,cloud_cover_mid,cloud_cover_high,precipitation,"
    "precipitation_probability,rain,showers,snowfall,wind_speed_10m,wind_gusts_10m,wind_direction_10m,"
    "visibility,freezing_level_height,weather_code";

}  // namespace

std::string modelComparisonUrl(const ForecastRequestContext& context, const std::string& firstDate,
                               const std::string& lastDate, double lat, double lng) {
  std::string models;
  for (const std::string_view id : kComparisonModelIds) models += (models.empty() ? "" : ",") + std::string(id);
  return forecastHost(context) + "/v1/forecast?latitude=" + formatFixed3(lat) + "&longitude=" + formatFixed3(lng) +
         "&hourly=" + kComparisonHourly + "&models=" + models + "&start_date=" + firstDate + "&end_date=" + lastDate +
         "&timezone=auto" + weatherApiKeyParam(context);
}

std::map<std::string, PointForecast> parseModelComparison(const nlohmann::json& answer,
                                                          std::optional<base::DateTime> fetchedAt, bool fromCache,
                                                          double lat, double lng) {
  const auto hourly = answer.is_object() ? answer.find("hourly") : answer.end();
  if (!answer.is_object() || hourly == answer.end() || !hourly->is_object() || !hourly->contains("time")) {
    throw ForecastAnswerError(ForecastAnswerError::Kind::missingTimes, "model comparison answer: no hourly times");
  }
  std::map<std::string, PointForecast> forecasts;
  for (const std::string_view id : kComparisonModelIds) {
    const std::string suffix = "_" + std::string(id);
    nlohmann::json own = nlohmann::json::object();
    for (const auto& [key, values] : hourly->items()) {
      if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        own[key.substr(0, key.size() - suffix.size())] = values;
      }
    }
    if (own.empty()) continue;
    own["time"] = (*hourly)["time"];
    nlohmann::json main = nlohmann::json::object();
    main["hourly"] = std::move(own);
    if (const auto offset = answer.find("utc_offset_seconds"); offset != answer.end()) main["utc_offset_seconds"] = *offset;
    try {
      forecasts[std::string(id)] = parseForecastAnswer(main, nlohmann::json::object(), nlohmann::json::object(),
                                                       nlohmann::json::object(), fetchedAt, fromCache, lat, lng);
    } catch (const ForecastServiceError&) {
      // This model has no values for the place: the others still count.
    } catch (const ForecastAnswerError& error) {
      throw ForecastAnswerError(error.kind(), std::string("model comparison: ") + error.what());
    }
  }
  return forecasts;
}

}  // namespace orvane::weather
