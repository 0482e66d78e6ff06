/*
 * Draws the camera pin's fan or direction arrow as one layer of the overlay stack and lets the
 * pointer drag the fan. Changes in the camera, the map or the flags reach the listeners set up in
 * the constructor, which rebuild the painter, ask the engine for the pin's screen point or trace
 * the edges of a pin outside the view. The engine queries run in coroutines guarded by a shared
 * alive flag and by counters, so that late answers are dropped. A drag publishes new camera values
 * at each step and stores them only when it ends; cancelling puts the old ones back.
 */
#include "map/overlays/camera_fan/camera_fan_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/theme_state.h"
#include "map/painters/camera_direction_arrow_painter.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/pins/camera_pin_setters.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr int kFanZ = 40;
constexpr double kRad = std::numbers::pi / 180;
constexpr double kEdgeStepM = 50'000;
constexpr int kEdgeSteps = 15;
constexpr const char* kCameraPinId = "home_map_pin_camera";

PlanePoint plane(QPointF p) { return {p.x(), p.y()}; }
QPointF qpoint(PlanePoint p) { return {p.x, p.y}; }

// The engine answers screen points in global coordinates; the fan draws in the view's.
QPointF fromGlobal(const QWidget* view, PlanePoint global) {
  // Without a view the point stays in global coordinates.
  return view ? QPointF(view->mapFromGlobal(qpoint(global))) : qpoint(global);
}

}  // namespace

platform::ValueNotifier<bool>& fanDragActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

CameraFanOverlay::CameraFanOverlay(MapOverlayStack& stack, SkyLayerMap map, HomeMapController& controller)
    : stack_(stack), map_(std::move(map)), controller_(controller), pointerSource_(map_.pointerSource) {
  // Single shot, because runPinRefresh stops it on entry and starts it again after a failed
  // answer, so retries do not pile up.
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(500ms);
  connect(&retryTimer_, &QTimer::timeout, this, [this] { refreshPinScreenPosition(); });
  if (pointerSource_) pointerSource_->installEventFilter(this);

  auto& camera = map::homeMapCameraState();
  auto& flags = homeMapLayerFlags();
  // A new engine or base map (another datum) puts the pin elsewhere on screen.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &camera.cameraPinPoint, &homeMapProviderChoice(), &rasterStyleChoice(), &googleEngineTileSource()}) {
    listeners_.push_back(source->addListener([this] { refreshPinScreenPosition(); }));
  }
  // Rebuilds at once from the position at hand and retraces the edges, without asking the engine
  // for the pin.
  const auto rebuildAndTrace = [this] {
    rebuild();
    updateOffscreenFanEdges();
  };
  listeners_.push_back(camera.cameraDirectionDeg.addListener(rebuildAndTrace));
  listeners_.push_back(camera.cameraFocalMm.addListener(rebuildAndTrace));
  listeners_.push_back(camera.cameraPortrait.addListener(rebuildAndTrace));
  listeners_.push_back(common::selectedCameraNotifier().addListener(rebuildAndTrace));
  listeners_.push_back(controller_.camera().cameraOrientationChanges().addListener(rebuildAndTrace));
  listeners_.push_back(controller_.drag().pinDrag().addListener(rebuildAndTrace));
  listeners_.push_back(controller_.camera().webMapViewActive().addListener(rebuildAndTrace));
  listeners_.push_back(flags.cameraFan.addListener(rebuildAndTrace));
  // The rebuild comes first so that the fan keeps up with a moving map; the engine's answer
  // arrives later.
  const auto rebuildAndRefresh = [this] {
    rebuild();
    refreshPinScreenPosition();
  };
  for (platform::Listenable* revision : {&controller_.camera().cameraMoveRevisionChanges(), &controller_.camera().idleRevisionChanges()}) {
    listeners_.push_back(revision->addListener(rebuildAndRefresh));
  }
  // Palette colours are read when the painter is made.
  listeners_.push_back(common::paletteRevision().addListener([this] { rebuild(); }));
  refreshPinScreenPosition();
}

