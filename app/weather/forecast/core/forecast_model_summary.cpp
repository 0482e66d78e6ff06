#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

bool agreesWithBestMatch(const ForecastModelSummary& summary) {
  return summary.meanDifference && *summary.meanDifference <= kBestMatchAgreementPoints;
}

std::string forecastModelShortLabel(std::string_view modelId) {
  if (modelId == "gfs_seamless") return "GFS";
  if (modelId == "icon_seamless") return "ICON";
  if (modelId == "ecmwf_ifs025") return "ECMWF";
  return std::string(modelId);
}

}  // namespace orvane::weather
