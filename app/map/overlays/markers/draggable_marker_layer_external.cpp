// The moves that a sheet action drives through the marker layer.
#include <cmath>

#include "map/overlays/markers/core/marker_box.h"
#include "map/overlays/markers/core/marker_layer_layout.h"
#include "map/overlays/markers/draggable_marker_layer.h"
#include "map/overlays/markers/dragged_marker_point.h"
#include "map/overlays/markers/ports.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// Pause between a camera jump and the next look at markers or screen points, to give the map view
// time to follow.
constexpr auto kCameraJumpWait = 32ms;

// An exact comparison, so even a pan of a fraction of a pixel counts as one.
bool isZero(common::PlanePoint p) { return p.x == 0 && p.y == 0; }

void reportLive(const common::GeoPoint& position) {
  if (const auto& live = externalMoveReports().livePosition) live(position);
}

void setLocationHidden(bool hidden) {
  if (const auto& hide = markerLayerFeaturesPort.get().setSelectedLocationHidden) hide(hidden);
}

}  // namespace

// Answers false, leaving the marker in place, if another interaction is under way or if no marker
// or screen point can be had even after moving the camera. The id is taken by value because it
// must last through the waits.
QCoro::Task<bool> DraggableMarkerLayer::startExternalDrag(std::string markerId, common::GeoPoint position,
                                                          bool keepSelectionMarker, bool moveCompanion) {
  if (drag_ || quickZoom_ || externalDrag_) co_return false;
  const auto alive = alive_;
  // Looks the marker up afresh and returns a copy, so nothing here holds an iterator across a
  // wait.
  const auto markerNow = [&]() -> std::optional<MapMarker> {
    const auto found = controller_.items().markers().find(markerId);
    if (found == controller_.items().markers().end()) return std::nullopt;
    return found->second;
  };
  auto marker = markerNow();
  if (!marker) {
    controller_.camera().moveCamera({.target = position, .animate = false});
    co_await platform::delay(kCameraJumpWait);
    if (!*alive) co_return false;
    marker = markerNow();
    if (!marker) co_return false;
  }
  const common::PlanePoint size = layerSize();
  std::optional<common::PlanePoint> s;
  // Cached points belong to the last settled camera and are out of date while it moves.
  if (!cameraMoving_) {
    if (const auto found = screenPositions_.find(markerId); found != screenPositions_.end()) s = found->second;
  }
  // Tries the cheap source first: the cached point, then a fresh conversion, and only if the
  // marker is still out of view a camera jump followed by another conversion.
  if (!markerOverlapsView(*marker, s, size.x, size.y)) {
    s = co_await screenPointOf(marker->position);
    if (!*alive) co_return false;
  }
  if (!markerOverlapsView(*marker, s, size.x, size.y)) {
    controller_.camera().moveCamera({.target = marker->position, .animate = false});
    co_await platform::delay(kCameraJumpWait);
    if (!*alive) co_return false;
    s = co_await screenPointOf(marker->position);
    if (!*alive) co_return false;
  }
  // Another move may have started while this one waited.
  if (!s || drag_ || quickZoom_ || externalDrag_) co_return false;
  // Kept for cancelExternalDrag(), which restores this selection.
  savedSelectedLocation_ = selectedMapLocation().value();
  if (!keepSelectionMarker) setLocationHidden(true);
  pendingPan_ = {};
  platform::services::playHaptic(platform::services::HapticKind::light);
  removeWithDot(markerId);
  externalDrag_ = true;
  drag_ = newDrag(*marker, *s);
  // newDrag() leaves these at their defaults, so they are set before rebuild(), whose view may ask
  // showsLocationStandIn().
  drag_->external = true;
  drag_->keepSelectionMarker = keepSelectionMarker;
  drag_->moveCompanion = moveCompanion;
  rebuild();
  publishDraggedMarkerPoint(markerId, *s, *s);
  reportLive(marker->position);
  co_return true;
}

