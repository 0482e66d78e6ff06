/*
 * Lays three drag handles over the web map and turns mouse input on them into camera direction and
 * focal length. Camera and pin changes arrive through listeners; refresh asks the engine for the
 * pin's screen point, and relayout then updates visibility, mask and painting. Mouse events feed
 * the CameraFanDrag, whose values are published to the shared camera state on each move and stored
 * only when finish asks for it. Handle numbers 0, 1 and 2 mean the same in the centres, painting,
 * hit test and drag.
 */
#include "map/overlays/camera_fan/ui/camera_fan_handles.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/settings/argb_color_qt.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/theme_state.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/pins/camera_pin_setters.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/home_map_views.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kHandleDistance = 150;
constexpr double kHandleRadius = 10;
constexpr double kTouchSize = 44;
// At 13° and 150 px, neighbouring centres lie about 34 px apart, so the painted discs, 23 px wide
// with their shadow, do not cover each other however long the lens is.
constexpr double kMinHandleSpread = 13 * kRad;

}  // namespace

CameraFanHandles::CameraFanHandles(QWidget* parent, HomeMapController& controller)
    : QWidget(parent), controller_(controller) {
  setObjectName("camera_fan_handles");
  setAttribute(Qt::WA_TranslucentBackground);
  // A click gives the widget keyboard focus, which keyPressEvent needs to receive Escape during a
  // drag.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::SizeAllCursor);
  if (parent) {
    setGeometry(parent->rect());
    // The parent's resize events are watched because a child widget does not follow its parent's
    // size by itself.
    parent->installEventFilter(this);
  }
  auto& camera = map::homeMapCameraState();
  // These sources change only the handles' angles or visibility, so the known pin position is
  // reused without asking the engine.
  const auto onChange = [this] { relayout(); };
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &camera.cameraDirectionDeg, &camera.cameraFocalMm, &camera.cameraPortrait, &common::selectedCameraNotifier(),
           &homeMapLayerFlags().cameraFan, &controller_.camera().webMapViewActive(), &controller_.camera().cameraOrientationChanges()}) {
    listeners_.push_back(source->addListener(onChange));
  }
  // Moving the pin or the map changes the pin's screen point, so these listeners need a full
  // refresh.
  listeners_.push_back(camera.cameraPinPoint.addListener([this] { refresh(); }));
  for (platform::Listenable* revision : {&controller_.camera().cameraMoveRevisionChanges(), &controller_.camera().idleRevisionChanges()}) {
    listeners_.push_back(revision->addListener([this] { refresh(); }));
  }
  refresh();
}

CameraFanHandles::~CameraFanHandles() {
  *alive_ = false;
  // The callbacks capture this, so they must be removed before the widget goes. The alive flag
  // cleared above covers a refresh that is still waiting for its answer.
  for (auto& listener : listeners_) listener.remove();
  // The flag lives outside this widget and would stay set if the widget were destroyed in the
  // middle of a drag.
  if (drag_.handleDragging()) fanDragActive().setValue(false);
}

bool CameraFanHandles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  // The event is only observed; passing it on lets the parent handle its own resize.
  return QWidget::eventFilter(watched, event);
}

FanCameraValues CameraFanHandles::cameraValues() const {
  const auto& camera = map::homeMapCameraState();
  const auto& body = common::selectedCameraNotifier().value();
  FanSensor sensor;
  // Without a selected body, or with a side that is not positive, the default 36 x 24 mm sensor
  // stays.
  if (body && body->widthMm > 0 && body->heightMm > 0) sensor = {body->widthMm, body->heightMm};
  return {camera.cameraDirectionDeg.value(), camera.cameraFocalMm.value(), camera.cameraPortrait.value(), sensor,
          controller_.camera().cameraOrientation().value().bearing};
}

// pin_ holds the engine's last answer and can lag behind the pin itself, so both must be present.
bool CameraFanHandles::shown() const {
  return controller_.camera().webMapViewActive().value() && homeMapLayerFlags().cameraFan.value() &&
         !isMapTilted(controller_.camera().cameraOrientation().value().tilt) &&
         map::homeMapCameraState().cameraPinPoint.value() && pin_;
}

std::vector<QPointF> CameraFanHandles::handleCentres() const {
  if (!shown()) return {};
  const FanCameraValues values = cameraValues();
  const double d = cameraScreenDirection(values.directionDeg, values.bearingDeg);
  // While a handle moves, the handles follow the fan being shaped.
  const double spread =
      std::max(cameraHalfFieldOfView(values.focalMm, values.portrait, values.sensor), kMinHandleSpread);
  std::vector<QPointF> centres;
  // The order fixes the handle numbers: 0 direction, 1 the anticlockwise edge, 2 the clockwise
  // edge.
  for (const double angle : {d, d - spread, d + spread}) {
    const PlanePoint unit = screenDirectionVector(angle);
    centres.push_back(*pin_ + QPointF(unit.x, unit.y) * kHandleDistance);
  }
  return centres;
}

void CameraFanHandles::relayout() {
  const auto centres = handleCentres();
  setVisible(!centres.empty());
  if (centres.empty()) return;
  raise();
  // The map takes every pointer outside the touch squares; a drag holds the whole view.
  if (drag_.handleDragging()) {
    clearMask();
  } else {
    QRegion touch;
    for (const QPointF& centre : centres) {
      touch += QRect(int(centre.x() - kTouchSize / 2), int(centre.y() - kTouchSize / 2), int(kTouchSize),
                     int(kTouchSize));
    }
    // The mask also clips painting, so each square must be large enough to contain its painted
    // disc.
    setMask(touch);
  }
  QWidget::update();
}

void CameraFanHandles::refresh() { platform::runDetached(runRefresh()); }

