/*
 * Keeps the home map's draggable markers interactive: it caches their points in layer coordinates,
 * lifts a long-pressed marker out of the controller into drag_, and on the drop either puts it
 * back or passes the new ground position to its onDragEnd. A drag runs from startMarkerDrag
 * through moveMarkerDrag to endMarkerDrag or cancelMarkerDrag, and settle() frees the state
 * shortly after. Long-press drags, quick zooms and external moves shut one another out through
 * drag_, quickZoom_ and externalDrag_. Screen and ground conversions are awaited, so shared state
 * may have changed on resuming; alive_ and the serial and generation counters detect that.
 */
#include "map/overlays/markers/draggable_marker_layer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/overlays/markers/core/marker_box.h"
#include "map/overlays/markers/core/marker_layer_layout.h"
#include "map/overlays/markers/dragged_marker_point.h"
#include "map/overlays/markers/ports.h"
#include "map/pins/home_map_pins.h"
#include "map/surface/capture_zone.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/box_blur.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryDelay = 500ms;
// For this long after a drop drag_ stays occupied, so a new drag or quick zoom is refused until
// settle() has run.
constexpr auto kSettleDelay = 250ms;

bool finitePoint(common::PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

common::PlanePoint plus(common::PlanePoint a, common::PlanePoint b) { return {a.x + b.x, a.y + b.y}; }

// Without a primary screen the dot is still rendered, at 3 pixels per logical pixel, which gives a
// 36-pixel square.
double displayPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 3.0;
}

platform::ui::AnimationClock::Time microsOf(std::chrono::milliseconds ms) {
  return std::chrono::duration_cast<platform::ui::AnimationClock::Time>(ms);
}

}  // namespace

// Shapes are given in a 12-unit square and scaled by the painter, so only the side depends on the
// ratio: 2.625 gives 31.5, which lround takes to 32 pixels.
std::string renderPinDotImage(double pixelRatio) {
  const int side = static_cast<int>(std::lround(12 * pixelRatio));
  if (side <= 0) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it must be cleared before anything is blended onto it.
  image.fill(Qt::transparent);
  {
    // The shadow: a disc blurred on its own layer.
    QImage shadow(side, side, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixelRatio, pixelRatio);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0x40000000u));
    p.drawEllipse(QPointF(6, 6), 3, 3);
    // The painter has to let go of the image before blurImage() works on its pixels.
    p.end();
    platform::ui::blurImage(shadow, 1.5 * pixelRatio);
    // This painter must end with the block, because an image accepts one active painter at a time
    // and p opens on it next. It stays unscaled, as the shadow is already in device pixels.
    QPainter q(&image);
    q.drawImage(0, 0, shadow);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(pixelRatio, pixelRatio);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(0x66000000u));
  p.drawEllipse(QPointF(6, 6), 3, 3);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor::fromRgba(0xFFFFFFFFu), 1.5));
  // A 1.5 wide stroke centred on radius 2.25 covers 1.5 to 3.0, so the ring's outer edge meets the
  // edge of the radius 3 disc.
  p.drawEllipse(QPointF(6, 6), 2.25, 2.25);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

// Listens for changes of markers, map view and camera, registers for external moves and then asks
// for the first positions. The callbacks hold a bare this, so the destructor has to remove their
// handles.
DraggableMarkerLayer::DraggableMarkerLayer(MarkerLayerHost host, HomeMapController& controller)
    : host_(std::move(host)), controller_(controller) {
  markersListener_ = controller_.addListener([this] { onMarkersChanged(); });
  webMapListener_ = controller_.camera().webMapViewActive().addListener([this] { onMarkersChanged(); });
  // The controller hands its counters out read-only; listening does not write them.
  idleListener_ = controller_.camera().idleRevisionChanges().addListener([this] { onCameraSettled(); });
  moveListener_ = controller_.camera().cameraMoveRevisionChanges().addListener([this] { onCameraMoved(); });
  registerMarkerMoves(this);
  makePinDotImage();
  platform::runDetached(refreshScreenPositions());
}

