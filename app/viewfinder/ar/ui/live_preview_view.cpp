#include "viewfinder/ar/ui/live_preview_view.h"

#include <QPainter>

#include "camera/remote/live_view_transform.h"
#include "common/widgets/controls/loading_spinner.h"
#include "viewfinder/ar/live_preview_controller.h"

namespace orvane::viewfinder {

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
      camera::livePreviewTransform(size(), image->size(), controller_.rotationQuarterTurns(), controller_.mirror()));
  painter.drawImage(QPointF(0, 0), *image);
}

}  // namespace orvane::viewfinder
