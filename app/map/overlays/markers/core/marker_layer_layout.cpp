/*
 * Plans the marker layer: the drawing order, the hit boxes of a frame and the pin dots to write or
 * remove. It changes nothing itself; the caller applies the returned plans. A dot is tied to its
 * marker by id alone, the base id plus kPinDotSuffix, so planPinDotSync goes from one to the other
 * by adding or cutting the suffix. Its two passes share takesPinDot, so they agree on who gets a
 * dot.
 */
#include "map/overlays/markers/core/marker_layer_layout.h"

namespace orvane::map {
namespace {

constexpr double kPinDotSize = 12;

bool takesPinDot(const MapMarker& marker, const std::optional<std::string>& draggedId) {
  // With no drag, draggedId is empty and unequal to any id, so it rules nothing out.
  return marker.draggable && !isPinDotId(marker.id) && marker.id != draggedId && !marker.secondBitmap;
}

}  // namespace

bool isPinMarkerId(std::string_view id) { return id == kCameraPinMarkerId || id == kScenePinMarkerId; }

std::string pinDotId(std::string_view baseId) {
  std::string id(baseId);
  id += kPinDotSuffix;
  return id;
}

bool isPinDotId(std::string_view id) { return id.ends_with(kPinDotSuffix); }

// The pointers lead into the map, so the result must not be used after a change that moves or
// removes its entries.
std::vector<const MapMarker*> orderedMarkers(const MarkerMap& markers) {
  std::vector<const MapMarker*> ordered;
  ordered.reserve(markers.size());
  for (const auto& [id, marker] : markers) {
    if (!isPinMarkerId(id)) ordered.push_back(&marker);
  }
  for (const std::string_view pin : {kCameraPinMarkerId, kScenePinMarkerId}) {
    if (const auto found = markers.find(std::string(pin)); found != markers.end()) ordered.push_back(&found->second);
  }
  return ordered;
}

std::vector<HitBoxPlacement> layoutHitBoxes(const MarkerMap& markers,
                                       const std::map<std::string, common::PlanePoint>& screenPositions,
                                       const std::optional<std::string>& quickZoomMarkerId, bool cameraMoving) {
  std::vector<HitBoxPlacement> boxes;
  if (screenPositions.empty()) return boxes;
  for (const MapMarker* marker : orderedMarkers(markers)) {
    if (!marker->draggable) continue;
    const auto point = screenPositions.find(marker->id);
    if (point == screenPositions.end()) continue;
    // A quick zoom outranks cameraMoving: its marker keeps its box while the camera moves, and the
    // others lose theirs.
    const bool shown = quickZoomMarkerId ? *quickZoomMarkerId == marker->id : !cameraMoving;
    if (!shown) continue;
    HitBoxPlacement box{marker->id, hitBoxRect(*marker, point->second), std::nullopt};
    if (isPinMarkerId(marker->id)) {
      box.circle = pinHitCircle(box.rect.width(), box.rect.height(), marker->anchorX, marker->anchorY);
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

MapMarker makePinDotMarker(const MapMarker& base, const std::string& image, double pixelRatio) {
  MapMarker dot;
  dot.id = pinDotId(base.id);
  dot.position = base.position;
  dot.bitmap = image;
  dot.pixelRatio = pixelRatio;
  dot.width = kPinDotSize;
  dot.height = kPinDotSize;
  dot.anchorX = 0.5;
  dot.anchorY = 0.5;
  // Not draggable, so layoutHitBoxes gives the dot no box.
  dot.draggable = false;
  dot.drawingOrder = base.drawingOrder - 1;
  return dot;
}

PinDotChanges planPinDotSync(const MarkerMap& markers,
                             const std::optional<std::string>& draggedId) {
  PinDotChanges changes;
  for (const auto& [id, marker] : markers) {
    if (!takesPinDot(marker, draggedId)) continue;
    const auto dot = markers.find(pinDotId(id));
    // An exact comparison works because makePinDotMarker copies the position; the two differ once
    // the base has moved.
    if (dot != markers.end() && dot->second.position.latitude == marker.position.latitude &&
        dot->second.position.longitude == marker.position.longitude) {
      continue;
    }
    changes.baseIds.push_back(id);
  }
  for (const auto& [id, marker] : markers) {
    if (!isPinDotId(id)) continue;
    // isPinDotId has just confirmed the suffix, so the length cannot go below zero.
    const auto base = markers.find(id.substr(0, id.size() - kPinDotSuffix.size()));
    // A dragged marker fails this test and loses its dot; the first pass asks for a new one after
    // the drag.
    if (base != markers.end() && takesPinDot(base->second, draggedId)) continue;
    changes.removedDotIds.push_back(id);
  }
  return changes;
}

}  // namespace orvane::map