QCoro::Task<> CameraFanHandles::runRefresh() {
  const auto pin = map::homeMapCameraState().cameraPinPoint.value();
  // Each call takes a new number, so a slow answer cannot overwrite a newer one: if call 6 starts
  // while call 5 waits, call 5 finds 6 and stops.
  const int generation = ++refreshGeneration_;
  // The coroutine keeps its own share of the flag, which therefore outlives the widget. After the
  // wait it must be tested before any member is read.
  const auto alive = alive_;
  std::optional<QPointF> screen;
  if (pin) {
    const auto answer = co_await controller_.camera().screenPointForLatLng(*pin);
    if (!*alive || generation != refreshGeneration_) co_return;
    if (answer) screen = QPointF(answer->x, answer->y);
  }
  // Without a pin or an answer this clears the position, and relayout then hides the handles.
  pin_ = screen;
  relayout();
}

void CameraFanHandles::paintEvent(QPaintEvent*) {
  const auto centres = handleCentres();
  if (centres.empty()) return;
  const FanCameraValues values = cameraValues();
  const double d = cameraScreenDirection(values.directionDeg, values.bearingDeg);
  const double spread =
      std::max(cameraHalfFieldOfView(values.focalMm, values.portrait, values.sensor), kMinHandleSpread);
  const QColor accent = common::toQColor(common::currentPalette().accent);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // At rest the direction handle lies on top; a dragged handle goes to the bottom.
  std::vector<int> order{1, 2, 0};
  if (drag_.handleDragging()) {
    std::erase(order, drag_.draggedHandle());
    order.insert(order.begin(), drag_.draggedHandle());
  }
  for (const int k : order) {
    const QPointF centre = centres[std::size_t(k)];
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0x66000000));
    painter.drawEllipse(centre, kHandleRadius + 1.5, kHandleRadius + 1.5);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(accent, 2));
    painter.drawEllipse(centre, kHandleRadius - 1, kHandleRadius - 1);
    if (k == 0) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(centre, 3.5, 3.5);
      continue;
    }
    // A chevron pointing away from the fan across its edge.
    const double angle = k == 1 ? d - spread + std::numbers::pi : d + spread;
    painter.save();
    painter.translate(centre);
    // The chevron is drawn pointing right, and rotating it by a screen angle makes it point
    // clockwise across that direction. With the camera facing up and a spread of 30°, handle 2
    // turns by 30° and points right, while handle 1 turns by 150° and points left.
    painter.rotate(angle / kRad);
    QPainterPath chevron;
    chevron.moveTo(-2.5, -4.5);
    chevron.lineTo(2.5, 0);
    chevron.lineTo(-2.5, 4.5);
    painter.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
  }
}

void CameraFanHandles::mousePressEvent(QMouseEvent* event) {
  const auto centres = handleCentres();
  if (event->button() != Qt::LeftButton || centres.empty()) return event->ignore();
  const QPointF at = event->position();
  // The topmost handle under the pointer: the direction handle first.
  for (const int k : {0, 2, 1}) {
    const QPointF offset = at - centres[std::size_t(k)];
    // The same 44 px squares as in the mask. Neighbouring squares can overlap, so the loop order
    // decides which handle wins.
    if (std::abs(offset.x()) <= kTouchSize / 2 && std::abs(offset.y()) <= kTouchSize / 2) {
      // pin_ holds a value here, because handleCentres returns centres only when it does.
      drag_.startHandle(k, PlanePoint{pin_->x(), pin_->y()}, PlanePoint{at.x(), at.y()}, cameraValues());
      fanDragActive().setValue(true);
      relayout();
      return event->accept();
    }
  }
  event->ignore();
}

void CameraFanHandles::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_.handleDragging()) return event->ignore();
  const auto pin = pin_ ? std::optional(PlanePoint{pin_->x(), pin_->y()}) : std::nullopt;
  const QPointF at = event->position();
  // No result leaves the last published values in place.
  if (const auto values = drag_.updateHandle(pin, PlanePoint{at.x(), at.y()}, cameraValues())) {
    auto& camera = map::homeMapCameraState();
    camera.cameraDirectionDeg.setValue(values->directionDeg);
    camera.cameraFocalMm.setValue(values->focalMm);
  }
  relayout();
}

void CameraFanHandles::finish(const std::optional<FanDragFinish>& done) {
  if (!done) return;
  fanDragActive().setValue(false);
  auto& camera = map::homeMapCameraState();
  // Restoring comes before storing, because the setters below read back whatever is published at
  // that moment.
  if (done->restore) {
    camera.cameraDirectionDeg.setValue(done->restore->directionDeg);
    camera.cameraFocalMm.setValue(done->restore->focalMm);
  }
  if (done->storeDirection) setCameraDirectionDeg(camera.cameraDirectionDeg.value());
  if (done->storeFocal) setCameraFocalMm(camera.cameraFocalMm.value());
  relayout();
}

void CameraFanHandles::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.handleDragging()) return event->ignore();
  finish(drag_.endHandle());
}

void CameraFanHandles::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && drag_.handleDragging()) return finish(drag_.cancelHandle());
  QWidget::keyPressEvent(event);
}

namespace {

// Over the web map, whose page draws the camera fan, the fan's drag handles;
// the host owns them.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "camera_fan_handles",
    .place = MapLayerPlace::layerHost,
    .order = kCameraFanHandlesOrder,
    .create = [](const MapLayerSetup& setup) -> std::unique_ptr<MapLayer> {
      // The Qt parent deletes the widget; the returned MapLayer is a plain object that holds no
      // link to it.
      new CameraFanHandles(setup.owner, setup.controller);
      return std::make_unique<MapLayer>();
    },
});

}  // namespace

}  // namespace orvane::map
