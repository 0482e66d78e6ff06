#include "viewfinder/overlays/ui/comet_overlay_icon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/widgets/painters/meteor_comet_icon_painter.h"

namespace orvane::viewfinder {

CometOverlayIcon::CometOverlayIcon(double size, QColor colour, QWidget* parent)
    : QWidget(parent), size_(size), colour_(colour) {
  setObjectName("cometOverlayIcon");
  setFixedSize(sizeHint());
}

QSize CometOverlayIcon::sizeHint() const {
  const int side = static_cast<int>(std::ceil(std::max(size_, 0.0)));
  return {side, side};
}

void CometOverlayIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::MeteorCometIconPainter{.color = colour_, .isComet = true}.paint(painter, QSizeF(size_, size_));
}

}  // namespace orvane::viewfinder
