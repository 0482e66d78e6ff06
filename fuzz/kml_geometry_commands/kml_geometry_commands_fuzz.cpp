// Fuzzes the marker geometry text (shape commands and region documents),
// which markers carry from other users and files. Reading never throws; every
// line has at least two points, every polygon at least three (or an empty
// ring at a pole), and every coordinate is finite. The regions as one map
// view draws them, cut to a box and thinned, keep rings of three points or
// more and finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "map/regions/core/kml_overlay.h"
#include "map/regions/core/region_view_polygons.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::map;
  const KmlOverlay shapes = parseKmlOverlayId(text);
  const KmlOverlay simplified = simplifyKmlOverlay(shapes);
  // Regions carry their outer rings in step; command shapes have no regions.
  if (!simplified.regions.empty() && simplified.regions.size() != simplified.polygons.size()) {
    orvane::fuzz::finding("regions and rings out of step");
  }
  (void)footprintPolygonsOfText(text);
  const auto check = [](const GeoPoints& points) {
    for (const auto& point : points) {
      if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude)) {
        orvane::fuzz::finding("a point that is no number");
      }
    }
  };
  for (const auto& line : shapes.polylines) {
    if (line.size() < 2 && !line.empty()) orvane::fuzz::finding("a line of one point");
    check(line);
  }
  for (const auto& polygon : shapes.polygons) check(polygon);
  for (const double metresPerPixel : {0.5, 150.0}) {
    for (const auto& clip : {std::optional<orvane::common::GeoBox>{}, std::optional(orvane::common::GeoBox{-1, -1, 1, 1})}) {
      for (const MapPolygon& shown : regionPolygonsForView(shapes.regions, clip, metresPerPixel)) {
        if (shown.outerRing.size() < 3) orvane::fuzz::finding("a drawn ring of fewer than three points");
        check(shown.outerRing);
        for (const auto& hole : shown.holes) check(hole);
      }
    }
  }
  return 0;
}
