#include "viewfinder/ar/ui/live_preview_view.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets/controls/loading_spinner.h"
#include "viewfinder/ar/live_preview_controller.h"

namespace orvane::viewfinder {

QTransform livePreviewTransform(QSizeF box, QSizeF image, int quarterTurns, LiveViewMirror mirror) {
  QTransform transform;
  if (image.isEmpty() || box.isEmpty()) return transform;
  const double scale = std::min(box.width() / image.width(), box.height() / image.height());
  double sx = 1, sy = 1;
  switch (mirror) {
    case LiveViewMirror::none:
      break;
    case LiveViewMirror::horizontal:
      sx = -1;
      break;
    case LiveViewMirror::vertical:
      sy = -1;
      break;
    case LiveViewMirror::both:
      sx = sy = -1;
      break;
  }
  // Read from the last step back: centre the image on the origin, fit it,
  // turn it, mirror it, and move the origin to the box centre.
  transform.translate(box.width() / 2, box.height() / 2);
  transform.scale(sx, sy);
  transform.rotate(90.0 * (((quarterTurns % 4) + 4) % 4));
  transform.scale(scale, scale);
  transform.translate(-image.width() / 2, -image.height() / 2);
  return transform;
}

LivePreviewView::LivePreviewView(LivePreviewController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName(QStringLiteral("livePreviewView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  ring_ = new common::LoadingSpinner(24, 2, {}, this);
  listening_ = controller_.addListener([this] { refresh(); });
  refresh();
}

void LivePreviewView::refresh() {
  ring_->setVisible(!controller_.image().has_value());
  update();
}

void LivePreviewView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ring_->setGeometry((width() - 24) / 2, (height() - 24) / 2, 24, 24);
}

void LivePreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const std::optional<QImage>& image = controller_.image();
  if (!image) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(
      livePreviewTransform(size(), image->size(), controller_.rotationQuarterTurns(), controller_.mirror()));
  painter.drawImage(QPointF(0, 0), *image);
}

}  // namespace orvane::viewfinder
