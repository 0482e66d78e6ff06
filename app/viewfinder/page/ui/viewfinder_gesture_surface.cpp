/*
 * Turns the scene's mouse, touch, trackpad and wheel events into calls of the page's gesture
 * actions. An event filter on target_ passes pointer events to recognizer_, while a separate tap
 * tracker watches the same widget; claimedThisSequence_ and lastSequenceClaimed_ link the two, so
 * that a press that became a scale gesture is not reported as a tap too. Trackpad pinches and
 * wheel steps skip the recognizer and call the actions directly. The panel grab handle stands
 * apart and forwards the vertical drags of its own tracker.
 */
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"

#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>

#include "platform/core/uncaught_error.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

GestureOffset offsetOf(QPointF point) { return {point.x(), point.y()}; }

PointerKind kindOf(const QPointingDevice* device) {
  // An event without a device, like one from a device type not listed below, counts as a mouse.
  if (device == nullptr) return PointerKind::mouse;
  switch (device->type()) {
    case QInputDevice::DeviceType::TouchScreen:
      return PointerKind::touch;
    case QInputDevice::DeviceType::TouchPad:
      return PointerKind::trackpad;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
    case QInputDevice::DeviceType::Puck:
      return PointerKind::stylus;
    default:
      return PointerKind::mouse;
  }
}

}  // namespace

ViewfinderGestureSurface::ViewfinderGestureSurface(HitBehavior hitBehavior, ViewfinderGestureActions actions,
                                                   QWidget* child, QWidget* parent)
    : QWidget(parent), hitBehavior_(hitBehavior), actions_(std::move(actions)), child_(child) {
  setObjectName(QStringLiteral("viewfinderGestureSurface"));
  if (child_ != nullptr) child_->setParent(this);
  // Without a child the surface filters its own events, and their positions then need no mapping.
  target_ = child_ != nullptr ? child_ : this;
  recognizer_.onStart = [this](const ScaleStartDetails& details) {
    // Set when the recognizer starts a scale gesture; noteSequenceEnd passes it on once no pointer
    // is left down.
    claimedThisSequence_ = true;
    if (actions_.onScaleStart) platform::invokeReportingErrors(actions_.onScaleStart, details);
  };
  recognizer_.onUpdate = [this](const ScaleUpdateDetails& details) {
    const ScaleUpdateDetails carried = recognizer_.takeCarriedUpdate(details);
    if (actions_.onScaleUpdate) platform::invokeReportingErrors(actions_.onScaleUpdate, carried);
  };
  recognizer_.onEnd = [this](const ScaleEndDetails& details) {
    if (actions_.onScaleEnd) platform::invokeReportingErrors(actions_.onScaleEnd, details);
  };
  // The tap tracker filters the target after this surface's filter has fed
  // the scale recognizer (the filter installed last runs first).
  taps_ = new platform::ui::GestureTracker(target_);
  taps_->onTap([this](QPointF at) {
    // This filter sees the release before the tap tracker does, so noteSequenceEnd has already
    // moved the answer into lastSequenceClaimed_ and cleared claimedThisSequence_.
    if (lastSequenceClaimed_ || !actions_.onTapUp) return;
    // The tracker reports points in the target's coordinates, while the action gets them in the
    // surface's.
    actions_.onTapUp(target_ == this ? at : target_->mapTo(this, at));
  });
  if (actions_.onDoubleTap) {
    doubleTapInstalled_ = true;
    taps_->onDoubleTap([this](QPointF) {
      if (!lastSequenceClaimed_) actions_.onDoubleTap();
    });
  }
  // Without this attribute Qt sends the widget no touch events, only mouse events synthesised from
  // them.
  target_->setAttribute(Qt::WA_AcceptTouchEvents);
  target_->installEventFilter(this);
}

void ViewfinderGestureSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (child_ != nullptr) child_->setGeometry(rect());
}

