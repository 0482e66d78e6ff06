#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The capture geometry attached to a marker or plan: its lines and its areas
// (outer ring and holes), WGS-84.
struct CaptureGeometry {
  struct Area {
    std::vector<common::GeoPoint> outerRing{};
    std::vector<std::vector<common::GeoPoint>> holes{};
    friend bool operator==(const Area&, const Area&) = default;
  };
  std::vector<std::vector<common::GeoPoint>> lines{};
  std::vector<Area> areas{};
  friend bool operator==(const CaptureGeometry&, const CaptureGeometry&) = default;
};

// The shapes of a capture zone as the map controller takes them.
struct CaptureZoneShapes {
  std::vector<MapPolyline> polylines{};
  std::vector<MapPolygon> polygons{};
  friend bool operator==(const CaptureZoneShapes&, const CaptureZoneShapes&) = default;
};

// The capture zone's drawing order among the map's shapes.
inline constexpr int kCaptureZoneDrawingOrder = 3;

// The opaque colour (0xFFRRGGBB) of an item's zone by its icon id: the
// category colours of the marker icons, #666666 for ids without one.
std::uint32_t captureZoneColour(int iconId);

// The area fill of a zone colour: the same colour at 16 % opacity.
std::uint32_t captureZoneFill(std::uint32_t colour);

// The circle of an item without geometry: id "capture_" + prefix +
// "_circle", 64 points at `radiusMetres` around `centre`, stroke 2 in
// `colour`, the fill at 16 %, labelled at the centre with the radius.
MapPolygon captureCirclePolygon(const std::string& shapePrefix, const common::GeoPoint& centre, double radiusMetres,
                                std::uint32_t colour);

// The zone of an item's geometry: one line per geometry line ("capture_" +
// prefix + "_kml_polyline_" + index, width 2) and one area per geometry area
// ("capture_" + prefix + "_kml_polygon_" + index, stroke 2, 16 % fill), all
// in `colour` at the capture zone's drawing order.
CaptureZoneShapes captureGeometryShapes(const std::string& shapePrefix, const CaptureGeometry& geometry,
                                        std::uint32_t colour);

}  // namespace orvane::map
