/*
 * Turns a relative exposure into one translucent fill over the whole view, and leaves the painter
 * untouched when exposureVeil finds no veil to lay.
 */
#include "viewfinder/page/ui/exposure_veil.h"

#include <QColor>
#include <QPainter>

#include "viewfinder/page/core/exposure_preview.h"

namespace orvane::viewfinder {

void paintExposureVeil(QPainter& painter, const QRectF& view, double relativeEv) {
  const std::optional<ExposureVeil> veil = exposureVeil(relativeEv);
  if (!veil) return;
  QColor colour = veil->white ? QColor(Qt::white) : QColor(Qt::black);
  colour.setAlphaF(static_cast<float>(veil->opacity));
  painter.fillRect(view, colour);
}

}  // namespace orvane::viewfinder