// The flag goes down first: a suspended refreshScreenPositions(), for one, shares ownership of it
// and reads it on resuming, before it touches members that are gone.
DraggableMarkerLayer::~DraggableMarkerLayer() {
  *alive_ = false;
  markersListener_.remove();
  webMapListener_.remove();
  idleListener_.remove();
  moveListener_.remove();
  unregisterMarkerMoves(this);
  retryTimer_.remove();
  settleTimer_.remove();
  if (drag_ && !drag_->dropped) {
    // The marker was only lifted: it goes back where it was.
    controller_.items().putMarker(drag_->marker);
    followCaptureZone(drag_->marker.id, drag_->marker.position);
    clearDraggedMarkerPoint(drag_->marker.id);
  }
  // startExternalDrag() may have hidden the selected-location marker, and nobody else would show
  // it again once the layer is gone.
  if (externalDrag_) {
    if (const auto& hide = markerLayerFeaturesPort.get().setSelectedLocationHidden) hide(false);
  }
}

bool DraggableMarkerLayer::webMapActive() const { return controller_.camera().webMapViewActive().value(); }

// True only during an external move that hid the real marker. savedSelectedLocation_ is filled by
// startExternalDrag() alone, so a long-press drag answers false.
bool DraggableMarkerLayer::showsLocationStandIn() const {
  return drag_ && savedSelectedLocation_ && !drag_->keepSelectionMarker &&
         bool(markerLayerFeaturesPort.get().setSelectedLocationHidden);
}

// One unusable dimension discards both: a host size of 300 x 0 gives the whole fallback size, not
// a mix of the two.
common::PlanePoint DraggableMarkerLayer::layerSize() const {
  const common::PlanePoint size = host_.size ? host_.size() : common::PlanePoint{};
  if (size.x > 0 && size.y > 0) return size;
  return {kFallbackLayerWidth, kFallbackLayerHeight};
}

void DraggableMarkerLayer::rebuild() {
  if (host_.rebuild) host_.rebuild();
}

// An unknown point stays unknown. Without a fromGlobal hook, layer and global coordinates are
// taken to coincide.
std::optional<common::PlanePoint> DraggableMarkerLayer::toLocal(const std::optional<common::PlanePoint>& global) const {
  if (!global) return std::nullopt;
  return host_.fromGlobal ? host_.fromGlobal(*global) : *global;
}

QCoro::Task<std::optional<common::PlanePoint>> DraggableMarkerLayer::screenPointOf(common::GeoPoint position) const {
  const auto global = co_await controller_.camera().screenPointForLatLng(position);
  co_return toLocal(global);
}

// The inverse of screenPointOf(): the layer point goes through toGlobal first, because the camera
// works in global screen points.
QCoro::Task<std::optional<common::GeoPoint>> DraggableMarkerLayer::latLngAt(common::PlanePoint local) const {
  const common::PlanePoint global = host_.toGlobal ? host_.toGlobal(local) : local;
  co_return co_await controller_.camera().latLngAtScreenPoint(global);
}

// onMarkersChanged() ignores changes while the layer is inactive, so switching on has to catch up
// with dots and positions. Repeating the current value does nothing.
void DraggableMarkerLayer::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active_) {
    syncPinDots();
    platform::runDetached(refreshScreenPositions());
  }
}

void DraggableMarkerLayer::onMarkersChanged() {
  if (!active_) return;
  syncPinDots();
  platform::runDetached(refreshScreenPositions());
}

// Counts every move notice, which lets runGeoUpdate() notice that the camera shifted under a
// pending conversion. An auto pan asks for no resync, since there the map slides while the marker
// keeps its screen point. Only the first move after a rest rebuilds.
void DraggableMarkerLayer::onCameraMoved() {
  ++cameraMoveCount_;
  if (externalDrag_ && !autoPanning_) requestResync();
  if (!cameraMoving_) {
    cameraMoving_ = true;
    rebuild();
  }
}

