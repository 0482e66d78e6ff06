/*
 * Builds the address of a one-day pressure-level request. The ensemble-mean test on the model
 * decides the level list, the host, the path and whether a key parameter follows, so these must
 * change together. The hourly list is every level combined with every variable: 13 × 6 = 78 names
 * for the ensemble mean, else 24 × 6 = 144.
 */
#include "weather/forecast/core/sounding_request.h"

#include <array>
#include <string_view>

#include "base/number_text.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {

namespace {

// Four decimals of a degree are about 11 m of latitude.
std::string fourDecimals(double value) { return base::fixedTextTiesEven(value, 4); }

}  // namespace

const std::vector<int>& soundingPressureLevels(const std::optional<std::string>& model) {
  // Both lists are built on first use and live until the program ends, so the returned reference
  // stays valid for callers.
  static const std::vector<int> ensemble{1000, 925, 850, 700, 600, 500, 400, 300, 250, 200, 150, 100, 50};
  static const std::vector<int> full{1000, 975, 950, 925, 900, 850, 800, 750, 700, 650, 600, 550,
                                     500,  450, 400, 350, 300, 250, 200, 150, 100, 70,  50,  30};
  return isWeatherNextEnsembleMean(model) ? ensemble : full;
}

std::string soundingUrl(const ForecastRequestContext& context, const std::optional<std::string>& model,
                        const std::string& day, double latitude, double longitude) {
  static constexpr std::array<std::string_view, 6> kVariables{"temperature",  "relative_humidity",
                                                              "geopotential_height", "cloud_cover",
                                                              "wind_speed",   "wind_direction"};
  std::string hourly;
  for (const int level : soundingPressureLevels(model)) {
    for (const std::string_view variable : kVariables) {
      if (!hourly.empty()) hourly += ',';
      // Gives names such as temperature_1000hPa, with all six variables of one level before the
      // next level.
      hourly += std::string(variable) + "_" + std::to_string(level) + "hPa";
    }
  }
  const bool ensemble = isWeatherNextEnsembleMean(model);
  std::string url = ensemble ? context.hosts.ensemble : forecastHost(context);
  url += ensemble ? "/v1/ensemble" : "/v1/forecast";
  url += "?latitude=" + fourDecimals(latitude) + "&longitude=" + fourDecimals(longitude);
  url += "&hourly=" + hourly + "&start_date=" + day + "&end_date=" + day + "&timezone=auto";
  if (model) url += "&models=" + *model;
  if (!ensemble) url += weatherApiKeyParam(context);
  return url;
}

bool soundingDayInReach(long long dayOffset) { return dayOffset >= -5 && dayOffset <= 15; }

}  // namespace orvane::weather
