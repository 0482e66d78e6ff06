#include "map/overlays/home_map_controller.h"

#include <utility>

namespace orvane::map {

HomeMapController& HomeMapController::instance() {
  static HomeMapController controller;
  return controller;
}

void HomeMapController::putMarker(MapMarker marker) {
  std::string id = marker.id;
  markers_.insert_or_assign(std::move(id), std::move(marker));
  notifyChanged();
}

bool HomeMapController::removeMarker(const std::string& id) {
  if (markers_.erase(id) == 0) return false;
  notifyChanged();
  return true;
}

void HomeMapController::setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                                         std::vector<MapPolygon> polygons) {
  if (polylines.empty() && polygons.empty()) {
    removeOverlayShapes(owner);
    return;
  }
  OverlayShapes shapes{std::move(polylines), std::move(polygons)};
  const auto shown = shapes_.find(owner);
  if (shown != shapes_.end() && shown->second == shapes) return;
  shapes_.insert_or_assign(owner, std::move(shapes));
  notifyChanged();
}

void HomeMapController::removeOverlayShapes(const std::string& owner) {
  if (shapes_.erase(owner) != 0) notifyChanged();
}

}  // namespace orvane::map