bool ViewfinderGestureSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return feedMouse(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return feedTouch(event);
    case QEvent::NativeGesture:
      return feedNativeGesture(event);
    case QEvent::Wheel:
      return feedWheel(event);
    default:
      return false;
  }
}

bool ViewfinderGestureSurface::consumed(QEvent* event) const {
  // Opaque: the event goes on to the tap tracker, which takes it; translucent:
  // the tracker sees it too, and it is marked unhandled so that it travels on.
  if (hitBehavior_ == HitBehavior::translucent) event->ignore();
  return false;
}

bool ViewfinderGestureSurface::feedMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const GestureOffset at = offsetOf(mouse->position());
  const PointerKind kind = kindOf(mouse->pointingDevice());
  // Touches synthesised into mouse events were fed as touches already.
  if (mouse->source() != Qt::MouseEventNotSynthesized && kind == PointerKind::touch) return false;
  switch (event->type()) {
    // Qt replaces the second press of a double click with MouseButtonDblClick, so it has to count
    // as a press, or the release after it would have no down.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (mouse->button() != Qt::LeftButton || lastMouse_) break;
      // A press that joins fingers still down belongs to their sequence and must not wipe their
      // claim.
      if (recognizer_.pointerCount() == 0) claimedThisSequence_ = false;
      lastMouse_ = at;
      // The mouse is always pointer -1, which ties its down, moves and up together.
      recognizer_.handle({PointerPhase::down, -1, kind, at, {}});
      break;
    case QEvent::MouseMove:
      // An empty lastMouse_ means no left press is being followed, so plain hovering is not fed.
      if (!lastMouse_) break;
      recognizer_.handle({PointerPhase::move, -1, kind, at, at - *lastMouse_});
      lastMouse_ = at;
      break;
    case QEvent::MouseButtonRelease:
      if (mouse->button() != Qt::LeftButton || !lastMouse_) break;
      lastMouse_.reset();
      recognizer_.handle({PointerPhase::up, -1, kind, at, {}});
      if (recognizer_.pointerCount() == 0) noteSequenceEnd();
      break;
    default:
      break;
  }
  return consumed(event);
}

bool ViewfinderGestureSurface::feedTouch(QEvent* event) {
  auto* touch = static_cast<QTouchEvent*>(event);
  const PointerKind kind = kindOf(touch->pointingDevice());
  if (event->type() == QEvent::TouchBegin) claimedThisSequence_ = false;
  for (const QEventPoint& point : touch->points()) {
    const GestureOffset at = offsetOf(point.position());
    const GestureOffset delta = at - offsetOf(point.lastPosition());
    // On a cancel each point of the event is cancelled, whatever its own state says.
    if (event->type() == QEvent::TouchCancel) {
      recognizer_.handle({PointerPhase::cancel, point.id(), kind, at, {}});
      continue;
    }
    switch (point.state()) {
      case QEventPoint::Pressed:
        recognizer_.handle({PointerPhase::down, point.id(), kind, at, {}});
        break;
      case QEventPoint::Updated:
        recognizer_.handle({PointerPhase::move, point.id(), kind, at, delta});
        break;
      case QEventPoint::Released:
        recognizer_.handle({PointerPhase::up, point.id(), kind, at, {}});
        break;
      // A stationary finger is listed when another one changes; it has nothing to report.
      default:
        break;
    }
  }
  if (event->type() == QEvent::TouchCancel) {
    // Nothing reaches the tap tracker's wait for a second tap either.
    lastSequenceClaimed_ = true;
    // Leaves before noteSequenceEnd, which would overwrite lastSequenceClaimed_ with
    // claimedThisSequence_ and could let a pending tap through.
    return false;
  }
  // Lifting one of two fingers does not end the sequence: a pinch that goes on with one finger
  // keeps its claim.
  if (recognizer_.pointerCount() == 0) noteSequenceEnd();
  return consumed(event);
}

