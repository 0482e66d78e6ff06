#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"

namespace orvane::common::inline markers {

// Reads a row of the backend class "Marker": the position converted from
// GCJ-02 inside mainland China, lengths from millimetres (kept only when above
// 0), radius 50 m when absent or not positive, active when absent. None for a
// row that is not a map or has no valid "location".
std::optional<OnlineMarker> readOnlineMarkerRow(const nlohmann::json& row);

// The shared markers inside the WGS-84 box, at most `limit` (20 s). The box is
// asked for in the backend's datum. Any failure is logged and gives an empty list.
QCoro::Task<std::vector<OnlineMarker>> fetchOnlineMarkersInBounds(GeoBox box, int limit = 1000);

// The shared building markers (icons 200 to 299) among the first 200 markers
// of the box 1000 m around the point each way.
QCoro::Task<std::vector<OnlineMarker>> buildingMarkersNear(GeoPoint point);

}  // namespace orvane::common::markers
