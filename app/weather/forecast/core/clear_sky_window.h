#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/hour_runs.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The coming dark period of a point forecast: when it is, its clearest
// stretch, how the cloud models agree and whether the Moon is up. Times are
// the forecast hours' wall-clock times.
struct WeatherWindow {
  base::DateTime start{};  // first hour within [darkStart − 3 h, darkEnd + 2 h]
  base::DateTime end{};    // last hour within that range
  std::vector<ForecastHour> hours{};
  base::DateTime darkStart{};  // first and last hour of the dark run
  base::DateTime darkEnd{};
  std::optional<base::DateTime> sunset{};
  std::optional<base::DateTime> sunrise{};
  std::optional<ClearWindowSpan> clearWindow{};  // longest span of cloud ≤ 30 % in the dark run
  Verdict verdict = Verdict::poor;
  Confidence confidence = Confidence::medium;
  double moonIllumination = 0;  // brightest phase while up, 0 when never up
  bool moonUp = false;
  std::optional<double> cloudSpreadMean{};
  std::vector<ModelWindowSummary> modelWindows{};  // GFS, ICON, ECMWF, those with data
};

// The comparison models, in the order the views list them.
inline constexpr std::string_view kComparisonModelIds[] = {"gfs_seamless", "icon_seamless", "ecmwf_ifs025"};

// Minutes a clear (or partly clear) run must span for a good (or fair) night.
inline constexpr std::int64_t kNightVerdictMinutes = 90;

// The coming night from the reference time: the earliest dark run (Sun below
// −18°, else −12°, −6°, 0°) that has not ended; none for fewer than 4 hours
// or without a dark run.
std::optional<WeatherWindow> buildWeatherWindow(const std::vector<ForecastHour>& hours,
                                                const base::DateTime& referenceTime);

// How one comparison model sees the dark hours; none when the model has no
// value in any of them.
std::optional<ModelWindowSummary> summariseModelWindow(const std::vector<ForecastHour>& darkHours,
                                                       std::string_view modelId);

}  // namespace orvane::weather