bool ViewfinderGestureSurface::feedNativeGesture(QEvent* event) {
  // A trackpad pinch is two fingers from its start: a scale gesture at once.
  auto* gesture = static_cast<QNativeGestureEvent*>(event);
  const GestureOffset at = offsetOf(gesture->position());
  switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
      trackpadScale_ = 1;
      trackpadFocal_ = at;
      if (actions_.onScaleStart) platform::invokeReportingErrors(actions_.onScaleStart, ScaleStartDetails{at, at, 2});
      // Unlike the mouse and touch paths this returns true, so the pinch stops here under both hit
      // behaviours.
      return true;
    case Qt::ZoomNativeGesture: {
      // value() is the change since the previous event, so the steps multiply: two steps of 0.1
      // give 1.1 * 1.1 = 1.21.
      trackpadScale_ *= 1.0 + gesture->value();
      ScaleUpdateDetails update{at, at, at - trackpadFocal_, trackpadScale_, trackpadScale_, trackpadScale_, 0, 2};
      // Moved on only after the update is built, since the update holds the focal point's movement
      // from its previous place.
      trackpadFocal_ = at;
      if (actions_.onScaleUpdate) platform::invokeReportingErrors(actions_.onScaleUpdate, update);
      return true;
    }
    case Qt::EndNativeGesture:
      if (actions_.onScaleEnd) platform::invokeReportingErrors(actions_.onScaleEnd, ScaleEndDetails{0});
      return true;
    default:
      return false;
  }
}

bool ViewfinderGestureSurface::feedWheel(QEvent* event) {
  if (!actions_.onScroll) return false;
  // The sign is turned round because onScroll counts downwards. A notch away from the user is 120
  // and gives -120 * 100 / 120 = -100; a pixel delta of 30 is not scaled and gives -30.
  auto* wheel = static_cast<QWheelEvent*>(event);
  // Qt counts up (away from the user) as positive, in eighths of a degree
  // (120 a notch), or in pixels where the device scrolls by pixels.
  const double deltaY = wheel->pixelDelta().isNull() ? -wheel->angleDelta().y() * 100.0 / 120.0
                                                     : -static_cast<double>(wheel->pixelDelta().y());
  const QPointF at = target_ == this ? wheel->position() : target_->mapTo(this, wheel->position());
  platform::invokeReportingErrors(actions_.onScroll, at, deltaY);
  // A handled wheel step ends here even when translucent, so the views behind do not scroll as
  // well.
  event->accept();
  return true;
}

void ViewfinderGestureSurface::noteSequenceEnd() {
  // Runs after recognizer_ has handled the last up, so a claim made at any point of the sequence
  // is counted.
  lastSequenceClaimed_ = claimedThisSequence_;
  claimedThisSequence_ = false;
}

PanelGrabHandle::PanelGrabHandle(std::function<void(double dy)> onDragUpdate,
                                 std::function<void(double velocityY)> onDragEnd, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("panelGrabHandle"));
  // The height is 4 + 28 = 32, so a drag can start well outside the thin bar.
  setFixedHeight(4 + 2 * 14);
  setMinimumWidth(32);
  drags_ = new platform::ui::GestureTracker(this);
  drags_->setDragAxis(platform::ui::DragAxis::vertical);
  drags_->onDragUpdate([update = std::move(onDragUpdate)](const platform::ui::DragDetails& details) {
    if (update) update(details.delta.y());
  });
  drags_->onDragEnd([end = std::move(onDragEnd)](const platform::ui::DragDetails& details) {
    if (end) end(details.velocity.y());
  });
  // paintEvent takes the bar's colour from the theme, so a theme change calls for a repaint.
  platform::ui::Theme::repaintOnChange(this);
}

void PanelGrabHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::Theme::of(this).colors().dimText);
  // In a handle 100 wide the bar starts at (100 - 32) / 2 = 34. The minimum width of 32 keeps this
  // from going negative.
  const QRectF bar((width() - 32) / 2.0, 14, 32, 4);
  painter.drawRoundedRect(bar, 2, 2);
}

}  // namespace orvane::viewfinder
