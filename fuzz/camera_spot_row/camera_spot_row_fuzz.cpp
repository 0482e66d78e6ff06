// Fuzzes the readers of camera spots: a "CameraLocation" row of the backend
// and the data of a stored marker row. Any JSON is read or skipped without an
// exception; a kept spot lies on the globe, and a marker spot within the radius.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "common/markers/landmark_records.h"
#include "planning/alignment/camera_spot_queries.h"
#include "support/finding.h"

namespace {

bool onGlobe(const orvane::common::GeoPoint& point) {
  return std::abs(point.latitude) <= 90 && std::abs(point.longitude) <= 180;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr double kRadius = 5000;
  const orvane::common::GeoPoint centre{46.0, 7.0};
  const orvane::common::StoredMarkerRow row{.sid = "s", .data = std::string(text), .lat = 46.01, .lng = 7.0};
  if (const auto spot = orvane::planning::localCameraMarkerSpot(row, centre, kRadius)) {
    if (!onGlobe(spot->point)) orvane::fuzz::finding("a camera marker off the globe");
    if (!(spot->distance <= kRadius)) orvane::fuzz::finding("a camera marker beyond the radius");
  }
  const nlohmann::json json = orvane::base::parseJsonOrDiscarded(text);
  if (json.is_discarded() || !json.is_object()) return 0;
  if (const auto spot = orvane::common::readLandmarkCameraSpot(json, centre); spot && !onGlobe(spot->point)) {
    orvane::fuzz::finding("a known camera spot off the globe");
  }
  return 0;
}
