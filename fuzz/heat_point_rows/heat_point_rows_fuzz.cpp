// Fuzzes the reading of the cloud backend's popular places ("Landmark" and
// "CameraLocation" rows) for the popularity heat map: the JSON decoding and
// every row of "results". A row gives a place with a finite location and a
// weight of at least 1, or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "map/overlays/heatmap/popularity_tile_cache.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json body = orvane::base::parseJsonOrDiscarded(text);
  if (body.is_discarded() || !body.is_object()) return 0;
  const auto results = body.find("results");
  if (results == body.end() || !results->is_array()) return 0;
  for (const nlohmann::json& row : *results) {
    for (auto kind : {orvane::map::HeatKind::landmark, orvane::map::HeatKind::cameraLocation}) {
      const auto point = orvane::map::parseHeatPoint(row, kind);
      if (!point) continue;
      if (point->weight < 1) orvane::fuzz::finding("a weight below 1");
      if (!std::isfinite(point->location.latitude) || !std::isfinite(point->location.longitude)) {
        orvane::fuzz::finding("a location that is no number");
      }
      if (point->kind != kind) orvane::fuzz::finding("a place of another kind");
    }
  }
  return 0;
}