void DraggableMarkerLayer::onCameraSettled() {
  cameraMoving_ = false;
  if (externalDrag_ && !autoPanning_) requestResync();
  // During a quick zoom the refresh is left to endQuickZoom().
  if (active_ && !quickZoom_) platform::runDetached(refreshScreenPositions());
}

// Renders once. After a failure pinDotImage_ stays empty and syncPinDots() does nothing, so the
// markers simply have no dots.
void DraggableMarkerLayer::makePinDotImage() {
  if (!pinDotImage_.empty()) return;
  const double ratio = displayPixelRatio();
  std::string png = renderPinDotImage(ratio);
  if (png.empty()) return;
  pinDotImage_ = std::move(png);
  pinDotPixelRatio_ = ratio;
  if (active_) syncPinDots();
}

QCoro::Task<> DraggableMarkerLayer::refreshScreenPositions() {
  // The newest call wins: if call 1 is still waiting when call 2 starts, call 1 finds the counter
  // at 2 and drops its points. Starting a refresh also cancels a pending retry.
  const int generation = ++refreshGeneration_;
  retryTimer_.remove();
  // Ids and positions are copied out first, because the controller's map may change during the
  // waits below and would invalidate an iterator into it.
  std::vector<std::pair<std::string, common::GeoPoint>> draggable;
  for (const auto& [id, marker] : controller_.items().markers()) {
    if (marker.draggable) draggable.emplace_back(id, marker.position);
  }
  // The generation has already advanced here, so an older refresh still waiting cannot bring back
  // positions of markers that are gone.
  if (draggable.empty()) {
    if (!screenPositions_.empty()) {
      screenPositions_.clear();
      rebuild();
    }
    co_return;
  }
  const auto alive = alive_;
  std::map<std::string, common::PlanePoint> positions;
  for (const auto& [id, position] : draggable) {
    const auto point = co_await screenPointOf(position);
    if (!*alive) co_return;
    // A marker without a usable point is left out of the cache, and startMarkerDrag() then refuses
    // to lift it.
    if (point && finitePoint(*point)) positions.emplace(id, *point);
  }
  if (refreshGeneration_ != generation) co_return;
  screenPositions_ = std::move(positions);
  rebuild();
  // Retries only when not a single point came back; a partial answer is kept as it is.
  if (screenPositions_.empty()) scheduleRetry();
}

// The refresh started here schedules the next retry itself if it gets no points either, so asking
// goes on until a point arrives or no draggable marker is left.
void DraggableMarkerLayer::scheduleRetry() {
  const auto alive = alive_;
  retryTimer_ = platform::ui::AnimationClock::current().callAfter(microsOf(kRetryDelay), [this, alive] {
    if (*alive) platform::runDetached(refreshScreenPositions());
  });
}

// Does nothing until the dot image exists; makePinDotImage() calls it again once it does.
void DraggableMarkerLayer::syncPinDots() {
  if (pinDotImage_.empty()) return;
  // A copy, as the loops below put and remove markers in the very map the plan was made from.
  const MarkerMap snapshot = controller_.items().markers();
  const std::optional<std::string> dragged = drag_ ? std::optional(drag_->marker.id) : std::nullopt;
  const PinDotChanges changes = planPinDotSync(snapshot, dragged);
  for (const std::string& baseId : changes.baseIds) {
    const MapMarker& base = snapshot.at(baseId);
    MapMarker dot = makePinDotMarker(base, pinDotImage_, pinDotPixelRatio_);
    const common::GeoPoint at = base.position;
    // The tap keeps the base's position by value and looks the hook up when it is tapped, so it
    // needs neither this layer nor the base marker to be there still.
    dot.onTap = [at] {
      if (const auto& choose = markerLayerFeaturesPort.get().chooseAtPoint) choose(at);
    };
    controller_.items().putMarker(std::move(dot));
    // The base does not move; it is put in again at its own position so that it follows its dot.
    controller_.items().putMarker(withPosition(base, base.position));
  }
  for (const std::string& id : changes.removedDotIds) {
    // Checked against the live map, not the snapshot, which the puts above may have left behind.
    if (controller_.items().markers().contains(id)) controller_.items().removeMarker(id);
  }
}

