#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// A stretch of wall-clock time while a body is above the horizon.
struct AboveHorizonSpan {
  std::optional<base::DateTime> start{};
  std::optional<base::DateTime> end{};
  friend bool operator==(const AboveHorizonSpan&, const AboveHorizonSpan&) = default;
};

inline const AboveHorizonSpan kEmptyAboveHorizonSpan{};

// The next rise or set of a body after a wall-clock start, as a wall-clock
// time; none when there is none.
using BodyEventSearch =
    std::function<std::optional<base::DateTime>(SkyBody body, RiseSet direction, const base::DateTime& wallStart)>;

// The row whose localTime is nearest to the wall-clock time, the earliest of
// equally near rows. The forecast must have rows.
const ForecastHour& closestForecastRow(const PointForecast& forecast, const base::DateTime& wallTime);

// Wall clock to UTC with the UTC offset of the nearest row.
base::DateTime wallTimeToUtc(const PointForecast& forecast, const base::DateTime& wallTime);
// UTC to wall clock with the first row's offset for the whole forecast; the
// result is read like the rows' localTime.
base::DateTime utcToWallTime(const PointForecast& forecast, const base::DateTime& utc);

// The body's altitude at a wall-clock time, linear between rows and held
// beyond the first and last; none without rows or with rows out of order.
std::optional<double> bodyAltitudeAt(const PointForecast& forecast, SkyBody body, const base::DateTime& wallTime);

// The astronomy engine's next rise or set within 4 days of the wall-clock
// start, for an observer at height 0; none when there is none or the search
// cannot run.
std::optional<base::DateTime> nextBodyEvent(const PointForecast& forecast, SkyBody body, RiseSet direction,
                                            const base::DateTime& wallStart, double latitude, double longitude);

// The next Sun event after one minute before dayStart when it falls in
// [dayStart, dayEnd).
std::optional<base::DateTime> nextSunEventWithin(const BodyEventSearch& search, RiseSet direction,
                                                 const base::DateTime& dayStart, const base::DateTime& dayEnd);

// Today's daylight: from midnight to midnight of today's date, bounded by
// the rise and set within it; the whole day or nothing at polar day or night.
AboveHorizonSpan sunAboveHorizonToday(const PointForecast& forecast, const base::DateTime& today,
                                      const BodyEventSearch& search);
AboveHorizonSpan sunAboveHorizonToday(const PointForecast& forecast, const base::DateTime& today, double latitude,
                                      double longitude);

// The last moonrise within the 72 hours before now; none without one.
std::optional<base::DateTime> latestMoonriseBefore(const base::DateTime& now, const BodyEventSearch& search);

// The Moon's current span (from its last rise) or its next one, ending at its
// set or at the horizon end; empty when it does not rise before the horizon end.
AboveHorizonSpan moonAboveHorizonSpan(const PointForecast& forecast, const base::DateTime& now,
                                      const base::DateTime& horizonEnd, const BodyEventSearch& search);
AboveHorizonSpan moonAboveHorizonSpan(const PointForecast& forecast, const base::DateTime& now,
                                      const base::DateTime& horizonEnd, double latitude, double longitude);

}  // namespace orvane::weather
