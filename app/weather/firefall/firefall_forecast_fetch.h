#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/zone_rules.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/firefall/core/firefall_forecast.h"

namespace orvane::weather {

// The card-cache kind and network-log source of the firefall forecast.
inline constexpr const char* kFirefallCacheKind = "firefall";
// The source as its errors name it.
inline constexpr const char* kFirefallSource = "firefall forecast";

// The Los Angeles zone of the system's time-zone database, made anew for the
// thread that asks. Throws base::ZoneRulesError when the database lacks it.
std::shared_ptr<const base::IanaZone> fallTimeZone();

// The forecast service's "/v1/forecast" address for the fall: hourly cloud,
// precipitation, temperature and snowfall and the daily sums, in Los Angeles
// time, from `today`'s date to 15 days later.
std::string firefallForecastUrl(const base::DateTime& today);

// The forecast through the card cache (30 minutes; none with `force`), 15 s
// at most, scored at `now` (device-local) off the UI thread, with its fetch
// time and whether a saved answer stood in (a failed request, or offline).
// Never throws; the error's outcome is what the card tells: a 404, an empty
// answer, a body that is no JSON or an answer of another shape (when no saved
// answer stands in for it; such an answer is never saved) give badData,
// another status without a saved answer server, a failed request its own
// kind (a machine without network is unreachable), anything else unknown.
QCoro::Task<common::SourceResult<common::Fetched<FirefallForecast>>> fetchFirefallForecast(
    bool force, base::DateTime now = base::DateTime::now());

}  // namespace orvane::weather