// Unlike moveMarkerDrag() this takes the change since the last step. externalDragStep() splits the
// aimed point into where the marker goes and how far the map pans instead.
void DraggableMarkerLayer::dragBy(common::PlanePoint delta) {
  if (!drag_ || !drag_->external || drag_->dropped) return;
  const common::PlanePoint size = layerSize();
  const common::PlanePoint aimed{drag_->pointerPoint.x + delta.x, drag_->pointerPoint.y + delta.y};
  const MarkerScreenBox safe = externalDragSafeRect(size.x, size.y, controller_.obstructions().bottomInset().value());
  const ExternalDragStep step = externalDragStep(drag_->marker, drag_->pointerPoint, aimed, safe, size.x, size.y);
  if (!isZero(step.pan)) platform::runDetached(runAutoPan(step.pan));
  // Measured before the point is overwritten, and from the step actually made: if a delta of 20
  // moves the marker by 12, the companion also moves by 12.
  const common::PlanePoint moved{step.point.x - drag_->point.x, step.point.y - drag_->point.y};
  drag_->pointerPoint = drag_->point = step.point;
  if (drag_->moveCompanion) drag_->companionPoint = {drag_->companionPoint.x + moved.x, drag_->companionPoint.y + moved.y};
  rebuild();
  publishDraggedMarkerPoint(drag_->marker.id, drag_->point, drag_->companionPoint);
  platform::runDetached(runGeoUpdate(drag_->point));
}

// Pans add up in pendingPan_ while one loop works through them: (0, 6) and (0, 4) arriving during
// a wait become a single move by (0, 10).
QCoro::Task<> DraggableMarkerLayer::runAutoPan(common::PlanePoint pan) {
  pendingPan_ = {pendingPan_.x + pan.x, pendingPan_.y + pan.y};
  if (autoPanning_) co_return;
  autoPanning_ = true;
  const auto alive = alive_;
  while (*alive && externalDrag_ && drag_) {
    const common::PlanePoint p = pendingPan_;
    pendingPan_ = {};
    if (isZero(p)) break;
    const int serial = drag_->serial;
    // A companion that does not travel along must have its ground point read before the camera
    // moves, as the same screen point means another place afterwards.
    std::optional<common::GeoPoint> companion;
    if (!drag_->moveCompanion) {
      companion = co_await latLngAt(drag_->companionPoint);
      if (!*alive || !sameDrag(serial)) break;
    }
    const common::PlanePoint size = layerSize();
    // The new centre is the ground now lying p away from the middle: for a 400 x 800 layer and a
    // pan of (0, 10), that at (200, 410).
    const auto centre = co_await latLngAt({size.x / 2 + p.x, size.y / 2 + p.y});
    if (!*alive || !centre) break;
    controller_.camera().moveCamera({.target = *centre, .animate = false});
    if (companion && sameDrag(serial)) {
      // A companion left behind stays on its ground point as the map slides.
      const auto s = co_await screenPointOf(*companion);
      if (!*alive) break;
      if (s && sameDrag(serial)) {
        drag_->companionPoint = *s;
        if (userMarkerIdOf(drag_->marker.id)) {
          if (const auto& live = markerLayerFeaturesPort.get().userMarkerLivePoint) live(drag_->marker.id, *s);
        }
      }
    }
  }
  if (!*alive) co_return;
  autoPanning_ = false;
  // Positions measured during the pan were discarded by runGeoUpdate(), so one is asked for now
  // that the map rests.
  if (drag_ && !drag_->dropped && drag_->external) platform::runDetached(runGeoUpdate(drag_->point));
}

