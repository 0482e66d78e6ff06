/*
 * Holds the fixed list of selectable forecast models and answers questions about a model id: its
 * row, its short label, its range class and its query text. An empty optional stands for no
 * particular model throughout.
 */
#include "weather/forecast/core/forecast_model_table.h"

#include <algorithm>
#include <array>

namespace orvane::weather {

const std::vector<ForecastModelRow>& forecastModelTable() {
  // Built once on the first call and kept until the program ends, so pointers to its rows stay
  // valid.
  static const std::vector<ForecastModelRow> table{
      {std::nullopt, ""},
      {"google_weathernext2_ensemble_mean", "WeatherNext"},
      {"ecmwf_ifs025", "ECMWF"},
      {"gfs_seamless", "GFS · NOAA"},
      {"icon_seamless", "ICON · DWD"},
      {"ukmo_seamless", "UKMO"},
      {"meteofrance_seamless", "Météo-France"},
      {"jma_seamless", "JMA"},
      {"gem_seamless", "GEM · Canada"},
      {"cma_grapes_global", "CMA · China"},
      {"gfs_hrrr", "HRRR · US 3km"},
      {"icon_d2", "ICON-D2 · C. Europe"},
      {"arome_france_hd", "AROME · France"},
      {"ukmo_uk_deterministic_2km", "UKMO · UK 2km"},
      {"jma_msm", "JMA MSM · Japan"},
  };
  return table;
}

// Cannot return the first row, because an empty optional never equals an id, not even an empty
// text.
const ForecastModelRow* findForecastModel(std::string_view id) {
  for (const ForecastModelRow& row : forecastModelTable()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

bool isWeatherNextEnsembleMean(const std::optional<std::string>& model) {
  return model && *model == kWeatherNextEnsembleMean;
}

bool isShortRangeModel(const std::optional<std::string>& model) {
  static constexpr std::array<std::string_view, 5> kShortRange{"gfs_hrrr", "icon_d2", "arome_france_hd",
                                                               "ukmo_uk_deterministic_2km", "jma_msm"};
  return model && std::find(kShortRange.begin(), kShortRange.end(), *model) != kShortRange.end();
}

std::string forecastModelShortLabel(const std::optional<std::string>& model) {
  if (!model) return "";
  // These ids are answered before the table is searched, which would give longer labels such as
  // "GFS · NOAA". An unknown id is returned as it is.
  if (*model == "gfs_seamless") return "GFS";
  if (*model == "icon_seamless") return "ICON";
  if (*model == "ecmwf_ifs025") return "ECMWF";
  if (const ForecastModelRow* row = findForecastModel(*model)) return row->label;
  return *model;
}

std::string modelsQueryPart(const std::optional<std::string>& model) {
  // Starts with "&", so it must follow an earlier query parameter.
  return model ? "&models=" + *model : std::string();
}

}  // namespace orvane::weather
