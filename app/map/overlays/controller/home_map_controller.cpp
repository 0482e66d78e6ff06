/*
 * Holds the state that the home map's parts share: markers, shapes, tile overlays, the camera and
 * the strip at the bottom that panels cover. Writers change the stored data first and then raise a
 * counter or set a notifier, so listeners read the new content. Camera moves and point queries run
 * through closures bound to an attached view. While no view is attached, the camera lives in
 * storedPendingCamera_, which is also refilled when the active view detaches. Pane, sheet and
 * floating panels report their heights separately, and bottomObstructionFor combines them for a
 * given horizontal range.
 */
#include "map/overlays/controller/home_map_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/context/planning_place.h"

namespace orvane::map {

HomeMapController& HomeMapController::instance() {
  static HomeMapController controller;
  return controller;
}

// Runs after markers_ has changed, never before. The counter takes a new value on each call, so
// even a marker overwritten with equal content counts as a change.
void HomeMapController::markersWritten() {
  markersChanges_.setValue(markersChanges_.value() + 1);
  notifyChanged();
}

void HomeMapController::tileOverlaysWritten() {
  tileOverlaysChanges_.setValue(tileOverlaysChanges_.value() + 1);
  notifyChanged();
}

void HomeMapController::putMarker(MapMarker marker) {
  // The id is copied out first because the marker that owns it is moved in the next call.
  const std::string id = marker.id;
  markers_.insert_or_assign(id, std::move(marker));
  markersWritten();
}

bool HomeMapController::removeMarker(const std::string& id) {
  if (markers_.erase(id) == 0) return false;
  markersWritten();
  return true;
}

// Swaps one group of markers in a single step with a single signal, so listeners never see the
// group half replaced. With "a_1" and "b_1" stored, the prefix "a_" and a new "a_2" leave "b_1"
// and "a_2". An empty prefix matches every id and so replaces all markers. When two new markers
// share an id, the later one stays.
void HomeMapController::replaceMarkersWithPrefix(std::string_view prefix, std::vector<MapMarker> markers) {
  const bool anyMatching = std::any_of(markers_.begin(), markers_.end(),
                                       [prefix](const auto& entry) { return entry.first.starts_with(prefix); });
  // With nothing to take out and nothing to put in, listeners are not woken.
  if (!anyMatching && markers.empty()) return;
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

// Replaces all shapes of one owner at once; two empty lists mean the owner has none and remove its
// entry. Shapes equal to the stored ones give no signal, so an owner may send the same set
// repeatedly at no cost to listeners.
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
  publishOverlayShapes();
}

void HomeMapController::removeOverlayShapes(const std::string& owner) {
  if (shapes_.erase(owner) != 0) publishOverlayShapes();
}

// Joins the shapes of all owners into two flat lists, in the order of shapes_. When
// polylinesChanges_ rises, polygons_ still holds the old list; shapesChanges_ rises only once both
// are new, so code that needs the two together must listen to that one.
void HomeMapController::publishOverlayShapes() {
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
  for (const auto& [owner, shapes] : shapes_) {
    polylines.insert(polylines.end(), shapes.polylines.begin(), shapes.polylines.end());
    polygons.insert(polygons.end(), shapes.polygons.begin(), shapes.polygons.end());
  }
  polylines_ = std::move(polylines);
  polylinesChanges_.setValue(polylinesChanges_.value() + 1);
  polygons_ = std::move(polygons);
  shapesChanges_.setValue(shapesChanges_.value() + 1);
  notifyChanged();
}

void HomeMapController::addTileOverlay(TileOverlay overlay) {
  const std::string id = overlay.id;
  tileOverlays_.insert_or_assign(id, std::move(overlay));
  tileOverlaysWritten();
}

bool HomeMapController::removeTileOverlay(const std::string& id) {
  if (tileOverlays_.erase(id) == 0) return false;
  tileOverlaysWritten();
  return true;
}

void HomeMapController::setCameraZoom(std::optional<double> zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  notifyChanged();
}

// Makes this view the target of camera moves and point queries. The closures hold a plain
// reference, so the view must be detached before it is destroyed. Attaching a view again moves it
// to the end of views_ without a duplicate and may change its projection permission.
void HomeMapController::attachMapView(MapEngineView& view, bool projectionAllowed) {
  const bool wasAttached = std::erase(views_, &view) > 0;
  views_.push_back(&view);
  viewProjectionAllowed_[&view] = projectionAllowed;
  // Only a newly attached view asks for a refresh; bumpHomeMapRevision delivers it at the next
  // settle.
  if (!wasAttached) viewRefreshPending_ = true;
  // A waiting move is not replayed here: moveCamera has already merged it into the pending camera
  // if a target was known.
  pendingMove_.reset();
  cameraMover_ = [&view](const CameraMove& move) { view.moveCamera(move); };
  screenPointQuery_ = [&view](common::GeoPoint point) { return view.screenPointForLatLng(point); };
  latLngQuery_ = [&view](common::PlanePoint point) { return view.latLngAtScreenPoint(point); };
  const auto pending = storedPendingCamera_;
  cameraOrientation_.setValue(pending ? CameraOrientation{pending->bearing, pending->tilt} : CameraOrientation{});
}

// Detaching a view that is not the active one only forgets it. When the active view goes, its
// camera is stored as the pending one, and moves, queries, target and zoom pass to the next
// attached view or are cleared.
void HomeMapController::detachMapView(MapEngineView& view) {
  // Read before the erase, since afterwards the answer would already be the next view.
  MapEngineView* const active = attachedMapView();
  std::erase(views_, &view);
  viewProjectionAllowed_.erase(&view);
  if (active != &view) return;
  const auto target = view.cameraTarget();
  const auto zoom = view.cameraZoom();
  // A view that lacks a target or a zoom leaves the earlier pending camera as it was.
  if (target && zoom) {
    const auto orientation = cameraOrientation_.value();
    storedPendingCamera_ = PendingCamera{orientation.bearing, *target, orientation.tilt, *zoom};
  }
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

bool HomeMapController::viewProjectionAllowed(const MapEngineView& view) const {
  const auto it = viewProjectionAllowed_.find(&view);
  return it != viewProjectionAllowed_.end() && it->second;
}

// Fills each value that is not given from the stored camera, then from the defaults: bearing 0,
// tilt 0, zoom 11. With bearing 30, tilt 20 and zoom 14 stored, a call with only zoom 12 keeps the
// target, 30 and 20 and changes the zoom to 12. Without a given or stored target nothing changes.
void HomeMapController::setPendingCamera(std::optional<double> bearing, std::optional<common::GeoPoint> target,
                                         std::optional<double> tilt, std::optional<double> zoom) {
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

// Unlike setPendingCamera, borrows nothing from the stored camera. An invalid target or a zoom
// that is not finite leaves the stored camera untouched.
void HomeMapController::setPendingCameraExactly(common::GeoPoint target, double bearing, double tilt, double zoom) {
  if (!common::isValidLatLng(target) || !std::isfinite(zoom)) return;
  storedPendingCamera_ = PendingCamera{bearing, target, tilt, zoom};
  cameraOrientation_.setValue({bearing, tilt});
}

std::optional<HomeMapController::PendingCamera> HomeMapController::pendingCamera() const {
  if (!storedPendingCamera_) return std::nullopt;
  const auto& target = storedPendingCamera_->target;
  if (!common::isValidLatLng(target)) return std::nullopt;
  // A target less than one degree from zero on both axes counts as no place: (0.5, -0.3) gives
  // none, while (0.5, 10) is returned. The stored camera itself stays.
  if (std::abs(target.latitude) < 1 && std::abs(target.longitude) < 1) return std::nullopt;
  return storedPendingCamera_;
}

// Looks up target and zoom separately, each from the view, then the stored camera, then the
// fallback, so a view that knows only its target can be completed with the stored zoom. If either
// is still missing, nothing is stored.
void HomeMapController::rememberCamera(std::optional<common::GeoPoint> fallbackTarget,
                                       std::optional<double> fallbackZoom) {
  const MapEngineView* const view = attachedMapView();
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

// Raises the settle counter on each call, but viewRevision_ only at the first settle after a new
// view was attached. The flag is cleared before the counter is set, so a listener that calls back
// in here does not raise it twice.
void HomeMapController::bumpHomeMapRevision() {
  idleRevision_.setValue(idleRevision_.value() + 1);
  if (viewRefreshPending_ && !views_.empty()) {
    viewRefreshPending_ = false;
    viewRevision_.setValue(viewRevision_.value() + 1);
  }
}

// Returns the value from before the rise: when the counter goes from 4 to 5, the caller gets 4.
int HomeMapController::bumpCameraMoveRevision() {
  const int before = cameraMoveRevision_.value();
  cameraMoveRevision_.setValue(before + 1);
  return before;
}

void HomeMapController::publishCameraOrientation(double bearing, double tilt) {
  const auto& shown = cameraOrientation_.value();
  // Compares with the last published orientation, not the last reported one, so slow turns still
  // add up: from bearing 0, a report of 0.06 is dropped and a following 0.12 is published.
  if (std::abs(bearing - shown.bearing) < 0.1 && std::abs(tilt - shown.tilt) < 0.1) return;
  cameraOrientation_.setValue({bearing, tilt});
}

// Empties the stored state without detaching views one by one. The change and revision counters
// keep their values, and notifyChanged is not called.
void HomeMapController::resetForTesting() {
  markers_.clear();
  shapes_.clear();
  tileOverlays_.clear();
  polylines_.clear();
  polygons_.clear();
  homePaneObstruction_ = sheetObstruction_ = floatingObstruction_ = 0;
  homePaneSpan_.reset();
  sheetSpan_.reset();
  floatingSpan_.reset();
  floatingPanels_.clear();
  bottomObstruction_.setValue(0);
  zoom_.reset();
  target_.reset();
  screenPointQuery_ = nullptr;
  latLngQuery_ = nullptr;
  pinDrag_.setValue(std::nullopt);
  selectionSheetExtent_.setValue({});
  shownDeviceLocation_.setValue(std::nullopt);
  cameraMover_ = nullptr;
  pendingMove_.reset();
  views_.clear();
  viewProjectionAllowed_.clear();
  storedPendingCamera_.reset();
  viewRefreshPending_ = false;
  cameraPersistenceHolds_ = 0;
  cameraOrientation_.setValue({});
  webMapViewActive_.setValue(false);
}

// An invalid target or zoom drops the whole move, including its bearing and tilt.
void HomeMapController::moveCamera(CameraMove move) {
  if (move.target && !common::isValidLatLng(*move.target)) return;
  if (move.zoom && !std::isfinite(*move.zoom)) return;
  // Without a mover the move is kept twice: merged into the pending camera, and whole in
  // pendingMove_ for setCameraMover. A later move replaces pendingMove_ but adds to the pending
  // camera.
  if (!cameraMover_) {
    setPendingCamera(move.bearing, move.target, move.tilt, move.zoom);
    pendingMove_ = std::move(move);
    return;
  }
  cameraMover_(move);
}

void HomeMapController::setCameraMover(std::function<void(const CameraMove&)> mover) {
  cameraMover_ = std::move(mover);
  // The exchange empties pendingMove_ before the mover runs, so the move is delivered once. An
  // empty mover leaves it waiting.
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

// Checks both ends: a point that is not finite never reaches the view, and an invalid answer
// becomes none, so callers get a valid place or nothing.
QCoro::Task<std::optional<common::GeoPoint>> HomeMapController::latLngAtScreenPoint(common::PlanePoint point) const {
  if (!latLngQuery_ || !std::isfinite(point.x) || !std::isfinite(point.y)) co_return std::nullopt;
  // A copy: the view may detach (and replace the query) while this waits.
  const LatLngQuery query = latLngQuery_;
  auto pending = query(point);
  const std::optional<common::GeoPoint> answer = co_await pending;
  if (!answer || !common::isValidLatLng(*answer)) co_return std::nullopt;
  co_return answer;
}

QCoro::Task<std::optional<common::GeoPoint>> MapEngineView::latLngAtScreenPoint(common::PlanePoint) {
  co_return std::nullopt;
}

bool MapEngineView::setZoomAround(double, std::optional<common::GeoPoint>, bool) { return false; }

void MapEngineView::refreshTileSource(const std::string&) {}

std::optional<common::PlanePoint> MapEngineView::viewOffsetOf(const common::GeoPoint&) const { return std::nullopt; }

void HomeMapController::refreshTileSource(const std::string& sourceId) {
  if (MapEngineView* const view = attachedMapView()) view->refreshTileSource(sourceId);
}

void HomeMapController::resetCameraOrientation() {
  if (MapEngineView* const view = attachedMapView()) view->resetCameraOrientation();
}

bool HomeMapController::cameraTurnedOrTilted() const {
  const auto& orientation = cameraOrientation_.value();
  return std::abs(orientation.bearing) > 0.5 || std::abs(orientation.tilt) > 0.5;
}

// A view that converts points itself is asked directly, and its projection permission does not
// matter. For other views the point is computed from the view's target and zoom and the published
// orientation, which needs the permission given in attachMapView.
std::optional<common::PlanePoint> HomeMapController::projectLatLngOnCamera(const common::GeoPoint& point,
                                                                           double viewWidth, double viewHeight,
                                                                           double maxTilt) const {
  const MapEngineView* const view = attachedMapView();
  if (!view) return std::nullopt;
  if (view->convertsPointsItself()) return view->viewOffsetOf(point);
  if (!viewProjectionAllowed(*view)) return std::nullopt;
  const auto target = view->cameraTarget();
  const auto zoom = view->cameraZoom();
  if (!target || !zoom) return std::nullopt;
  const auto& orientation = cameraOrientation_.value();
  return projectOnCamera(point, CameraModel{*target, *zoom, orientation.bearing, orientation.tilt}, viewWidth,
                         viewHeight, maxTilt);
}

// A height of 0 or less carries no span into the obstruction, though the extent notifier still
// gets the edges as reported.
void HomeMapController::reportSelectionSheetHeight(double height, double left, double right) {
  selectionSheetExtent_.setValue({height, left, right});
  setSheetObstruction(height, height > 0 ? std::optional(ScreenSpan{left, right}) : std::nullopt);
}

void HomeMapController::setHomePaneObstruction(double height, std::optional<ScreenSpan> span) {
  if (height == homePaneObstruction_ && span == homePaneSpan_) return;
  homePaneObstruction_ = height;
  homePaneSpan_ = span;
  publishBottomObstruction();
}

void HomeMapController::setSheetObstruction(double height, std::optional<ScreenSpan> span) {
  if (height == sheetObstruction_ && span == sheetSpan_) return;
  sheetObstruction_ = height;
  sheetSpan_ = span;
  publishBottomObstruction();
}

void HomeMapController::setFloatingObstruction(std::optional<ScreenSpan> span, double height) {
  if (height == floatingObstruction_ && span == floatingSpan_) return;
  floatingObstruction_ = height;
  floatingSpan_ = span;
  publishBottomObstruction();
}

// The published height is the tallest of the three, whatever their spans. The revision rises even
// when that height stays the same: with the pane at 200, a sheet growing from 120 to 150 leaves
// 200, yet can change what bottomObstructionFor answers.
void HomeMapController::publishBottomObstruction() {
  bottomObstruction_.setValue(std::max({homePaneObstruction_, sheetObstruction_, floatingObstruction_}));
  bottomObstructionRevision_.setValue(bottomObstructionRevision_.value() + 1);
}

// Gives the tallest obstruction that overlaps the range; one without a span covers the full width.
// With a pane of 300 over 0 to 400 and a sheet of 200 without a span, the range 500 to 800 gets
// 200 and 100 to 300 gets 300. Edges that only touch do not overlap.
double HomeMapController::bottomObstructionFor(double left, double right) const {
  const auto applies = [left, right](const std::optional<ScreenSpan>& span) {
    return !span || (right > span->left && left < span->right);
  };
  double covered = homePaneObstruction_ > 0 && applies(homePaneSpan_) ? homePaneObstruction_ : 0;
  if (sheetObstruction_ > covered && applies(sheetSpan_)) covered = sheetObstruction_;
  if (floatingObstruction_ > covered && applies(floatingSpan_)) covered = floatingObstruction_;
  return covered;
}

void HomeMapController::registerFloatingPanel(const std::string& owner, double height,
                                              std::optional<ScreenSpan> span) {
  floatingPanels_.insert_or_assign(owner, FloatingPanel{height, span});
  recomputeFloatingObstruction();
}

void HomeMapController::unregisterFloatingPanel(const std::string& owner) {
  if (floatingPanels_.erase(owner) != 0) recomputeFloatingObstruction();
}

// Reports only the tallest panel with its own span: 80 over 0 to 300 and 120 over 500 to 800 give
// 120 over 500 to 800. On a tie the first in map order stays. Without a panel above 0 the result
// is 0 and no span.
void HomeMapController::recomputeFloatingObstruction() {
  double tallest = 0;
  std::optional<ScreenSpan> span;
  for (const auto& [owner, panel] : floatingPanels_) {
    if (panel.height > tallest) {
      tallest = panel.height;
      span = panel.span;
    }
  }
  setFloatingObstruction(span, tallest);
}

}  // namespace orvane::map
