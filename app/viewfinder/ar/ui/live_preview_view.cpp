/*
 * Paints the controller's newest frame and, when asked to, adds a quarter turn that fits it to the
 * view's orientation. A controller notification runs refresh(), which switches the ring and
 * requests a repaint; painting then reads the frame again from the controller and adds fitTurn_ to
 * the user's rotation.
 */
#include "viewfinder/ar/ui/live_preview_view.h"

#include <QPainter>

#include "camera/remote/live_view_transform.h"
#include "common/widgets/controls/loading_spinner.h"
#include "viewfinder/ar/live_preview_controller.h"
#include "viewfinder/page/core/picture_fit.h"

namespace orvane::viewfinder {

LivePreviewView::LivePreviewView(LivePreviewController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName(QStringLiteral("livePreviewView"));
  // This attribute tells Qt not to prepare the background, so paintEvent() must cover the whole
  // rectangle; its black fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  ring_ = new common::LoadingSpinner(24, 2, {}, this);
  listening_ = controller_.addListener([this] { refresh(); });
  refresh();
}

void LivePreviewView::setFitsViewOrientation(bool on) {
  fitsOrientation_ = on;
  // Forgetting the orientation makes refresh() refit even when the current frame's shape is
  // unchanged.
  fittedLandscape_.reset();
  refresh();
}

void LivePreviewView::refitTurn() {
  const std::optional<QImage>& image = controller_.image();
  fitTurn_ = fitsOrientation_ && image ? pictureFitTurn(image->width(), image->height(), width(), height()) : 0;
}

void LivePreviewView::refresh() {
  const std::optional<QImage>& image = controller_.image();
  ring_->setVisible(!image.has_value());
  if (image) {
    const bool landscape = image->width() >= image->height();
    // An empty optional equals neither true nor false, so the first frame also refits. Square
    // frames count as landscape.
    if (fittedLandscape_ != landscape) {
      fittedLandscape_ = landscape;
      refitTurn();
    }
  }
  update();
}

void LivePreviewView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ring_->setGeometry((width() - 24) / 2, (height() - 24) / 2, 24, 24);
  refitTurn();
}

void LivePreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const std::optional<QImage>& image = controller_.image();
  if (!image) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(camera::livePreviewTransform(
      size(), image->size(), controller_.rotationQuarterTurns() + fitTurn_, controller_.mirror()));
  painter.drawImage(QPointF(0, 0), *image);
}

}  // namespace orvane::viewfinder