// Coroutines that are still waiting hold their own copy of the alive flag and return on it without
// touching the destroyed object. The drag flag is lowered from the event loop, so its listeners
// run after the destructor has finished.
CameraFanOverlay::~CameraFanOverlay() {
  *alive_ = false;
  for (auto& listener : listeners_) listener.remove();
  retryTimer_.stop();
  if (pointerSource_) pointerSource_->removeEventFilter(this);
  stack_.removeLayer(kLayer);
  // A drag cut off by the overlay's removal must not leave the flag raised.
  if (fanDragActive().value()) QTimer::singleShot(0, [] { fanDragActive().setValue(false); });
}

FanCameraValues CameraFanOverlay::cameraValues() const {
  const auto& camera = map::homeMapCameraState();
  const auto& body = common::selectedCameraNotifier().value();
  FanSensor sensor;
  // With no body selected, or one with a side of 0, the default sensor stays in use.
  if (body && body->widthMm > 0 && body->heightMm > 0) sensor = {body->widthMm, body->heightMm};
  return {camera.cameraDirectionDeg.value(), camera.cameraFocalMm.value(), camera.cameraPortrait.value(), sensor,
          map_.bearing ? map_.bearing() : controller_.camera().cameraOrientation().value().bearing};
}

std::optional<QSizeF> CameraFanOverlay::overlaySize() const {
  if (!map_.view || map_.view->size().isEmpty()) return std::nullopt;
  return QSizeF(map_.view->size());
}

// Takes the most current source first: the pointer during a pin drag, then the map's immediate
// projection, then the engine's last answer. That last one can lag behind the camera and is empty
// until the engine has answered.
std::optional<QPointF> CameraFanOverlay::pinScreenPosition() const {
  // The camera pin follows the pointer while it is dragged.
  if (const auto& pinDrag = controller_.drag().pinDrag().value(); pinDrag && pinDrag->pinId == kCameraPinId && map_.view) {
    return QPointF(map_.view->mapFromGlobal(QPointF(pinDrag->screenPoint.x, pinDrag->screenPoint.y)));
  }
  const auto pin = map::homeMapCameraState().cameraPinPoint.value();
  if (pin && overlaySize() && map_.screenOf) {
    if (const auto projected = map_.screenOf(*pin)) return projected;
  }
  return lastPinScreen_;
}

void CameraFanOverlay::showNothing() {
  arrow_.reset();
  fan_.reset();
  stack_.removeLayer(kLayer);
}

