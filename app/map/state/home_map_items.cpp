/*
 * Stores what the overlays publish and signals a write in two ways: a counter for its kind goes
 * up, and the callback given at construction runs. Markers and tile overlays are read straight
 * from their maps, while shapes are kept by owner and flattened into two lists after a change.
 * Removing an unknown id or setting equal shapes returns before any signal.
 */
#include "map/state/home_map_items.h"

#include <algorithm>
#include <utility>

namespace orvane::map {

HomeMapItems::HomeMapItems(std::function<void()> changed) : changed_(std::move(changed)) {}

void HomeMapItems::markersWritten() {
  markersChanges_.setValue(markersChanges_.value() + 1);
  // The callback is empty by default, and calling an empty std::function throws.
  if (changed_) changed_();
}

void HomeMapItems::tileOverlaysWritten() {
  tileOverlaysChanges_.setValue(tileOverlaysChanges_.value() + 1);
  if (changed_) changed_();
}

void HomeMapItems::putMarker(MapMarker marker) {
  // The id is copied because the marker is moved from in the next call, which would leave a key
  // referring to its own id unreliable.
  const std::string id = marker.id;
  markers_.insert_or_assign(id, std::move(marker));
  markersWritten();
}

bool HomeMapItems::removeMarker(const std::string& id) {
  if (markers_.erase(id) == 0) return false;
  markersWritten();
  return true;
}

void HomeMapItems::replaceMarkersWithPrefix(std::string_view prefix, std::vector<MapMarker> markers) {
  const bool anyMatching = std::any_of(markers_.begin(), markers_.end(),
                                       [prefix](const auto& entry) { return entry.first.starts_with(prefix); });
  if (!anyMatching && markers.empty()) return;
  // Rebuilt with the kept markers first and the new ones after them, so a replaced group moves to
  // the end: with prefix "a_", the markers a_1, b_1 and a new a_1 end up as b_1, a_1.
  Markers next;
  for (const auto& [id, marker] : markers_) {
    if (!id.starts_with(prefix)) next.insert_or_assign(id, marker);
  }
  for (auto& marker : markers) {
    const std::string id = marker.id;
    next.insert_or_assign(id, std::move(marker));
  }
  markers_ = std::move(next);
  markersWritten();
}

void HomeMapItems::setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                                         std::vector<MapPolygon> polygons) {
  if (polylines.empty() && polygons.empty()) {
    removeOverlayShapes(owner);
    return;
  }
  OverlayShapes shapes{std::move(polylines), std::move(polygons)};
  const auto shown = shapes_.find(owner);
  // The comparison includes order, so the same lines in another order count as a change.
  if (shown != shapes_.end() && shown->second == shapes) return;
  shapes_.insert_or_assign(owner, std::move(shapes));
  publishOverlayShapes();
}

void HomeMapItems::removeOverlayShapes(const std::string& owner) {
  if (shapes_.erase(owner) != 0) publishOverlayShapes();
}

void HomeMapItems::publishOverlayShapes() {
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  for (const auto& [owner, shapes] : shapes_) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    polygons.insert(polygons.end(), shapes.polygons.begin(), shapes.polygons.end());
  }
  // Both lists are replaced and both counters go up even when only one kind changed, but the
  // callback runs once, when both lists are complete.
  polylines_ = std::move(polylines);
  polylinesChanges_.setValue(polylinesChanges_.value() + 1);
  polygons_ = std::move(polygons);
  shapesChanges_.setValue(shapesChanges_.value() + 1);
  if (changed_) changed_();
}

void HomeMapItems::addTileOverlay(TileOverlay overlay) {
  const std::string id = overlay.id;
  tileOverlays_.insert_or_assign(id, std::move(overlay));
  tileOverlaysWritten();
}

bool HomeMapItems::removeTileOverlay(const std::string& id) {
  if (tileOverlays_.erase(id) == 0) return false;
  tileOverlaysWritten();
  return true;
}

// The counters stay as they are and the callback does not run, so emptying the items is not
// signalled.
void HomeMapItems::resetForTesting() {
  markers_.clear();
  shapes_.clear();
  tileOverlays_.clear();
  polylines_.clear();
  polygons_.clear();
  shownDeviceLocation_.setValue(std::nullopt);
}

}  // namespace orvane::map
