#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"

namespace orvane::common::inline markers {

// A "Marker" row holding a value of an unexpected type; the fetch that read it fails.
class OnlineMarkerReadError : public std::runtime_error {
 public:
  explicit OnlineMarkerReadError(const std::string& what)
      : std::runtime_error("shared marker row: " + what) {}
};

// Reads a row of the backend class "Marker": the position converted from
// GCJ-02 inside mainland China, height and width from millimetres (kept only
// when above 0), the base height from millimetres whenever stored, radius 50 m
// when absent or not positive, active when absent. None for a row that is not
// a map or has no "location" inside the coordinate ranges. Throws
// OnlineMarkerReadError when a read field holds another type.
std::optional<OnlineMarker> readOnlineMarker(const nlohmann::json& row);

// The six rating slots of a row: "ratings" when it is a list, else the keys
// "rating0" to "rating5", each falling back to the next key up when absent.
std::array<int, 6> readOnlineMarkerRatings(const nlohmann::json& row);

// The shared markers inside the WGS-84 box, at most `limit` (20 s): not
// deleted, and active unless the signed-in user is staff. The box is asked
// for in the backend's datum. Any failure (a row that fails to read too) is
// logged and gives an empty list.
QCoro::Task<std::vector<OnlineMarker>> fetchOnlineMarkersInBounds(GeoBox box, int limit = 1000);

// The shared markers of the box as fetchOnlineMarkersInBounds gives them;
// when that gives none (no network, a failing backend), the downloaded copies
// of the offline store. A failing store is logged and gives none.
QCoro::Task<std::vector<OnlineMarker>> sharedMarkersInBounds(GeoBox box, int limit);

// The shared building markers (icons 200 to 299) among the first 200 markers
// of the box 1000 m around the point each way.
QCoro::Task<std::vector<OnlineMarker>> buildingMarkersNear(GeoPoint point);

}  // namespace orvane::common::markers
