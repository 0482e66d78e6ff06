/*
 * Moves the home map's camera for the framing command and the zoom controls. The shared selection
 * notifiers are boiled down to one point by focusTarget, which framing and zooming both try first
 * before they turn to the camera and scene pins. Moves go through the home map camera, except that
 * zooming about a point is offered to the attached map view first. The bottom reserve is shared
 * too, and shrinks the area that counts as visible.
 */
#include "home/shell/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "home/map_zoom/core/camera_framing.h"
#include "home/map_zoom/core/map_zoom_step.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/map_zoom_control.h"

namespace orvane::home {

platform::ValueNotifier<double>& mapReserveNotifier() {
  // Allocated once and never deleted, so it stays usable for code that still runs during static
  // destruction.
  static auto* reserve = new platform::ValueNotifier<double>(0);
  return *reserve;
}

// The values tested here must stay the same as those listed in homeSelectionNotifiers. A value
// added only here could change the answer without its listeners hearing of it.
bool homeSelectionActive() {
  const map::HomeMapMarkerSelection& markers = map::homeMapMarkerSelection();
  return map::homeMapCameraState().selectedPinKind.value() || map::selectedMapLocation().value() ||
         markers.selectedMarkerId.value() || markers.selectedServerMarkerId.value() ||
         markers.selectedPlanShotId.value() || !markers.multiSelectedMarkerIds.value().empty() ||
         markers.selectedPlacedModelId.value();
}

std::vector<platform::Listenable*> homeSelectionNotifiers() {
  map::HomeMapMarkerSelection& markers = map::homeMapMarkerSelection();
  return {&map::homeMapCameraState().selectedPinKind, &map::selectedMapLocation(), &markers.selectedMarkerId,
          &markers.selectedServerMarkerId, &markers.selectedPlanShotId, &markers.multiSelectedMarkerIds,
          &markers.selectedPlacedModelId};
}

std::optional<common::GeoPoint> focusTarget() {
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  // A pin that is selected but has no point yet falls through to the map point. Selected markers,
  // plans and models are not looked at, so homeSelectionActive can be true while there is no
  // target.
  if (const auto kind = pins.selectedPinKind.value()) {
    if (const auto point = pins.pinPoint(*kind).value()) return point;
  }
  if (const auto& location = map::selectedMapLocation().value()) return location->point;
  return std::nullopt;
}

void focusMapOn(std::optional<common::GeoPoint> point) {
  if (!point) return;
  map::homeMapCamera().moveCamera({.target = *point, .zoom = focusZoom(map::homeMapCamera().currentCameraZoom())});
}

void frameCameraAndScene(const QWidget* context) {
  // A focus target wins outright, and the pins are then not fitted.
  if (const auto target = focusTarget()) {
    focusMapOn(target);
    return;
  }
  const map::HomeMapCameraState& pins = map::homeMapCameraState();
  // The size is that of the whole window, not of the context widget, and 0 by 0 when there is no
  // context.
  const QWidget* window = context != nullptr ? context->window() : nullptr;
  const common::PlanePoint size = window != nullptr
                                      ? common::PlanePoint{double(window->width()), double(window->height())}
                                      : common::PlanePoint{0, 0};
  const std::optional<FramingMove> move =
      framePins(pins.cameraPinPoint.value(), pins.scenePinPoint.value(), map::homeMapCamera().currentCameraTarget(), size,
                mapReserveNotifier().value());
  if (!move) return;
  // A move without a zoom leaves the choice to focusMapOn, which derives it from the current zoom.
  // A move with one is applied as it is.
  if (!move->zoom) {
    focusMapOn(move->target);
    return;
  }
  map::homeMapCamera().moveCamera({.target = move->target, .zoom = *move->zoom});
}

std::optional<double> HomeZoomableMap::currentCameraZoom() const {
  return map::homeMapCamera().currentCameraZoom();
}

std::optional<common::GeoPoint> HomeZoomableMap::currentCameraTarget() const {
  return map::homeMapCamera().currentCameraTarget();
}

double HomeZoomableMap::clampZoomForEngine(double zoom) const {
  // The range is asked for on each call, so the limits follow a change of engine.
  return map::clampZoomToRange(zoom, map::currentEngineZoomRange());
}

std::optional<common::PlanePoint> HomeZoomableMap::focusCandidate() const {
  const map::HomeMapCameraState& pins = map::homeMapCameraState();
  // The order is focus target, camera pin, scene pin. The answer is a web Mercator fraction and
  // not a latitude and longitude.
  std::optional<common::GeoPoint> point = focusTarget();
  if (!point) point = pins.cameraPinPoint.value();
  if (!point) point = pins.scenePinPoint.value();
  if (!point) return std::nullopt;
  return common::webMercatorFraction(*point);
}

common::PlanePoint HomeZoomableMap::viewSize() const {
  // A view 800 high with a reserve of 300 counts as 500 high. A reserve taller than the view gives
  // 0, not a negative height.
  if (view_ == nullptr) return {0, 0};
  // The part above the bottom reserve is what the user sees of the map.
  return {double(view_->width()), std::max(0.0, view_->height() - mapReserveNotifier().value())};
}

void HomeZoomableMap::zoomAroundPoint(std::optional<common::GeoPoint> point, bool animate, double zoom) {
  // The attached map view gets the first try, and true from it means that the zoom is done. With a
  // zoom that is not finite, no view, or a view that declines, the centre is worked out below
  // instead.
  if (std::isfinite(zoom) && map::homeMapCamera().attachedMapView() != nullptr &&
      map::homeMapCamera().attachedMapView()->setZoomAround(zoom, point, animate)) {
    return;
  }
  const auto current = currentCameraZoom();
  const auto centre = currentCameraTarget();
  std::optional<common::GeoPoint> target;
  // The new centre needs the point, the current zoom and the current centre. If one is missing,
  // the target stays empty and the move carries only the zoom.
  if (point && current && centre) {
    const common::PlanePoint moved =
        centreKeepingFocus(common::webMercatorFraction(*point), common::webMercatorFraction(*centre), *current, zoom);
    // The centre was computed in Mercator fractions, and the camera takes geographic points.
    target = geoPointFromMercatorFraction(moved.x, moved.y);
  }
  map::homeMapCamera().moveCamera({.target = target, .zoom = zoom, .animate = animate});
}

void HomeZoomableMap::setCameraZoom(double zoom, bool animate) {
  map::homeMapCamera().moveCamera({.zoom = zoom, .animate = animate});
}

void HomeZoomableMap::moveCamera(double zoom, std::optional<common::GeoPoint> target, bool animate) {
  map::homeMapCamera().moveCamera({.target = target, .zoom = zoom, .animate = animate});
}

}  // namespace orvane::home
