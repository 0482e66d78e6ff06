// Fuzzes the reading of eclipse path files (KML from the cloud backend or the
// offline folder): the UTF-8 decoding, the XML reader and the styles,
// coordinates and antimeridian splits. Malformed text may only fail with
// XmlDocumentError naming the file; every line it gives has at least two
// points, every polygon at least three, and every coordinate is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/eclipse_overlay/eclipse_kml_reader.h"
#include "map/regions/xml_document_reader.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace orvane::map;
  using namespace orvane::planning;
  const auto finite = [](const orvane::common::GeoPoint& p) {
    return std::isfinite(p.latitude) && std::isfinite(p.longitude);
  };
  try {
    const EclipseOverlayShapes shapes = parseEclipseKml("fuzz.kml", bytes);
    for (const MapPolyline& line : shapes.polylines) {
      if (line.points.size() < 2) orvane::fuzz::finding("a line of fewer than two points");
      for (const auto& point : line.points) {
        if (!finite(point)) orvane::fuzz::finding("a line point that is no number");
      }
    }
    for (const MapPolygon& polygon : shapes.polygons) {
      if (polygon.outerRing.size() < 3) orvane::fuzz::finding("a polygon of fewer than three points");
      for (const auto& point : polygon.outerRing) {
        if (!finite(point)) orvane::fuzz::finding("a polygon point that is no number");
      }
    }
  } catch (const XmlDocumentError& error) {
    if (!std::string_view(error.what()).starts_with("fuzz.kml: ")) orvane::fuzz::finding("an error without the file");
  }
  return 0;
}
