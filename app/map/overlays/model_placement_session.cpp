/*
 * Holds the single running move of a map item. A move begins with a start point, each nudge goes
 * through moveTo, which updates the position, the marker and the callback, and ending it clears
 * the state.
 */
#include "map/overlays/model_placement_session.h"

#include <cmath>

#include "common/geo/web_mercator.h"
#include "map/pins/core/map_viewport_bounds.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"

namespace orvane::map {
namespace {

// The zoom a nudge is measured at before a map view reports one.
constexpr double kFallbackZoom = 16;

}  // namespace

ModelPlacementSession& ModelPlacementSession::instance() {
  static ModelPlacementSession session;
  return session;
}

bool ModelPlacementSession::begin(common::GeoPoint point, std::string id, MoveCallback onMoved, bool) {
  if (movingId_.value()) return false;
  start_ = point;
  onMoved_ = std::move(onMoved);
  // The position is set before the id, so a listener told of the new id already finds a position.
  position_.setValue(point);
  movingId_.setValue(std::move(id));
  return true;
}

void ModelPlacementSession::nudge(double dx, double dy) {
  const auto current = position_.value();
  if (!movingId_.value() || !current || !std::isfinite(dx) || !std::isfinite(dy)) return;
  const double zoom = homeMapCamera().currentCameraZoom().value_or(kFallbackZoom);
  // Adding the offset in world pixels at the current zoom moves the item equally far on screen at
  // every zoom.
  const double x = common::lngToWorldPixelX(current->longitude, zoom) + dx;
  const double y = common::latToWorldPixelY(current->latitude, zoom) + dy;
  moveTo({worldPixelToLatitude(y, zoom), worldPixelToLongitude(x, zoom)});
}

// Needs a running move, because the id is dereferenced unchecked.
void ModelPlacementSession::moveTo(const common::GeoPoint& point) {
  position_.setValue(point);
  if (const auto marker = homeMapItems().markers().find(*movingId_.value()); marker != homeMapItems().markers().end()) {
    MapMarker moved = marker->second;
    moved.position = point;
    homeMapItems().putMarker(std::move(moved));
  }
  if (onMoved_) onMoved_(point, point);
}

void ModelPlacementSession::end(bool commit) {
  if (!movingId_.value()) return;
  // Putting the item back must come before the clearing below: moveTo needs the id, and the
  // callback has to hear of the start point.
  if (!commit && position_.value() && !position_.value()->equals(start_)) moveTo(start_);
  onMoved_ = {};
  movingId_.setValue(std::nullopt);
  position_.setValue(std::nullopt);
}

void ModelPlacementSession::resetForTesting() {
  onMoved_ = {};
  movingId_.setValue(std::nullopt);
  position_.setValue(std::nullopt);
  moveModelWithMarker_ = true;
}

}  // namespace orvane::map
