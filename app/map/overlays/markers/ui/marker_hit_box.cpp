/*
 * Turns mouse input on one marker into a tap, a drag or a quick zoom, and paints the lifted image
 * when it is the preview. A left press starts in the pressed mode; the long-press timer or
 * movement beyond the slop then selects the gesture, and whichever comes first rules out the
 * other. The release finishes the selected gesture in the layer.
 */
#include "map/overlays/markers/ui/marker_hit_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "map/overlays/markers/draggable_marker_layer.h"
#include "platform/core/async.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::map {

MarkerHitBox::MarkerHitBox(DraggableMarkerLayer& layer, std::string markerId, QWidget* parent)
    : QWidget(parent), layer_(layer), markerId_(std::move(markerId)) {
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, moves arrive only while a button is held.
  setMouseTracking(false);
}

// The timer callback captures this box, so it must not fire after destruction.
MarkerHitBox::~MarkerHitBox() { longPressTimer_.remove(); }

void MarkerHitBox::configure(const MarkerScreenBox& rect, const std::optional<PinHitCircle>& circle, bool preview) {
  const QRect geometry(static_cast<int>(std::floor(rect.left)), static_cast<int>(std::floor(rect.top)),
                       static_cast<int>(std::ceil(rect.width())), static_cast<int>(std::ceil(rect.height())));
  if (this->geometry() != geometry) setGeometry(geometry);
  circle_ = circle;
  preview_ = preview;
  if (circle_ && !preview_) {
    const QRectF round(circle_->centreX - circle_->radius, circle_->centreY - circle_->radius, 2 * circle_->radius,
                       2 * circle_->radius);
    // Presses in the corners outside the circle go to what lies beneath. The mask is rounded
    // outward to whole pixels, so hits() still tests the exact circle.
    setMask(QRegion(round.toAlignedRect(), QRegion::Ellipse));
  } else {
    clearMask();
  }
  update();
}

void MarkerHitBox::setPreviewImage(QImage image, double anchorY) {
  image_ = std::move(image);
  anchorY_ = anchorY;
  update();
}

void MarkerHitBox::setLift(double lift) {
  if (lift == lift_) return;
  lift_ = lift;
  update();
}

bool MarkerHitBox::hits(QPointF at) const {
  if (!rect().contains(at.toPoint())) return false;
  return !circle_ || preview_ || circle_->contains(at.x(), at.y());
}

bool MarkerHitBox::gesturesEnabled() const { return preview_ || !layer_.webMapActive(); }

void MarkerHitBox::paintEvent(QPaintEvent*) {
  if (!preview_ || image_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The content covers the marker box, inset by the growth of the hit box.
  const QRectF box = QRectF(rect()).adjusted(kHitBoxGrowth, kHitBoxGrowth, -kHitBoxGrowth, -kHitBoxGrowth);
  const double scale = 1 + 0.08 * lift_;
  // Lifted off its point: a standing pin rises, a hanging one drops.
  const double slide = (anchorY_ >= 0.5 ? -1 : 1) * 0.18 * box.height() * lift_;
  // Moving the origin to the centre and back makes the image grow about its middle.
  p.translate(box.center().x(), box.center().y() + slide);
  p.scale(scale, scale);
  p.translate(-box.center());
  p.drawImage(box, image_);
}

void MarkerHitBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || !hits(event->position())) {
    // Another button or pointer forgets the remembered click.
    reset();
    event->ignore();
    return;
  }
  event->accept();
  mode_ = Mode::pressed;
  pressGlobal_ = lastGlobal_ = event->globalPosition();
  pressTime_ = platform::ui::AnimationClock::current().now();
  longPressTimer_.remove();
  // With gestures off no timer starts, so the press can only end as a tap.
  if (gesturesEnabled()) {
    longPressTimer_ = platform::ui::AnimationClock::current().callAfter(
        std::chrono::duration_cast<platform::ui::AnimationClock::Time>(platform::ui::kLongPressTimeout),
        [this] { onLongPressTimeout(); });
  }
}

void MarkerHitBox::onLongPressTimeout() {
  if (mode_ != Mode::pressed) return;
  mode_ = Mode::longPress;
  layer_.startMarkerDrag(markerId_);
}

void MarkerHitBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF global = event->globalPosition();
  const QPointF offset = global - pressGlobal_;
  switch (mode_) {
    case Mode::idle:
      event->ignore();
      return;
    case Mode::pressed:
      if (!gesturesEnabled() || std::hypot(offset.x(), offset.y()) <= platform::ui::kMouseSlop) break;
      longPressTimer_.remove();
      // A preview that moves too early loses its long press but never starts a zoom.
      if (preview_) break;
      mode_ = Mode::quickZoom;
      layer_.startQuickZoom(markerId_);
      // The first step passes the whole offset since the press, so the slop is not lost; later
      // steps pass differences. If the zoom starts 8 pixels down, it gets 8, and a move to 15 adds
      // 7.
      layer_.quickZoomBy(offset.y());
      break;
    case Mode::longPress:
      // Unlike the zoom, a drag gets the total offset from the press, not a step.
      layer_.moveMarkerDrag({offset.x(), offset.y()});
      break;
    case Mode::quickZoom:
      layer_.quickZoomBy(global.y() - lastGlobal_.y());
      break;
  }
  lastGlobal_ = global;
  event->accept();
}

void MarkerHitBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The mode is saved and cleared before the layer is called, so anything that call triggers finds
  // the box idle.
  const Mode mode = mode_;
  const QPointF moved = event->globalPosition() - pressGlobal_;
  const long long elapsed = (platform::ui::AnimationClock::current().now() - pressTime_).count();
  reset();
  event->accept();
  switch (mode) {
    case Mode::idle:
      break;
    case Mode::pressed:
      // Distance matters here too: with gestures off, or on the preview, a press stays in this
      // mode however far it moves.
      if (isMouseClickTap(moved.x(), moved.y(), elapsed)) layer_.onMarkerTapped(markerId_);
      break;
    case Mode::longPress:
      platform::runDetached(layer_.endMarkerDrag());
      break;
    case Mode::quickZoom:
      layer_.endQuickZoom();
      break;
  }
}

void MarkerHitBox::reset() {
  longPressTimer_.remove();
  mode_ = Mode::idle;
}

}  // namespace orvane::map
