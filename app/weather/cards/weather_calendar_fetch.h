#pragma once

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/net/source_result.h"
#include "weather/cards/core/weather_calendar_range.h"

namespace orvane::weather {

// The hourly weather of the local calendar day of `day` at the place, from
// the forecast, the historical-forecast archive or the reanalysis archive as
// the day lies from the local date of `reference`, with the aerosols of the
// air-quality service; both answers go through the card cache (3 hours). An
// error says why there are no hours: the weather request failed, its answer
// was no JSON map or held no hourly times, or its series did not line up. A
// failed air-quality request only leaves the aerosols none (logged). Never
// throws.
QCoro::Task<common::SourceResult<WeatherCalendarRange>> fetchWeatherCalendarDay(base::DateTime day,
                                                                                base::DateTime reference,
                                                                                double latitude, double longitude);

}  // namespace orvane::weather
