#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// A forecast model's verdict on the evaluated window; none when it gives none.
// The weather views judge a night or a sight line with the first three.
enum class ForecastVerdict { good, fair, poor, none };
using Verdict = ForecastVerdict;

// How well the cloud models agree over a window.
enum class Confidence { high, medium, low };

// How one forecast model ("gfs_seamless", "icon_seamless", "ecmwf_ifs025")
// sees the evaluated window: the dark run of a night, or the samples of a
// body above the horizon.
struct ForecastModelSummary {
  std::string modelId{};
  ForecastVerdict verdict = ForecastVerdict::none;
  double meanValue = 0;         // percent, over the window
  int bestRunMinutes = 0;       // length of the model's best run
  // Start and end of that run; none without a run.
  std::optional<base::DateTime> runStart{};
  std::optional<base::DateTime> runEnd{};
  // Mean absolute difference from the automatic best-match values,
  // percentage points; none when not computed.
  std::optional<double> meanDifference{};
};

using ModelWindowSummary = ForecastModelSummary;
using ModelVisibility = ForecastModelSummary;

// A model summary agrees with the best match within this many points.
inline constexpr double kBestMatchAgreementPoints = 5;

// The confidence of a cloud spread between the models (percentage points):
// high below 15, medium below 35, low from 35 and for NaN.
Confidence confidenceOfSpread(double spread);

// Whether the summary's mean difference is known and at most five points.
bool agreesWithBestMatch(const ForecastModelSummary& summary);

}  // namespace orvane::weather
