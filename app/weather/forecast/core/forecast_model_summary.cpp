#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

bool agreesWithBestMatch(const ForecastModelSummary& summary) {
  return summary.meanDifference && *summary.meanDifference <= kBestMatchAgreementPoints;
}

}  // namespace orvane::weather
