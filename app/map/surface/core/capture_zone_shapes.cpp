/*
 * Turns an icon id, a circle or loaded geometry into map shapes without touching the map or any
 * shared state. One colour runs through a zone: it is the stroke as it stands, and captureZoneFill
 * derives the translucent fill from it. Shape ids are built from the caller's prefix, so the same
 * item gets the same ids each time.
 */
#include "map/surface/core/capture_zone_shapes.h"

#include <cmath>

#include "base/number_text.h"
#include "common/geo/geo_shapes.h"

namespace orvane::map {

std::uint32_t captureZoneColour(int iconId) {
  // The first thirteen ids are the classic marker colours; the ranges above
  // are the icon families (places, sky events, weather, water, nature).
  static constexpr std::uint32_t kClassic[] = {0xFFE8421F, 0xFFFF9800, 0xFFFFFF00, 0xFF009245, 0xFF00B7EB,
                                               0xFF0071BC, 0xFFA020F0, 0xFFFFC0CB, 0xFFFFD700, 0xFFC0C0C0,
                                               0xFF964B00, 0xFFFF00FF, 0xFF808000};
  constexpr std::uint32_t kOther = 0xFF666666;
  // The bounds must match the table, whose thirteen entries take indexes 0 to 12.
  if (iconId >= 0 && iconId <= 12) return kClassic[iconId];
  if (iconId >= 100 && iconId <= 199) return 0xFF0071BC;
  // Tested before the next range, which also contains 216 to 220: id 218 gives 0xFFFF9800 here,
  // while 215 falls through to 0xFFC2185B.
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return 0xFFFF9800;
  if (iconId >= 202 && iconId <= 299) return 0xFFC2185B;
  if (iconId >= 300 && iconId <= 399) return 0xFF00B7EB;
  if (iconId >= 400 && iconId <= 499) return 0xFF009245;
  // Negative ids, 13 to 99 and 500 upwards end here.
  return kOther;
}

// The alpha is 0.16 × 255 = 40.8, rounded to 41 (0x29), and replaces whatever alpha the colour
// had: 0xFF009245 becomes 0x29009245.
std::uint32_t captureZoneFill(std::uint32_t colour) {
  const auto alpha = static_cast<std::uint32_t>(std::lround(0.16 * 255));
  return (alpha << 24) | (colour & 0x00FFFFFFu);
}

MapPolygon captureCirclePolygon(const std::string& shapePrefix, const common::GeoPoint& centre, double radiusMetres,
                                std::uint32_t colour) {
  // The id depends on the prefix alone, so a moved or resized circle keeps it. labelPoint holds
  // the exact centre, which moveCaptureCircle reads back to see whether the point changed.
  return MapPolygon{.id = "capture_" + shapePrefix + "_circle",
                    .outerRing = common::makeCirclePolygon(centre, radiusMetres),
                    .strokeColour = colour,
                    .strokeWidth = 2,
                    .fillColour = captureZoneFill(colour),
                    .drawingOrder = kCaptureZoneDrawingOrder,
                    .holes = {},
                    .labelPoint = centre,
                    .labelValue = base::shortestDecimalText(radiusMetres)};
}

// Lines and areas are numbered separately from 0 in their given order, so an id stays the same
// only while that order does. Empty geometry gives two empty lists.
CaptureZoneShapes captureGeometryShapes(const std::string& shapePrefix, const CaptureGeometry& geometry,
                                        std::uint32_t colour) {
  CaptureZoneShapes shapes;
  const std::string prefix = "capture_" + shapePrefix + "_";
  for (std::size_t index = 0; index < geometry.lines.size(); ++index) {
    shapes.polylines.push_back(MapPolyline{.id = prefix + "kml_polyline_" + std::to_string(index),
                                           .points = geometry.lines[index],
                                           .colour = colour,
                                           .width = 2,
                                           .drawingOrder = kCaptureZoneDrawingOrder});
  }
  for (std::size_t index = 0; index < geometry.areas.size(); ++index) {
    const CaptureGeometry::Area& area = geometry.areas[index];
    // Unlike the circle, an area sets no label point or value, and its holes are passed on with
    // the outer ring.
    shapes.polygons.push_back(MapPolygon{.id = prefix + "kml_polygon_" + std::to_string(index),
                                         .outerRing = area.outerRing,
                                         .strokeColour = colour,
                                         .strokeWidth = 2,
                                         .fillColour = captureZoneFill(colour),
                                         .drawingOrder = kCaptureZoneDrawingOrder,
                                         .holes = area.holes});
  }
  return shapes;
}

}  // namespace orvane::map
