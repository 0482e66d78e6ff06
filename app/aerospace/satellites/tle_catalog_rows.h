#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/station_data_cache.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The backend class of the archive of element-set catalogues.
inline constexpr const char* kTleCatalogClass = "TLE";

// The newest row at or before `instant` (UTC) from the backend, asked with
// {"createdAt": {"$lte": <instant>}} newest first; none for no row, any status
// but 200, a row more than 7 days from the instant, or when no backend
// endpoint is set. Network errors pass on.
QCoro::Task<std::optional<StationDataCache>> latestTleCatalogRowBefore(base::DateTime instant);

}  // namespace orvane::aerospace
