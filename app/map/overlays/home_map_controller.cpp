/*
 * Holds the home map's overlay model in maps keyed by id or owner, and notifies when markers,
 * shapes, tile overlays or the zoom change. Camera moves and screen point queries bypass that
 * notification: they call functions the attached view installs, and a move asked for without a
 * view waits in pendingMove_.
 */
#include "map/overlays/home_map_controller.h"

#include <utility>

namespace orvane::map {

HomeMapController& HomeMapController::instance() {
  static HomeMapController controller;
  return controller;
}

void HomeMapController::putMarker(MapMarker marker) {
  // The id is copied rather than moved out of the marker, so the stored marker keeps its own id.
  std::string id = marker.id;
  markers_.insert_or_assign(std::move(id), std::move(marker));
  notifyChanged();
}

bool HomeMapController::removeMarker(const std::string& id) {
  if (markers_.erase(id) == 0) return false;
  notifyChanged();
  return true;
}

void HomeMapController::replaceMarkersWithPrefix(std::string_view prefix, std::vector<MapMarker> markers) {
  const auto removed = std::erase_if(markers_, [prefix](const auto& entry) { return entry.first.starts_with(prefix); });
  for (auto& marker : markers) {
    std::string id = marker.id;
    markers_.insert_or_assign(std::move(id), std::move(marker));
  }
  // The loop moves from the elements but leaves the vector's size alone, so empty() still tells
  // whether any markers were passed in.
  if (removed > 0 || !markers.empty()) notifyChanged();
}

void HomeMapController::setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                                         std::vector<MapPolygon> polygons) {
  if (polylines.empty() && polygons.empty()) {
    // Silent when the owner had no shapes, because the removal notifies only if it erased
    // something.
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

void HomeMapController::addTileOverlay(TileOverlay overlay) {
  std::string id = overlay.id;
  tileOverlays_.insert_or_assign(std::move(id), std::move(overlay));
  notifyChanged();
}

bool HomeMapController::removeTileOverlay(const std::string& id) {
  if (tileOverlays_.erase(id) == 0) return false;
  notifyChanged();
  return true;
}

void HomeMapController::setCameraZoom(std::optional<double> zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  notifyChanged();
}

// Clears the fields directly, without a notification.
void HomeMapController::resetForTesting() {
  markers_.clear();
  shapes_.clear();
  tileOverlays_.clear();
  zoom_.reset();
  target_.reset();
  screenPointQuery_ = nullptr;
  cameraMover_ = nullptr;
  pendingMove_.reset();
}

void HomeMapController::moveCamera(CameraMove move) {
  if (!cameraMover_) {
    pendingMove_ = std::move(move);
    return;
  }
  cameraMover_(move);
}

void HomeMapController::setCameraMover(std::function<void(const CameraMove&)> mover) {
  cameraMover_ = std::move(mover);
  // The exchange empties pendingMove_ before the mover runs, so a move is handed over once. An
  // empty mover leaves it pending for the next view.
  if (cameraMover_ && pendingMove_) cameraMover_(*std::exchange(pendingMove_, std::nullopt));
}

QCoro::Task<std::optional<common::PlanePoint>> HomeMapController::screenPointForLatLng(common::GeoPoint point) const {
  if (!screenPointQuery_) co_return std::nullopt;
  // A copy: the view may detach (and replace the query) while this waits.
  const common::ScreenPointQuery query = screenPointQuery_;
  auto answer = query(point);
  const std::optional<common::PlanePoint> screen = co_await answer;
  co_return screen;
}

}  // namespace orvane::map
