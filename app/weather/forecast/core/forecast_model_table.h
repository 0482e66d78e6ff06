#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::weather {

// One forecast model the forecast service offers: its id (none for the
// service's own best-match blend) and its display label.
struct ForecastModelRow {
  std::optional<std::string> id;
  std::string label;
};

// The models in the order the model picker lists them.
const std::vector<ForecastModelRow>& forecastModelTable();

// The row of `id`, or none when the table does not know it.
const ForecastModelRow* findForecastModel(std::string_view id);

// The model id of the WeatherNext ensemble mean, which the ensemble endpoint serves.
inline constexpr std::string_view kWeatherNextEnsembleMean = "google_weathernext2_ensemble_mean";

// Whether `model` is the WeatherNext ensemble mean.
bool isWeatherNextEnsembleMean(const std::optional<std::string>& model);

// Whether `model` is one of the regional short-range models, whose forecasts
// reach two days.
bool isShortRangeModel(const std::optional<std::string>& model);

// "GFS", "ICON" and "ECMWF" for the three comparison models, else the table's
// label of the model, else the id itself; none gives the empty text.
std::string forecastModelShortLabel(const std::optional<std::string>& model);

// "&models=" and the id; the empty text for none (the service's best match).
std::string modelsQueryPart(const std::optional<std::string>& model);

}  // namespace orvane::weather