// Turns the drag's screen points into ground positions, one request at a time. Calls made
// meanwhile return at once, and the last line asks again if the points have changed since.
QCoro::Task<> DraggableMarkerLayer::runGeoUpdate(common::PlanePoint point) {
  if (geoUpdateInFlight_ || !drag_) co_return;
  geoUpdateInFlight_ = true;
  const auto alive = alive_;
  const int serial = drag_->serial;
  const int moves = cameraMoveCount_;
  const common::PlanePoint companionAsked = drag_->companionPoint;
  std::optional<common::GeoPoint> g;
  std::optional<common::GeoPoint> k;
  try {
    g = co_await latLngAt(point);
    // Marker and companion usually share a point, and then one conversion serves both.
    k = point == companionAsked ? g : co_await latLngAt(companionAsked);
  } catch (...) {
    // Without this reset a failed conversion would block all later updates.
    if (*alive) geoUpdateInFlight_ = false;
    throw;
  }
  if (!*alive) co_return;
  geoUpdateInFlight_ = false;
  if (!sameDrag(serial) || !drag_->external || drag_->dropped) co_return;
  // The camera moved while the answers were on their way, so they may belong to different views
  // and are dropped. During an auto pan the end of runAutoPan() asks again; otherwise the points
  // are read after a running resync has corrected them.
  if (cameraMoveCount_ != moves) {
    if (autoPanning_) co_return;
    while (resyncRunning_) {
      co_await platform::delay(0ms);
      if (!*alive) co_return;
    }
    if (sameDrag(serial) && drag_->external && !drag_->dropped && !cameraMoving_) {
      platform::runDetached(runGeoUpdate(drag_->point));
    }
    co_return;
  }
  if (!g) co_return;
  drag_->position = *g;
  if (k) drag_->companionPosition = *k;
  reportLive(*g);
  followCaptureZone(drag_->marker.id, *g);
  if (const auto userMarker = userMarkerIdOf(drag_->marker.id)) {
    // The preview follows the companion, which differs from the marker's position when it was left
    // behind.
    if (const auto& update = markerLayerFeaturesPort.get().updateModelPreview) update(*userMarker, drag_->companionPosition);
  }
  if (drag_->point != point || drag_->companionPoint != companionAsked) platform::runDetached(runGeoUpdate(drag_->point));
}

// Requests made while a resync runs collapse into the one flag, which its loop checks again before
// it ends.
void DraggableMarkerLayer::requestResync() {
  resyncRequested_ = true;
  if (resyncRunning_) return;
  platform::runDetached(runResync());
}

// The counterpart of runGeoUpdate(): when the camera moves by other means than an auto pan, the
// ground positions hold and the screen points are computed from them.
QCoro::Task<> DraggableMarkerLayer::runResync() {
  resyncRunning_ = true;
  const auto alive = alive_;
  while (*alive && externalDrag_ && !autoPanning_ && resyncRequested_) {
    resyncRequested_ = false;
    if (!drag_ || drag_->dropped) break;
    const int serial = drag_->serial;
    const common::PlanePoint point = drag_->point;
    const common::PlanePoint companionPoint = drag_->companionPoint;
    const common::GeoPoint position = drag_->position;
    const common::GeoPoint companionPosition = drag_->companionPosition;
    const auto s1 = co_await screenPointOf(position);
    if (!*alive) co_return;
    const bool same = position == companionPosition;
    const auto s2 = same ? s1 : co_await screenPointOf(companionPosition);
    if (!*alive) co_return;
    if (!sameDrag(serial) || !drag_->external || drag_->dropped || autoPanning_) break;
    // The drag went on during the wait, so its newer points must not be overwritten by these.
    if (drag_->point != point || drag_->companionPoint != companionPoint) continue;
    // The ground positions changed meanwhile, so the answers are for old ones; the flag is set to
    // make the loop go round with the new ones.
    if (drag_->position != position || drag_->companionPosition != companionPosition) {
      resyncRequested_ = true;
      continue;
    }
    // With either point unknown the old ones stay until the next request.
    if (!s1 || !s2) continue;
    drag_->point = drag_->pointerPoint = *s1;
    drag_->companionPoint = *s2;
    rebuild();
    draggedMarkerScreenPoint().setValue(DraggedMarkerPoint{drag_->marker.id, *s1});
    if (userMarkerIdOf(drag_->marker.id)) {
      if (const auto& live = markerLayerFeaturesPort.get().userMarkerLivePoint) live(drag_->marker.id, *s2);
    }
  }
  if (*alive) resyncRunning_ = false;
}

// May change in the middle of a move; from then on dragBy() and runAutoPan() carry the companion
// along or leave it behind.
void DraggableMarkerLayer::setMoveCompanion(bool moveCompanion) {
  if (drag_ && externalDrag_) drag_->moveCompanion = moveCompanion;
}

