/*
 * Hands each repaint to a caller-supplied callback, while the widget stays see-through to pointer
 * and background.
 */
#include "viewfinder/overlays/ui/overlay_paint_surface.h"

namespace orvane::viewfinder {

OverlayPaintSurface::OverlayPaintSurface(OverlayPaint paint, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {
  setObjectName("overlayPaintSurface");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void OverlayPaintSurface::paintEvent(QPaintEvent*) {
  // Calling an empty std::function throws, so without a painter the surface draws nothing.
  if (!paint_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paint_(painter, QSizeF(size()));
}

}  // namespace orvane::viewfinder
