#include "platform/ui/modal_barrier.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {

ModalBarrier::ModalBarrier(QColor color, bool dismissible, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), color_(color), dismissible_(dismissible), onDismiss_(std::move(onDismiss)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void ModalBarrier::setColor(QColor color) {
  color_ = color;
  update();
}

void ModalBarrier::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
}

void ModalBarrier::paintEvent(QPaintEvent* event) {
  if (color_.alpha() == 0 || opacity_ == 0.0) return;
  QColor c = color_;
  c.setAlphaF(static_cast<float>(c.alphaF() * opacity_));
  QPainter(this).fillRect(event->rect(), c);
}

void ModalBarrier::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  event->accept();
}

void ModalBarrier::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  // Reported, not let through Qt's event dispatch, which would end the application.
  if (tapped && dismissible_ && onDismiss_) invokeReportingErrors(onDismiss_);
}

void ModalBarrier::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace orvane::platform::ui
