#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {

const std::vector<ForecastModelRow>& forecastModelTable() {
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

const ForecastModelRow* findForecastModel(std::string_view id) {
  for (const ForecastModelRow& row : forecastModelTable()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace orvane::weather
