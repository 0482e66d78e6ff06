#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "platform/core/completer.h"
#include "weather/forecast/core/cloud_profile_request.h"

namespace orvane::weather {

// The callers waiting on a profile request in flight.
struct PendingProfileAnswer {
  std::vector<platform::Completer<PressureProfileSet>> waiters;
};

// The last profile answer of a request and when it was stored.
struct StoredProfileAnswer {
  PressureProfileSet profiles;
  base::DateTime fetchedAt;
};

// The answers of the profile requests, process-wide and keyed by the full
// request URL: those in flight (joinable) and the last one received. Entries
// are replaced by newer answers and never evicted.
struct ProfileRequestCache {
  std::map<std::string, std::shared_ptr<PendingProfileAnswer>> pending;
  std::map<std::string, StoredProfileAnswer> answers;
};

// The process's cache, created empty on first use. UI thread only.
ProfileRequestCache& profileRequestCache();

// A stored answer is reused for this long.
inline constexpr base::Duration kProfileReuseAge = base::Duration::minutes(30);

// The cloud profiles (or, with window.humidity, the humidity profiles) of
// the points (degrees, the observer first) for the window's days (the next
// two forecast days without a start), for `model` (none: the selected
// model). Unless forced, an answer younger than 30 minutes for the same URL
// is reused and a request in flight for it is joined; a forced request is
// never joined but stores its answer. A failure stores nothing and reaches
// the caller: ForecastServiceError quota (without sending while the quota
// block is in force, or after a quota answer), FetchOutcomeError badData for
// an error object or an answer it cannot read, server for a status other
// than 200, else the request's own failure.
QCoro::Task<PressureProfileSet> fetchCloudProfiles(std::vector<std::pair<double, double>> points, bool force,
                                                   std::optional<std::string> model = std::nullopt,
                                                   CloudProfileWindow window = {});

// Tests start from an empty cache.
void resetProfileRequestCacheForTesting();

}  // namespace orvane::weather
