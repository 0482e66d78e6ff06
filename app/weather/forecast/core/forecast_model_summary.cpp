/*
 * Grades a cloud spread as a confidence and checks a model summary against the agreement limit.
 */
#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

Confidence confidenceOfSpread(double spread) {
  if (spread < 15) return Confidence::high;
  if (spread < 35) return Confidence::medium;
  return Confidence::low;  // also NaN
}

// An unknown difference counts as no agreement.
bool agreesWithBestMatch(const ForecastModelSummary& summary) {
  return summary.meanDifference && *summary.meanDifference <= kBestMatchAgreementPoints;
}

}  // namespace orvane::weather