// Tapping the selected pin clears the selection and tapping another pin moves it there. Pins
// return before the lookup, so their own onTap is not run from here.
void DraggableMarkerLayer::onMarkerTapped(const std::string& markerId) {
  if (const auto kind = pinKindOfMarkerId(markerId)) {
    auto& selected = selectedPin();
    if (selected.value() == kind) {
      selected.setValue(std::nullopt);
    } else {
      selected.setValue(kind);
    }
    return;
  }
  const auto found = controller_.items().markers().find(markerId);
  if (found != controller_.items().markers().end() && found->second.onTap) {
    const auto tap = found->second.onTap;  // the tap may replace the marker
    tap();
  }
}

// All four points begin at the same spot, and a fresh serial makes sameDrag() fail for coroutines
// left over from an earlier drag. External flags keep their defaults until startExternalDrag()
// sets them.
MarkerDragState DraggableMarkerLayer::newDrag(const MapMarker& marker, common::PlanePoint start) {
  MarkerDragState state;
  state.marker = marker;
  state.startPoint = state.point = state.pointerPoint = state.companionPoint = start;
  state.position = state.companionPosition = marker.position;
  state.serial = ++dragSerial_;
  return state;
}

// Reports one step to several readers: the shared drag point in layer coordinates, pinDrag() in
// global ones for pins, and the live hook for user markers. That hook gets the companion point if
// one is passed, otherwise the marker's own.
void DraggableMarkerLayer::publishDraggedMarkerPoint(const std::string& id, common::PlanePoint point,
                                                     std::optional<common::PlanePoint> companion) {
  draggedMarkerScreenPoint().setValue(DraggedMarkerPoint{id, point});
  if (isPinMarkerId(id)) {
    // The sight-line readouts and the alignment check follow pins in global points.
    const common::PlanePoint global = host_.toGlobal ? host_.toGlobal(point) : point;
    controller_.drag().pinDrag().setValue(HomeMapDragState::PinDrag{id, global});
  }
  controller_.drag().markerDragging().setValue(true);
  if (userMarkerIdOf(id)) {
    if (const auto& live = markerLayerFeaturesPort.get().userMarkerLivePoint) live(id, companion.value_or(point));
  }
}

void DraggableMarkerLayer::clearDraggedMarkerPoint(const std::string& id) {
  const auto& current = draggedMarkerScreenPoint().value();
  // Cleared only if it still belongs to this marker, so a point published for another id survives.
  if (current && current->markerId == id) draggedMarkerScreenPoint().setValue(std::nullopt);
  const auto& pin = controller_.drag().pinDrag().value();
  if (pin && pin->pinId == id) controller_.drag().pinDrag().setValue(std::nullopt);
  controller_.drag().markerDragging().setValue(false);
  if (userMarkerIdOf(id)) {
    if (const auto& live = markerLayerFeaturesPort.get().userMarkerLivePoint) live(id, std::nullopt);
  }
}

void DraggableMarkerLayer::followCaptureZone(const std::string& id, const common::GeoPoint& position) {
  moveCaptureCircle(id, position);
}

// Does nothing for other than user markers. keep is true only when endMarkerDrag() has handed a
// drop to onDragEnd; a cancelled or put-back marker passes false.
void DraggableMarkerLayer::finishModelPreview(const std::string& markerId, bool keep) {
  const auto userMarker = userMarkerIdOf(markerId);
  if (!userMarker) return;
  if (const auto& finish = markerLayerFeaturesPort.get().finishModelPreview) finish(*userMarker, keep);
}

// The marker is the copy taken at the lift, so it still carries its old position. The capture
// circle goes back with it, since an external move drags the circle along.
void DraggableMarkerLayer::putBack(const MapMarker& marker) {
  controller_.items().putMarker(marker);
  followCaptureZone(marker.id, marker.position);
}

