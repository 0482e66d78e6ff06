/*
 * Paints a white layer over its whole area, using the value stored by setFlash() as the opacity of
 * the next paint.
 */
#include "camera/remote/ui/capture_flash_overlay.h"

#include <QPainter>
#include <algorithm>

namespace orvane::camera {

CaptureFlashOverlay::CaptureFlashOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("captureFlashOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void CaptureFlashOverlay::setFlash(double value) {
  const double clamped = std::clamp(value, 0.0, 1.0);
  // Compared after clamping, so a step from 1.0 to 1.4 requests no repaint.
  if (clamped == flash_) return;
  flash_ = clamped;
  update();
}

void CaptureFlashOverlay::paintEvent(QPaintEvent*) {
  if (flash_ <= 0) return;
  QPainter painter(this);
  painter.setOpacity(flash_);
  painter.fillRect(rect(), Qt::white);
}

}  // namespace orvane::camera
