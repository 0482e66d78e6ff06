/*
 * Keeps a list of attached engine views, the last being the active one, and sends moves and point
 * queries to it through three stored functions that capture that view. Attaching and detaching
 * replace the three together, so none keeps pointing at a view that has left. With no mover
 * installed, a move is held back and also merged into the stored pending camera, from which the
 * next view can open. Orientation, counters and view size go out through value notifiers, while a
 * zoom change is told through the changed callback.
 */
#include "map/state/home_map_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/context/planning_place.h"

namespace orvane::map {

HomeMapCamera::HomeMapCamera(std::function<void()> changed) : changed_(std::move(changed)) {}

void HomeMapCamera::setCameraZoom(std::optional<double> zoom) {
  // Repeated reports of the same zoom stop here; otherwise the value is stored before the callback
  // runs, so the callback reads the new zoom.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  if (changed_) changed_();
}

void HomeMapCamera::attachMapView(MapEngineView& view, bool projectionAllowed) {
  // Attaching a view again moves it to the end of the list, making it active without a duplicate
  // entry and without asking for another view refresh.
  const bool wasAttached = std::erase(views_, &view) > 0;
  views_.push_back(&view);
  viewProjectionAllowed_[&view] = projectionAllowed;
  if (!wasAttached) viewRefreshPending_ = true;
  pendingMove_.reset();
  cameraMover_ = [&view](const CameraMove& move) { view.moveCamera(move); };
  screenPointQuery_ = [&view](common::GeoPoint point) { return view.screenPointForLatLng(point); };
  latLngQuery_ = [&view](common::PlanePoint point) { return view.latLngAtScreenPoint(point); };
  const auto pending = storedPendingCamera_;
  cameraOrientation_.setValue(pending ? CameraOrientation{pending->bearing, pending->tilt} : CameraOrientation{});
}

void HomeMapCamera::detachMapView(MapEngineView& view) {
  // Read before the erase, since afterwards the last entry may already be another view.
  MapEngineView* const active = attachedMapView();
  std::erase(views_, &view);
  viewProjectionAllowed_.erase(&view);
  // A view in the background leaves without touching the stored functions, the reported camera or
  // the pending camera.
  if (active != &view) return;
  const auto target = view.cameraTarget();
  const auto zoom = view.cameraZoom();
  // If either value is missing, the earlier pending camera stays as it was.
  if (target && zoom) {
    const auto orientation = cameraOrientation_.value();
    storedPendingCamera_ = PendingCamera{orientation.bearing, *target, orientation.tilt, *zoom};
  }
  // The view attached before this one takes over, and its own target and zoom replace the reported
  // ones at once rather than at its next report.
  MapEngineView* const next = attachedMapView();
  if (next) {
    cameraMover_ = [next](const CameraMove& move) { next->moveCamera(move); };
    screenPointQuery_ = [next](common::GeoPoint point) { return next->screenPointForLatLng(point); };
    latLngQuery_ = [next](common::PlanePoint point) { return next->latLngAtScreenPoint(point); };
    target_ = next->cameraTarget();
    setCameraZoom(next->cameraZoom());
  } else {
    cameraMover_ = nullptr;
    screenPointQuery_ = nullptr;
    latLngQuery_ = nullptr;
    target_.reset();
    setCameraZoom(std::nullopt);
  }
}

bool HomeMapCamera::viewProjectionAllowed(const MapEngineView& view) const {
  const auto it = viewProjectionAllowed_.find(&view);
  // A view that is not attached counts as not allowed.
  return it != viewProjectionAllowed_.end() && it->second;
}

void HomeMapCamera::setPendingCamera(std::optional<double> bearing, std::optional<common::GeoPoint> target,
                                         std::optional<double> tilt, std::optional<double> zoom) {
  // A reference to the old camera, which is read for every missing value; the new one is therefore
  // built apart and stored last. With bearing 90 and zoom 14 stored, a call giving only zoom 16
  // keeps the target and bearing 90. With nothing stored, a target alone gives bearing 0, tilt 0
  // and zoom 11.
  const auto& stored = storedPendingCamera_;
  if (!target && stored) target = stored->target;
  if (!target) return;
  PendingCamera camera;
  camera.target = *target;
  camera.bearing = bearing ? *bearing : stored ? stored->bearing : 0;
  camera.tilt = tilt ? *tilt : stored ? stored->tilt : 0;
  camera.zoom = zoom ? *zoom : stored ? stored->zoom : 11;
  storedPendingCamera_ = camera;
  cameraOrientation_.setValue({camera.bearing, camera.tilt});
}

void HomeMapCamera::setPendingCameraExactly(common::GeoPoint target, double bearing, double tilt, double zoom) {
  if (!common::isValidLatLng(target) || !std::isfinite(zoom)) return;
  storedPendingCamera_ = PendingCamera{bearing, target, tilt, zoom};
  cameraOrientation_.setValue({bearing, tilt});
}

std::optional<HomeMapCamera::PendingCamera> HomeMapCamera::pendingCamera() const {
  if (!storedPendingCamera_) return std::nullopt;
  const auto& target = storedPendingCamera_->target;
  if (!common::isValidLatLng(target)) return std::nullopt;
  // Both coordinates must be near zero to be refused: (0.5, 0.5) gives none, while (0.5, 30) is a
  // usable target.
  if (std::abs(target.latitude) < 1 && std::abs(target.longitude) < 1) return std::nullopt;
  return storedPendingCamera_;
}

void HomeMapCamera::rememberCamera(std::optional<common::GeoPoint> fallbackTarget,
                                       std::optional<double> fallbackZoom) {
  const MapEngineView* const view = attachedMapView();
  // Target and zoom are looked up separately, each from view, then pending camera, then fallback,
  // so a view with a target but no zoom yet is combined with the pending zoom.
  std::optional<common::GeoPoint> target = view ? view->cameraTarget() : std::nullopt;
  if (!target && storedPendingCamera_) target = storedPendingCamera_->target;
  if (!target) target = fallbackTarget;
  std::optional<double> zoom = view ? view->cameraZoom() : std::nullopt;
  if (!zoom && storedPendingCamera_) zoom = storedPendingCamera_->zoom;
  if (!zoom) zoom = fallbackZoom;
  if (!target || !zoom) return;
  const auto orientation = cameraOrientation_.value();
  storedPendingCamera_ = PendingCamera{orientation.bearing, *target, orientation.tilt, *zoom};
}

void HomeMapCamera::bumpHomeMapRevision() {
  idleRevision_.setValue(idleRevision_.value() + 1);
  // The flag is cleared before listeners are told. Two views attached before the map settles give
  // one view revision, not two.
  if (viewRefreshPending_ && !views_.empty()) {
    viewRefreshPending_ = false;
    viewRevision_.setValue(viewRevision_.value() + 1);
  }
}

int HomeMapCamera::bumpCameraMoveRevision() {
  const int before = cameraMoveRevision_.value();
  cameraMoveRevision_.setValue(before + 1);
  return before;
}

void HomeMapCamera::publishCameraOrientation(double bearing, double tilt) {
  const auto& shown = cameraOrientation_.value();
  // Compares with the last published values, not the last reported ones, so slow turning still
  // gets through: from 0, a report of 0.06 is dropped and one of 0.12 is published.
  if (std::abs(bearing - shown.bearing) < 0.1 && std::abs(tilt - shown.tilt) < 0.1) return;
  cameraOrientation_.setValue({bearing, tilt});
}

void HomeMapCamera::moveCamera(CameraMove move) {
  if (move.target && !common::isValidLatLng(*move.target)) return;
  if (move.zoom && !std::isfinite(*move.zoom)) return;
  if (!cameraMover_) {
    // Without a target here or in the stored camera this stores nothing, but the move is still
    // kept below for the next mover.
    setPendingCamera(move.bearing, move.target, move.tilt, move.zoom);
    pendingMove_ = std::move(move);
    return;
  }
  cameraMover_(move);
}

void HomeMapCamera::setCameraMover(std::function<void(const CameraMove&)> mover) {
  cameraMover_ = std::move(mover);
  // The pending move is cleared before the mover runs, so it is handed over once even if the mover
  // calls back into the camera.
  if (cameraMover_ && pendingMove_) cameraMover_(*std::exchange(pendingMove_, std::nullopt));
}

QCoro::Task<std::optional<common::PlanePoint>> HomeMapCamera::screenPointForLatLng(common::GeoPoint point) const {
  if (!screenPointQuery_) co_return std::nullopt;
  // A copy: the view may detach (and replace the query) while this waits.
  const common::ScreenPointQuery query = screenPointQuery_;
  auto answer = query(point);
  const std::optional<common::PlanePoint> screen = co_await answer;
  co_return screen;
}

QCoro::Task<std::optional<common::GeoPoint>> HomeMapCamera::latLngAtScreenPoint(common::PlanePoint point) const {
  if (!latLngQuery_ || !std::isfinite(point.x) || !std::isfinite(point.y)) co_return std::nullopt;
  // A copy: the view may detach (and replace the query) while this waits.
  const LatLngQuery query = latLngQuery_;
  auto pending = query(point);
  const std::optional<common::GeoPoint> answer = co_await pending;
  // An engine answer outside the valid coordinate range is treated as no answer.
  if (!answer || !common::isValidLatLng(*answer)) co_return std::nullopt;
  co_return answer;
}

// This and the next three defaults let an engine view leave out optional abilities: callers get
// none or false, or nothing happens.
QCoro::Task<std::optional<common::GeoPoint>> MapEngineView::latLngAtScreenPoint(common::PlanePoint) {
  co_return std::nullopt;
}

bool MapEngineView::setZoomAround(double, std::optional<common::GeoPoint>, bool) { return false; }

void MapEngineView::refreshTileSource(const std::string&) {}

std::optional<common::PlanePoint> MapEngineView::viewOffsetOf(const common::GeoPoint&) const { return std::nullopt; }

void HomeMapCamera::refreshTileSource(const std::string& sourceId) {
  if (MapEngineView* const view = attachedMapView()) view->refreshTileSource(sourceId);
}

void HomeMapCamera::resetCameraOrientation() {
  if (MapEngineView* const view = attachedMapView()) view->resetCameraOrientation();
}

bool HomeMapCamera::cameraTurnedOrTilted() const {
  const auto& orientation = cameraOrientation_.value();
  return std::abs(orientation.bearing) > 0.5 || std::abs(orientation.tilt) > 0.5;
}

std::optional<common::PlanePoint> HomeMapCamera::projectLatLngOnCamera(const common::GeoPoint& point,
                                                                           double viewWidth, double viewHeight,
                                                                           double maxTilt) const {
  const MapEngineView* const view = attachedMapView();
  if (!view) return std::nullopt;
  // Comes before the permission check, so a view that converts points itself answers even when
  // attached without projection.
  if (view->convertsPointsItself()) return view->viewOffsetOf(point);
  if (!viewProjectionAllowed(*view)) return std::nullopt;
  const auto target = view->cameraTarget();
  const auto zoom = view->cameraZoom();
  if (!target || !zoom) return std::nullopt;
  const auto& orientation = cameraOrientation_.value();
  // Mixes the view's live target and zoom with the last published orientation, which may lag the
  // engine by just under 0.1 degree because of the threshold in publishCameraOrientation.
  return projectOnCamera(point, CameraModel{*target, *zoom, orientation.bearing, orientation.tilt}, viewWidth,
                         viewHeight, maxTilt);
}

void HomeMapCamera::resetForTesting() {
  // Cleared directly rather than through setCameraZoom, so the changed callback does not run. The
  // three revision counters keep their values, so tests should compare differences, not absolute
  // counts.
  zoom_.reset();
  target_.reset();
  screenPointQuery_ = nullptr;
  latLngQuery_ = nullptr;
  cameraMover_ = nullptr;
  pendingMove_.reset();
  views_.clear();
  viewProjectionAllowed_.clear();
  storedPendingCamera_.reset();
  viewRefreshPending_ = false;
  cameraPersistenceHolds_ = 0;
  cameraOrientation_.setValue({});
  viewSize_.setValue({});
  webMapViewActive_.setValue(false);
  viewfinderPages_.setValue(0);
}

}  // namespace orvane::map