// The dot has to go too, or it would stay at the old spot while the marker is in the air; settle()
// brings it back through syncPinDots().
void DraggableMarkerLayer::removeWithDot(const std::string& id) {
  controller_.items().removeMarker(id);
  controller_.items().removeMarker(pinDotId(id));
}

// Only pins snap. The marker is taken by value because the caller's drag_ may be reset while this
// coroutine waits.
QCoro::Task<std::optional<SnapCandidate>> DraggableMarkerLayer::snapTargetFor(MapMarker marker,
                                                                              common::PlanePoint pointer,
                                                                              double threshold) const {
  if (!isPinMarkerId(marker.id)) co_return std::nullopt;
  std::vector<SnapCandidate> candidates;
  const auto& port = markerLayerFeaturesPort.get();
  if (port.markerSnapPoints) {
    auto more = port.markerSnapPoints();
    candidates.insert(candidates.end(), more.begin(), more.end());
  }
  for (const auto& dot : alignmentMarks().alignmentDots().value()) {
    candidates.push_back({dot.id, dot.label, dot.point, std::nullopt});
  }
  if (port.planShotSnapPoints) {
    auto more = port.planShotSnapPoints();
    candidates.insert(candidates.end(), more.begin(), more.end());
  }
  const auto alive = alive_;
  // Candidates are known by ground position; they are projected anew on each call, so that the
  // distance to the pointer is measured in layer coordinates under the present camera.
  for (auto& candidate : candidates) {
    candidate.screenPoint = co_await screenPointOf(candidate.position);
    if (!*alive) co_return std::nullopt;
  }
  co_return nearestSnapCandidate(candidates, pointer, threshold);
}

// Needs a cached screen point as well as the marker itself: without a point there is nowhere to
// start the drag from.
void DraggableMarkerLayer::startMarkerDrag(const std::string& markerId) {
  if (drag_ || quickZoom_ || externalDrag_) return;
  const auto point = screenPositions_.find(markerId);
  const auto found = controller_.items().markers().find(markerId);
  if (point == screenPositions_.end() || found == controller_.items().markers().end()) return;
  settleTimer_.remove();
  platform::services::playHaptic(platform::services::HapticKind::success);
  // Copied before removeWithDot(), which takes the entry that found points to out of the
  // controller.
  const MapMarker marker = found->second;
  const common::PlanePoint start = point->second;
  removeWithDot(markerId);
  drag_ = newDrag(marker, start);
  rebuild();
  publishDraggedMarkerPoint(markerId, start);
}

// The offset counts from the start of the press, not from the last step, so a skipped step leaves
// no error: from (100, 200) an offset of (15, -5) gives (115, 195).
void DraggableMarkerLayer::moveMarkerDrag(common::PlanePoint offsetFromOrigin) {
  if (!drag_ || drag_->external || drag_->dropped) return;
  const common::PlanePoint p = plus(drag_->startPoint, offsetFromOrigin);
  drag_->pointerPoint = p;
  drag_->companionPoint = p;
  // A snapped marker stays on its target while the pointer moves on; runSnapStep() decides when to
  // release it.
  if (!drag_->snapTargetId) drag_->point = p;
  rebuild();
  publishDraggedMarkerPoint(drag_->marker.id, drag_->point);
  platform::runDetached(runSnapStep(drag_->serial, p));
  platform::runDetached(runModelPreview(drag_->serial));
}

