#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "base/date_time.h"
#include "common/backend/backend_json.h"
#include "home/sky_records/core/station_element_row.h"

namespace orvane::home {

// The newest row of the backend class "TLE" that meets `where` (a backend
// query condition). None for any status but 200, an empty result or a row
// without its id, "active" file or creation time, and while no backend
// address is set. Time-outs and network
// failures arrive as platform::HttpError.
QCoro::Task<std::optional<StationElementRow>> fetchStationElementRow(common::BackendJson where);

// The row that was current at `time`: the newest one created at or before it,
// when that creation lies at most 7 days from `time`.
QCoro::Task<std::optional<StationElementRow>> fetchStationElementRowAt(base::DateTime time);

}  // namespace orvane::home