// Makes a new painter from the current values and replaces the layer only if it would paint
// something different from the one in place.
void CameraFanOverlay::rebuild() {
  const auto pinPoint = map::homeMapCameraState().cameraPinPoint.value();
  const auto pin = pinScreenPosition();
  if (!pin || !pinPoint) return showNothing();
  const FanCameraValues values = cameraValues();
  const double tilt = map_.tilt ? map_.tilt() : controller_.camera().cameraOrientation().value().tilt;

  // Tested before the tilt, so the arrow also shows on a tilted map.
  if (!homeMapLayerFlags().cameraFan.value()) {
    const PlanePoint direction = tiltedDirectionVector(values.directionDeg, values.bearingDeg, tilt);
    auto next = std::make_shared<const CameraDirectionArrowPainter>(*pin, qpoint(direction));
    fan_.reset();
    // The stack is asked as well, since an equal painter is no use once its layer is gone.
    if (arrow_ && stack_.hasLayer(kLayer) && !next->shouldRepaint(*arrow_)) return;
    arrow_ = next;
    // The closure shares ownership, so the painter lives as long as the layer does, even after the
    // member is reset.
    stack_.setLayer(kLayer, kFanZ, [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
    return;
  }
  // The web map draws its own fan; a tilted map shows none.
  if (isMapTilted(tilt) || controller_.camera().webMapViewActive().value()) return showNothing();

  const double direction = cameraScreenDirection(values.directionDeg, values.bearingDeg);
  const double half = cameraHalfFieldOfView(values.focalMm, values.portrait, values.sensor);
  // During a drag this is the offset the drag has set, otherwise it comes from the focal length.
  // Only its length is used, as the heading is worked out above.
  const PlanePoint tip = drag_.defaultHandleOffset(values);
  auto next = std::make_shared<const CameraFieldOfViewPainter>(CameraFieldOfViewPainter::Fields{
      *pin, direction, half, std::hypot(tip.x, tip.y), fanEdgePath_,
      common::toQColor(common::currentPalette().accent)});
  arrow_.reset();
  if (fan_ && stack_.hasLayer(kLayer) && !next->shouldRepaint(*fan_)) return;
  fan_ = next;
  stack_.setLayer(kLayer, kFanZ, [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
}

void CameraFanOverlay::refreshPinScreenPosition() { platform::runDetached(runPinRefresh()); }

// One query runs at a time. A call during a query only sets refreshAgain_, and the running one
// starts another round after its answer, so a burst of camera moves during one query costs a
// single further query.
QCoro::Task<> CameraFanOverlay::runPinRefresh() {
  retryTimer_.stop();
  const auto pin = map::homeMapCameraState().cameraPinPoint.value();
  if (!pin) {
    if (lastPinScreen_) {
      lastPinScreen_.reset();
      rebuild();
    }
    co_return;
  }
  if (refreshBusy_) {
    refreshAgain_ = true;
    co_return;
  }
  refreshAgain_ = false;
  refreshBusy_ = true;
  const int generation = ++refreshGeneration_;
  // Copied into the coroutine, because after the wait even reading the member could touch a
  // destroyed object.
  const auto alive = alive_;
  const auto answer = co_await controller_.camera().screenPointForLatLng(*pin);
  if (!*alive) co_return;
  refreshBusy_ = false;
  if (generation != refreshGeneration_) co_return;
  // With no answer yet the timer asks again, which also serves requests that came in during the
  // wait.
  if (!answer) {
    retryTimer_.start();
    co_return;
  }
  const QPointF screen = fromGlobal(map_.view, *answer);
  // An empty last position differs from any point, so the first answer rebuilds too.
  if (screen != lastPinScreen_) {
    // A traced path moves with its pin until it is traced again.
    if (fanEdgePath_ && lastPinScreen_) {
      const QPointF shift = screen - *lastPinScreen_;
      for (QPointF& point : *fanEdgePath_) point += shift;
    }
    lastPinScreen_ = screen;
    rebuild();
  }
  // Runs even if the pin stayed in place, since a zoom or turn around it still moves the far
  // points of the edges.
  updateOffscreenFanEdges(screen);
  if (refreshAgain_) refreshPinScreenPosition();
}

void CameraFanOverlay::updateOffscreenFanEdges(std::optional<QPointF> pinScreen) {
  platform::runDetached(traceOffscreenEdges(pinScreen));
}

// Builds the fan's outline for a pin outside the view as one list of points: right edge, pin, left
// edge. If the engine places them all, that is 15 + 1 + 15 = 31 points. The counter goes up on
// each call, so an older trace stops at its next answer and the newest one wins.
QCoro::Task<> CameraFanOverlay::traceOffscreenEdges(std::optional<QPointF> pinScreen) {
  const int generation = ++edgeGeneration_;
  const auto alive = alive_;
  const auto screen = pinScreen ? pinScreen : pinScreenPosition();
  const auto size = overlaySize();
  const auto pin = map::homeMapCameraState().cameraPinPoint.value();
  const double tilt = map_.tilt ? map_.tilt() : controller_.camera().cameraOrientation().value().tilt;
  if (screen && size && pin && !isMapTilted(tilt) &&
      pinOutsideFanInset(plane(*screen), size->width(), size->height())) {
    const FanCameraValues values = cameraValues();
    // In degrees, as it is added to the compass direction below.
    const double half = cameraHalfFieldOfView(values.focalMm, values.portrait, values.sensor) / kRad;
    std::vector<QPointF> path{*screen};
    // Right edge from far to near at the front, then the left edge outward.
    for (const double side : {half, -half}) {
      for (int j = 1; j <= kEdgeSteps; ++j) {
        const common::GeoPoint far = common::destinationPoint(*pin, j * kEdgeStepM, values.directionDeg + side);
        const auto projected = co_await controller_.camera().screenPointForLatLng(far);
        if (!*alive || generation != edgeGeneration_) co_return;
        // A point the engine cannot place is left out, and the edge runs on to the next one it
        // can.
        if (!projected) continue;
        if (side > 0) {
          path.insert(path.begin(), fromGlobal(map_.view, *projected));
        } else {
          path.push_back(fromGlobal(map_.view, *projected));
        }
      }
    }
    // Set only once complete, so the previous outline stays in use while the trace waits for its
    // answers.
    fanEdgePath_ = std::move(path);
    rebuild();
    co_return;
  }
  // Reached when the pin is back in view, the map is tilted or a needed value is missing; an old
  // outline would no longer fit.
  if (fanEdgePath_) {
    fanEdgePath_.reset();
    rebuild();
  }
}

// The press is tested against the fields of the painted fan, so the pointer grabs what is on
// screen, traced outline included. While the arrow shows, fan_ is empty and the press is refused.
bool CameraFanOverlay::beginDrag(QPointF local) {
  if (!fan_ || drag_.active()) return false;
  const auto pin = pinScreenPosition();
  if (!pin) return false;
  const auto& fields = fan_->fields();
  std::vector<PlanePoint> path;
  if (fields.outline) {
    for (const QPointF& point : *fields.outline) path.push_back(plane(point));
  }
  if (!fanTakesPointer(plane(local), plane(*pin), fields.heading, fields.halfAngle, fields.length, path)) return false;
  drag_.start(plane(*pin), plane(local), cameraValues());
  fanDragActive().setValue(true);
  rebuild();
  return true;
}

// Needs no check for a running drag: update answers nothing without a drag, without a pin or with
// the pointer exactly on the pin, and the camera then keeps its values.
void CameraFanOverlay::moveDrag(QPointF local) {
  const auto pin = pinScreenPosition();
  const auto values = drag_.update(pin ? std::optional(plane(*pin)) : std::nullopt, plane(local), cameraValues());
  if (!values) return;
  // Published while the pointer moves; stored when the drag ends.
  auto& camera = map::homeMapCameraState();
  camera.cameraDirectionDeg.setValue(values->directionDeg);
  camera.cameraFocalMm.setValue(values->focalMm);
  rebuild();
}

// The drag state is cleared by end(), so a second call does nothing and the closing rebuild takes
// the fan's length from the focal length again. A drag that never got a mode is undone instead of
// stored.
void CameraFanOverlay::endDrag() {
  const auto finish = drag_.end();
  if (!finish) return;
  fanDragActive().setValue(false);
  auto& camera = map::homeMapCameraState();
  if (finish->restore) {
    camera.cameraDirectionDeg.setValue(finish->restore->directionDeg);
    camera.cameraFocalMm.setValue(finish->restore->focalMm);
  }
  if (finish->storeDirection) setCameraDirectionDeg(camera.cameraDirectionDeg.value());
  if (finish->storeFocal) setCameraFocalMm(camera.cameraFocalMm.value());
  rebuild();
}

// Whenever cancel() returns a value it has filled in restore, so that is read without a check. The
// setters that store are not called.
void CameraFanOverlay::cancelDrag() {
  const auto finish = drag_.cancel();
  if (!finish) return;
  fanDragActive().setValue(false);
  auto& camera = map::homeMapCameraState();
  camera.cameraDirectionDeg.setValue(finish->restore->directionDeg);
  camera.cameraFocalMm.setValue(finish->restore->focalMm);
  rebuild();
}

// Swallows an event only when the fan takes the press or a drag is running; the rest goes on to
// the watched widget. Positions pass through global coordinates because that widget need not be
// the view.
bool CameraFanOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched != pointerSource_ || !map_.view) return QObject::eventFilter(watched, event);
  const auto local = [&](QMouseEvent* mouse) { return QPointF(map_.view->mapFromGlobal(mouse->globalPosition())); };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && beginDrag(local(mouse))) return true;
      break;
    }
    case QEvent::MouseMove:
      if (drag_.active()) {
        moveDrag(local(static_cast<QMouseEvent*>(event)));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (drag_.active()) {
        endDrag();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (drag_.active() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelDrag();
        return true;
      }
      break;
    // The release may not arrive once the widget is hidden or has lost focus, so the drag is
    // cancelled here. Without a drag this does nothing, and the event itself is passed on.
    case QEvent::Hide:
    case QEvent::FocusOut:
      cancelDrag();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::map
