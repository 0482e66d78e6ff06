/*
 * Draws one image fitted to the widget, enlarged by scale_ and shifted by pan_, which is measured
 * from the view's centre. Gestures end in zoomBy or panBy, which both clamp the pan and repaint.
 * Images arrive from a detached URL load or directly through setImage, and generation_ decides
 * whether a finished load may still be shown. A new image leaves zoom and pan as they are, so they
 * carry over between frames.
 */
#include "weather/aurora/ui/aurora_image_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "weather/cards/cached_network_image.h"

namespace orvane::weather {

AuroraImageView::AuroraImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->onPinchStart([this](const platform::ui::PinchDetails&) { pinchBase_ = scale_; });
  gestures_->onPinchUpdate([this](const platform::ui::PinchDetails& pinch) {
    // zoomBy takes a relative factor, so the target is divided by the current scale: base 2, pinch
    // 1.5 and scale 2.5 give 1.2, which leads to 3.
    zoomBy(pinchBase_ * pinch.scale / scale_, pinch.focalPoint);
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& drag) { panBy(drag.delta); });
  gestures_->onWheel([this](const platform::ui::WheelDetails& wheel) {
    // A power makes equal and opposite wheel steps cancel out within the limits; a delta of 120
    // zooms by about 1.2.
    zoomBy(std::pow(1.0015, wheel.delta.y()), wheel.position);
  });
}

void AuroraImageView::setUrl(std::string url) {
  // Asking again for the URL that is loading or shown does nothing, while a failed one is tried
  // again.
  if (url == url_ && status_ != Status::failed && status_ != Status::empty) return;
  url_ = std::move(url);
  const std::int64_t generation = ++generation_;
  status_ = Status::loading;
  update();
  // The lambda captures nothing because its object is gone once this statement ends; parameters
  // are kept in the coroutine's own frame.
  platform::runDetached([](QPointer<AuroraImageView> self, std::string address, std::int64_t generation) -> QCoro::Task<> {
    QImage image;
    std::string failure;
    try {
      image = co_await CachedUrlImage{.url = address}.load();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // Checked before anything is touched or logged, so an overtaken load leaves no trace, whatever
    // order the loads finish in.
    if (!self || self->generation_ != generation) co_return;
    if (!failure.empty()) platform::logLine("[aurora] frame image " + address + " failed: " + failure);
    self->image_ = std::move(image);
    self->status_ = self->image_.isNull() ? Status::failed : Status::shown;
    self->update();
  }(QPointer<AuroraImageView>(this), url_, generation));
}

void AuroraImageView::setImage(QImage image) {
  ++generation_;
  // Without this, a later setUrl with the former URL would count as already shown and leave this
  // image in place.
  url_.clear();
  image_ = std::move(image);
  status_ = image_.isNull() ? Status::failed : Status::shown;
  update();
}

QRectF AuroraImageView::fittedRect() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return {};
  const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * scale_;
  const QPointF centre = QRectF(rect()).center() + pan_;
  return {centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height()};
}

void AuroraImageView::zoomBy(double factor, QPointF focus) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  const double next = std::clamp(scale_ * factor, kMinScale, kMaxScale);
  // The ratio after clamping: scale 5 with factor 2 stops at 6, so the pan must grow by 1.2 and
  // not by 2.
  const double applied = next / scale_;
  // The point under the focus stays under it.
  const QPointF centre = QRectF(rect()).center();
  // With centre 200, focus 300, no pan and a ratio of 2, the pan becomes -100: the point 100 right
  // of the image centre is now 200 right of a centre at 100, still at 300.
  pan_ = (pan_ + centre - focus) * applied + focus - centre;
  scale_ = next;
  clampPan();
  update();
}

void AuroraImageView::panBy(QPointF delta) {
  pan_ += delta;
  clampPan();
  update();
}

void AuroraImageView::clampPan() {
  if (image_.isNull()) {
    pan_ = {};
    return;
  }
  const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * scale_;
  // Half of what sticks out on each axis. An image no wider than the view has 0 here, which keeps
  // it centred.
  const double spareX = std::max(0.0, (fitted.width() - width()) / 2);
  const double spareY = std::max(0.0, (fitted.height() - height()) / 2);
  pan_ = {std::clamp(pan_.x(), -spareX, spareX), std::clamp(pan_.y(), -spareY, spareY)};
}

void AuroraImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (status_ == Status::shown || (status_ == Status::loading && keepsImageWhileLoading_ && !image_.isNull())) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(), image_);
    return;
  }
  if (status_ == Status::failed || status_ == Status::empty) {
    painter.setFont(platform::ui::materialIconFont(48));
    painter.setPen(QColor(255, 255, 255, 140));
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon(status_ == Status::failed ? "broken_image" : "cloud_off"));
  }
}

}  // namespace orvane::weather