// Uses one threshold to catch a target and another to hold it. Every pointer step raises
// snapGeneration, so an answer for an older pointer position is thrown away.
QCoro::Task<> DraggableMarkerLayer::runSnapStep(int serial, common::PlanePoint pointer) {
  const int generation = ++drag_->snapGeneration;
  const double threshold = drag_->snapTargetId ? kSnapHoldThreshold : kSnapThreshold;
  const auto alive = alive_;
  const auto target = co_await snapTargetFor(drag_->marker, pointer, threshold);
  if (!*alive || !sameDrag(serial) || drag_->dropped || drag_->snapGeneration != generation) co_return;
  if (target) {
    // Compared with the previous target, so the tap is felt on reaching a new target and not on
    // every step within the same one.
    if (target->id != drag_->snapTargetId) platform::services::playHaptic(platform::services::HapticKind::light);
    drag_->snapTargetId = target->id;
    drag_->point = *target->screenPoint;
    rebuild();
    publishDraggedMarkerPoint(drag_->marker.id, drag_->point);
    // The preview started by moveMarkerDrag() may have asked for the point before the snap, so it
    // is asked again for the snapped one.
    platform::runDetached(runModelPreview(serial));
  } else if (drag_->snapTargetId) {
    drag_->snapTargetId.reset();
    drag_->point = pointer;
    rebuild();
    publishDraggedMarkerPoint(drag_->marker.id, drag_->point);
  }
}

// At most one conversion runs at a time, and calls made meanwhile return at once. The loop makes
// up for them: if the marker went from (10, 10) to (14, 10) during the wait, it asks again for the
// new point.
QCoro::Task<> DraggableMarkerLayer::runModelPreview(int serial) {
  if (!sameDrag(serial) || modelPreviewUpdateInFlight_) co_return;
  const auto userMarker = userMarkerIdOf(drag_->marker.id);
  const auto& update = markerLayerFeaturesPort.get().updateModelPreview;
  if (!userMarker || !update) co_return;
  modelPreviewUpdateInFlight_ = true;
  const auto alive = alive_;
  for (;;) {
    const common::PlanePoint asked = drag_->point;
    const auto position = co_await latLngAt(asked);
    if (!*alive) co_return;
    if (!sameDrag(serial) || drag_->dropped || !position) break;
    update(*userMarker, *position);
    if (drag_->point == asked) break;
  }
  modelPreviewUpdateInFlight_ = false;
}

QCoro::Task<> DraggableMarkerLayer::endMarkerDrag() {
  if (!drag_ || drag_->external || drag_->dropped) co_return;
  // Set before the first wait: from here on moves, snap steps and a second end or cancel are
  // ignored.
  drag_->dropped = true;
  const int serial = drag_->serial;
  rebuild();
  const auto alive = alive_;
  // The pointer's point, not the snapped one, so that the snap below is judged afresh even if the
  // last runSnapStep() has not finished.
  const common::PlanePoint pointer = drag_->pointerPoint;
  const auto g = co_await latLngAt(pointer);
  if (!*alive || !sameDrag(serial)) co_return;
  const MapMarker marker = drag_->marker;
  std::optional<common::GeoPoint> result;
  if (!g) {
    // Let go off the map: the marker stays where it was.
    putBack(marker);
  } else {
    const double threshold = drag_->snapTargetId ? kSnapHoldThreshold : kSnapThreshold;
    const auto target = co_await snapTargetFor(marker, pointer, threshold);
    if (!*alive || !sameDrag(serial)) co_return;
    if (target) {
      if (target->id != drag_->snapTargetId) platform::services::playHaptic(platform::services::HapticKind::light);
      drag_->snapTargetId = target->id;
      drag_->point = *target->screenPoint;
      rebuild();
      publishDraggedMarkerPoint(marker.id, drag_->point);
    }
    // A snap takes the target's own ground position, which is exact, rather than converting its
    // screen point back.
    const common::GeoPoint dropped = target ? target->position : *g;
    if (!marker.onDragEnd) {
      controller_.items().putMarker(withPosition(marker, dropped));
      followCaptureZone(marker.id, dropped);
    } else {
      // With an onDragEnd the layer does not put the marker back itself; placing it is left to the
      // handler.
      result = dropped;
      // Has to come before onDragEnd(), so that the label is already pending when the handler
      // runs.
      if (target && marker.id == kScenePinMarkerId) setPendingSceneLabel(target->label);
      marker.onDragEnd(dropped);
    }
  }
  if (const auto userMarker = userMarkerIdOf(marker.id)) {
    if (result) {
      if (const auto& update = markerLayerFeaturesPort.get().updateModelPreview) update(*userMarker, *result);
    }
    finishModelPreview(marker.id, result.has_value());
  }
  scheduleSettle();
}

