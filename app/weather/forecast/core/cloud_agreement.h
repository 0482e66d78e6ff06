#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

struct CloudAgreement {
  Confidence confidence = Confidence::medium;
  // The compared models, cloudiest first, with ">" or "≥" between them
  // ("ECMWF ≥ GFS > ICON"); none when they are close enough.
  std::optional<std::string> modelOrder{};
  friend bool operator==(const CloudAgreement&, const CloudAgreement&) = default;
};

// The agreement of the three comparison models over the hours from `from`
// to `from` + 8 h (both included): the mean cloud spread gives the confidence
// (below 15 high, below 35 medium, else low; medium without spread values);
// when the cloudiest and the clearest model means lie 15 points or more
// apart, the models' order.
CloudAgreement computeCloudAgreement(const PointForecast& forecast, const base::DateTime& from);

}  // namespace orvane::weather