QCoro::Task<> DraggableMarkerLayer::commitExternalDrag() {
  if (!drag_ || !drag_->external || drag_->dropped) co_return;
  const auto alive = alive_;
  const int serial = drag_->serial;
  // A running resync may be about to replace the points, so they are read only after it has
  // finished. The drag can be cancelled during this wait, hence the check after it.
  while (resyncRunning_) {
    co_await platform::delay(0ms);
    if (!*alive) co_return;
  }
  if (!sameDrag(serial) || !drag_->external) co_return;
  drag_->dropped = true;
  rebuild();
  std::optional<common::GeoPoint> p;
  std::optional<common::GeoPoint> c;
  // While the camera moves the screen points lag behind the map, so the last known ground
  // positions are used. An auto pan is the exception, because there the marker's screen point is
  // the one that holds.
  if (!cameraMoving_ || autoPanning_) {
    const common::PlanePoint pointer = drag_->pointerPoint;
    const common::PlanePoint companion = drag_->companionPoint;
    p = co_await latLngAt(pointer);
    if (!*alive) co_return;
    c = co_await latLngAt(companion);
    if (!*alive || !sameDrag(serial)) co_return;
  } else {
    p = drag_->position;
    c = drag_->companionPosition;
  }
  const MapMarker marker = drag_->marker;
  // Let go where there is no ground, the marker returns to where it was lifted, and the companion
  // falls back to the same place.
  const common::GeoPoint at = p.value_or(marker.position);
  controller_.items().putMarker(withPosition(marker, at));
  setLocationHidden(false);
  followCaptureZone(marker.id, at);
  if (const auto& final = externalMoveReports().finalPosition) final(at, c.value_or(at));
  savedSelectedLocation_.reset();
  scheduleSettle();
}

// Also works on a move already committed but not yet settled, hence the removal of the settle
// timer. There is no settling delay here: emptying drag_ at once makes sameDrag() fail for a
// commit or conversion still waiting.
void DraggableMarkerLayer::cancelExternalDrag() {
  if (!drag_ || !drag_->external) return;
  // A copy, as the marker is needed after drag_ has been emptied.
  const MapMarker marker = drag_->marker;
  putBack(marker);
  if (savedSelectedLocation_) selectedMapLocation().setValue(savedSelectedLocation_);
  setLocationHidden(false);
  savedSelectedLocation_.reset();
  externalDrag_ = false;
  settleTimer_.remove();
  drag_.reset();
  rebuild();
  clearDraggedMarkerPoint(marker.id);
  platform::runDetached(refreshScreenPositions());
}

// Leaves the camera alone during a drag or zoom, and when the marker is already in view. Without a
// marker the fallback position stands in, and it is enough that this point lies within the view.
QCoro::Task<> DraggableMarkerLayer::ensureMarkerVisible(std::string markerId, common::GeoPoint fallbackPosition) {
  if (drag_ || quickZoom_ || externalDrag_) co_return;
  const auto alive = alive_;
  std::optional<MapMarker> marker;
  if (const auto found = controller_.items().markers().find(markerId); found != controller_.items().markers().end()) {
    marker = found->second;
  }
  const common::GeoPoint target = marker ? marker->position : fallbackPosition;
  const common::PlanePoint size = layerSize();
  std::optional<common::PlanePoint> s;
  if (!cameraMoving_) {
    if (const auto found = screenPositions_.find(markerId); found != screenPositions_.end()) s = found->second;
  }
  if (!marker || !markerOverlapsView(*marker, s, size.x, size.y)) {
    s = co_await screenPointOf(target);
    if (!*alive) co_return;
  }
  if (marker && markerOverlapsView(*marker, s, size.x, size.y)) co_return;
  if (!marker && pointInView(s, size.x, size.y)) co_return;
  controller_.camera().moveCamera({.target = target, .animate = false});
  co_await platform::delay(kCameraJumpWait);
  // Awaited, so the caller resumes after the positions have been asked for under the new camera.
  if (*alive) co_await refreshScreenPositions();
}

}  // namespace orvane::map