void DraggableMarkerLayer::cancelMarkerDrag() {
  if (!drag_ || drag_->external || drag_->dropped) return;
  drag_->dropped = true;
  rebuild();
  putBack(drag_->marker);
  finishModelPreview(drag_->marker.id, false);
  scheduleSettle();
}

void DraggableMarkerLayer::scheduleSettle() {
  const auto alive = alive_;
  settleTimer_ = platform::ui::AnimationClock::current().callAfter(microsOf(kSettleDelay), [this, alive] {
    if (*alive) settle();
  });
}

// Caches the drop point so the marker has a position until the refresh has measured it. drag_ must
// be empty before syncPinDots(), which would otherwise still plan for a lifted marker.
void DraggableMarkerLayer::settle() {
  if (!drag_) return;
  const std::string id = drag_->marker.id;
  screenPositions_[id] = drag_->point;
  drag_.reset();
  externalDrag_ = false;
  rebuild();
  clearDraggedMarkerPoint(id);
  syncPinDots();
  platform::runDetached(refreshScreenPositions());
}

// The geometry is fixed from the camera at the start, so without a known zoom and target there is
// no quick zoom.
void DraggableMarkerLayer::startQuickZoom(const std::string& markerId) {
  if (drag_ || quickZoom_ || externalDrag_) return;
  const auto zoom = controller_.camera().currentCameraZoom();
  const auto target = controller_.camera().currentCameraTarget();
  const auto found = controller_.items().markers().find(markerId);
  if (!zoom || !target || found == controller_.items().markers().end()) return;
  quickZoom_ = QuickZoomState{markerId, makeQuickZoomGeometry(*zoom, found->second.position, *target)};
  // A loop still suspended from an earlier quick zoom sees the new serial and ends.
  ++quickZoomSerial_;
  rebuild();
}

void DraggableMarkerLayer::quickZoomBy(double deltaY) {
  if (!quickZoom_) return;
  // The camera is computed from the total movement and the starting geometry: steps of 10, 15 and
  // -5 are evaluated as 10, 25 and 20, so errors of single steps do not add up.
  quickZoom_->accumulated += deltaY;
  const auto camera = quickZoomCamera(quickZoom_->geometry, quickZoom_->accumulated, layerSize().y);
  if (!camera) return;
  quickZoom_->pending = camera;
  if (!quickZoom_->running) platform::runDetached(runQuickZoomLoop());
}

QCoro::Task<> DraggableMarkerLayer::runQuickZoomLoop() {
  quickZoom_->running = true;
  const int serial = quickZoomSerial_;
  const auto alive = alive_;
  while (*alive && quickZoom_ && quickZoomSerial_ == serial) {
    const auto next = quickZoom_->pending;
    if (!next) break;
    // Emptied before the move, so that a step arriving during the delay is seen as new on the next
    // turn.
    quickZoom_->pending.reset();
    try {
      controller_.camera().moveCamera({.target = next->target, .zoom = next->zoom, .animate = false});
    } catch (const std::exception& error) {
      platform::logLine(std::string("[home-map] quick zoom camera update failed: ") + error.what());
      break;
    }
    // One move per turn of the loop, so that pointer steps arriving
    // meanwhile collapse into the newest one.
    co_await platform::delay(0ms);
  }
  // Clears the flag only for its own zoom; quickZoomBy() can then start a loop again, also after a
  // failed move.
  if (*alive && quickZoom_ && quickZoomSerial_ == serial) quickZoom_->running = false;
}

// Dropping the state ends a waiting loop at its next check. Positions are asked for here because
// onCameraSettled() skips them during the zoom.
void DraggableMarkerLayer::endQuickZoom() {
  if (!quickZoom_) return;
  quickZoom_.reset();
  rebuild();
  platform::runDetached(refreshScreenPositions());
}

}  // namespace orvane::map
