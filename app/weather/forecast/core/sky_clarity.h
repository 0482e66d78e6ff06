#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/forecast_model_summary.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/hour_runs.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The line of sight towards one sunrise or sunset: a sky clarity card row.
struct SunsetSightLine {
  HorizonEvent event{};
  Verdict verdict = Verdict::good;
};

// Sunset and sunrise rows are listed until this long after the event.
inline constexpr base::Duration kSightLineShownAfter = base::Duration::minutes(90);

// The rows shown at `now`: those whose event is after now − 90 minutes, the first two.
std::vector<SunsetSightLine> shownSunsetSightLines(const std::vector<SunsetSightLine>& rows,
                                                   const base::DateTime& now);

// The dew spread (°C) at or below which the lens may dew.
inline constexpr double kDewSpreadLimit = 2.5;
// The first hour of the window's range with the Sun below −6° and a dew
// spread (temperature − dew point; 99 when either is missing) of at most
// 2.5 °C; none when there is none.
std::optional<ForecastHour> dewRiskHour(const WeatherWindow& window);

// From this wind (km/h) the seeing is shaky.
inline constexpr double kShakyWindKmh = 25;
bool isShakySeeing(double windKmh);

// Of two hours the one with the lower Sun; the second on equal altitudes.
const ForecastHour& darkestHour(const ForecastHour& a, const ForecastHour& b);
// The hour the dark-hour conditions describe: of the window's hours with the
// Sun below −18°, the darkest (the later on equal altitudes); without one,
// the middle hour (index count / 2); none without hours.
std::optional<ForecastHour> representativeDarkHour(const WeatherWindow& window);

// How hazy the air is by its aerosol optical depth.
enum class HazeLevel { none, clean, hazy, murky };
// None without a depth; murky from 0.5, hazy from 0.25, else clean.
HazeLevel hazeLevelOf(std::optional<double> aerosolOpticalDepth);

// The verdict of a cloud layer's cover (%): good to 25, fair to 60, else poor
// (also for NaN).
Verdict cloudLayerVerdict(double cover);
// The verdict of the Moon: poor when up at least 45 % lit; else fair from
// 25 % lit; else good.
Verdict moonVerdict(bool moonUp, double illumination);
// The transparency bar's fill by the aerosol optical depth: depth / 0.6, in 0..1.
double transparencyFraction(double aerosolOpticalDepth);

// One night of the best-night list.
struct NightSummary {
  base::DateTime date{};  // the window's darkStart
  Verdict verdict = Verdict::poor;
  std::optional<ClearWindowSpan> bestClearSpan{};
  double moonIllumination = 0;  // 0..1
  std::optional<double> cloudSpread{};  // percentage points
};

// At most this many nights are listed.
inline constexpr std::size_t kBestNightCount = 6;
// The coming nights from `now`: each the window found from the previous
// night's darkEnd + 6 hours, at most six, until there is none.
std::vector<NightSummary> bestNightSummaries(const PointForecast& forecast, const base::DateTime& now);

}  // namespace orvane::weather
