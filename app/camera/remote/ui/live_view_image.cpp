/*
 * Decodes the encoded frame when its bytes change and paints it through one transform that joins
 * fit, turn, mirror and zoom. The setters store their values and ask for a repaint, and the
 * transform is worked out anew at paint time, so a resize needs no extra bookkeeping.
 */
#include "camera/remote/ui/live_view_image.h"

#include <QPainter>

#include "camera/remote/live_view_transform.h"
#include "camera/remote/ui/live_view_placeholder.h"

namespace orvane::camera {

LiveViewImage::LiveViewImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewImage"));
  // Qt does not erase behind an opaque widget, so paintEvent has to fill the whole rectangle
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  placeholder_ = new LiveViewPlaceholder(this);
}

void LiveViewImage::setFrame(const std::optional<QByteArray>& bytes) {
  showsFrame_ = bytes.has_value();
  placeholder_->setVisible(!showsFrame_);
  if (!bytes) {
    image_ = QImage();
    bytes_.clear();
  } else if (*bytes != bytes_) {
    // bytes_ changes only along with image_, so it names the picture held now, and repeated bytes
    // are not decoded again.
    QImage decoded = QImage::fromData(*bytes);
    // A frame that does not decode leaves the last good one on screen.
    if (!decoded.isNull()) {
      image_ = std::move(decoded);
      bytes_ = *bytes;
    }
  }
  update();
}

void LiveViewImage::setPlaceholder(bool hasLiveView, const QString& text) {
  placeholder_->setContent(hasLiveView, text);
}

void LiveViewImage::setOrientation(int quarterTurns, PreviewMirrorMode mirror) {
  if (quarterTurns == quarterTurns_ && mirror == mirror_) return;
  quarterTurns_ = quarterTurns;
  mirror_ = mirror;
  update();
}

void LiveViewImage::setZoom(double scale, NormalisedPoint centre) {
  zoom_ = std::max(1.0, scale);
  zoomCentre_ = centre;
  update();
}

QTransform LiveViewImage::frameTransform() const {
  QTransform zoom;
  if (zoom_ > 1.0) {
    // The point `zoomCentre_` of the view comes to the view's middle, enlarged.
    zoom.translate(width() / 2.0, height() / 2.0);
    zoom.scale(zoom_, zoom_);
    // Qt applies the last call first: the centre moves to the origin, is enlarged, then moves to
    // the middle. In a view 400 px wide at zoom 2 with centre x 0.25, x = 100 lands on 200 and x =
    // 200 on 400.
    zoom.translate(-zoomCentre_.x * width(), -zoomCentre_.y * height());
  }
  return livePreviewTransform(size(), image_.size(), quarterTurns_, mirror_) * zoom;
}

void LiveViewImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!showsFrame_ || image_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Set before the transform, so the clip is in view coordinates and does not turn or grow with
  // the frame.
  painter.setClipRect(rect());
  painter.setTransform(frameTransform());
  painter.drawImage(QPointF(0, 0), image_);
}

void LiveViewImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeholder_->setGeometry(rect());
}

}  // namespace orvane::camera
