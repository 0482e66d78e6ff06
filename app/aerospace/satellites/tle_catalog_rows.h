#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/tle_catalog_row.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The backend class of the archive of element-set catalogues.
inline constexpr const char* kTleCatalogClass = "TLE";

// The newest row at or before `instant` (UTC) from the backend, asked with
// {"createdAt": {"$lte": <instant>}} newest first; none for no row, any status
// but 200, or a row more than 7 days from the instant. Network errors pass
// on.
QCoro::Task<std::optional<TleCatalogRow>> latestTleCatalogRowBefore(base::DateTime instant);

}  // namespace orvane::aerospace
