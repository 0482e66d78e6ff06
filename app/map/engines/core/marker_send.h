#pragma once

#include <cstdint>
#include <string>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_marker.h"

namespace orvane::map {

// What a map page was last told about one marker: its position in the
// page's datum and how it looked.
struct SentMarker {
  common::GeoPoint position{};
  std::uint64_t signature = 0;
};

// A hash of what a marker looks like, not of where it is: its picture (the
// bytes shown, or the hue when it has none), size, anchor, drag flag, z-index
// and title. Two markers with the same signature look the same on a page.
std::uint64_t markerSignature(const MapMarker& marker);

// How a marker is drawn by a page, in logical pixels: the picture's size, the
// anchor measured from its top-left corner and, for draggable markers on the
// Google page, the drag handle (a circle offset from the anchor).
struct MarkerSendGeometry {
  bool ownPicture = false;
  double width = 0;
  double height = 0;
  double anchorX = 0;
  double anchorY = 0;
  double handleDx = 0;
  double handleDy = 0;
  double handleRadius = 0;
};

// A marker without a picture is the default pin, 24 × 32 with its tip at the
// bottom centre; one with a picture keeps its size (40 × 40 when it has
// none) and anchor. The two pins' handle sits on the pin's head.
MarkerSendGeometry markerSendGeometry(const MapMarker& marker);

// The PNG bytes a page shows for the marker; empty when it has no picture.
const std::string& markerPicture(const MapMarker& marker);

}  // namespace orvane::map
