#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// Walks one series of a GFZ Kp index service JSON answer ({"datetime": [...],
// "<series>": [...]}), handing each numeric value with its UTC time to
// `callback`, pairs up to the shorter list. An answer that does not decode
// ends the walk quietly; what was handed on stays.
void parseGfzSeries(const std::optional<std::string>& text, std::string_view seriesName,
                    const std::function<void(const base::DateTime& utc, double value)>& callback);

// The days of a span from the "Kp", "ap" and "SN" series answers; only days
// with Kp values are produced, in the order their first Kp value came.
std::vector<GeomagneticDay> buildGfzRangeDays(const std::optional<std::string>& kpText,
                                              const std::optional<std::string>& apText,
                                              const std::optional<std::string>& snText);

// "2026-12-16T21:00:00Z" from the date-time's own fields.
std::string gfzHourStamp(const base::DateTime& time);

}  // namespace orvane::weather
