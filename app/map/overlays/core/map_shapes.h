#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// The shapes the home map's overlays publish, by owner. Colours are
// 0xAARRGGBB; widths are logical pixels; a higher drawing order is drawn on top.

struct MapPolyline {
  std::string id{};
  std::vector<common::GeoPoint> points{};
  std::uint32_t colour = 0xFF000000u;
  double width = 1;
  int drawingOrder = 0;

  // Equal ids, colours, widths, drawing orders and points in order: an
  // unchanged line is not published again.
  friend bool operator==(const MapPolyline&, const MapPolyline&) = default;
};

struct MapPolygon {
  std::string id{};
  std::vector<common::GeoPoint> outerRing{};
  std::uint32_t strokeColour = 0xFF000000u;
  double strokeWidth = 1;
  std::uint32_t fillColour = 0;
  int drawingOrder = 0;
  std::vector<std::vector<common::GeoPoint>> holes{};
  std::optional<common::GeoPoint> labelPoint{};
  std::optional<std::string> labelValue{};

  // Equal in every member, the holes compared one by one in order.
  friend bool operator==(const MapPolygon&, const MapPolygon&) = default;
};

}  // namespace orvane::map
