#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "base/zone_rules.h"
#include "weather/firefall/core/firefall_forecast.h"

namespace orvane::weather {

// The card-cache kind and network-log source of the firefall forecast.
inline constexpr const char* kFirefallCacheKind = "firefall";

// A firefall forecast request that gave no answer to read: a 404 (`notFound`,
// "not found"), or another status without a usable body and no saved answer
// (`status`).
class FirefallFetchError : public std::runtime_error {
 public:
  enum class Kind { notFound, status };
  FirefallFetchError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One load's forecast and where it came from.
struct FirefallFetchResult {
  FirefallForecast forecast;
  bool fromCache = false;  // a saved answer stood in (a failed request, or offline)
  std::optional<base::DateTime> fetchedAt{};
};

// The Los Angeles zone of the system's time-zone database, made anew for the
// thread that asks. Throws base::ZoneRulesError when the database lacks it.
std::shared_ptr<const base::IanaZone> fallTimeZone();

// The forecast service's "/v1/forecast" address for the fall: hourly cloud,
// precipitation, temperature and snowfall and the daily sums, in Los Angeles
// time, from `today`'s date to 15 days later.
std::string firefallForecastUrl(const base::DateTime& today);

// The forecast through the card cache (30 minutes; none with `force`), 15 s
// at most, scored at `now` (device-local) off the UI thread. Throws
// FirefallFetchError (404: notFound; another status without a saved answer:
// status), the request's own error, and FirefallAnswerError for an empty
// answer, a body that is no JSON or an answer of another shape when no saved
// answer stands in for it (such an answer is never saved).
QCoro::Task<FirefallFetchResult> fetchFirefallForecast(bool force, base::DateTime now = base::DateTime::now());

}  // namespace orvane::weather
