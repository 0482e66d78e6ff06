/*
 * Shows a single image in a widget, from bytes the attachment already holds or from a download,
 * and lets gestures zoom, pan or swipe it. Both sources end in showLoaded, which decodes the bytes
 * and renames the widget by the result. The gesture handlers change only the zoom and the pan, and
 * painting derives the image rectangle afresh from those two and the widget's size.
 */
#include "community/feedback/ui/gallery_image_viewer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "common/widgets/controls/loading_spinner.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {
namespace {

// How far a finger or the mouse travels sideways for a swipe, logical pixels.
constexpr double kSwipeDistance = 48;

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

// Local bytes win over the address. The last check catches an attachment with neither, since load
// sets loading_ before it returns and so a running download does not count as broken.
GalleryImageViewer::GalleryImageViewer(const FeedbackAttachment& image, QWidget* parent) : QWidget(parent) {
  setObjectName("feedback-gallery-image");
  setMinimumSize(1, 1);
  auto* gestures = new platform::ui::GestureTracker(this);
  gestures->onPinchStart([this](const platform::ui::PinchDetails&) { pinchStartZoom_ = zoom_; });
  gestures->onPinchUpdate(
      [this](const platform::ui::PinchDetails& pinch) { zoomAbout(pinchStartZoom_ * pinch.scale, pinch.focalPoint); });
  gestures->onWheel([this](const platform::ui::WheelDetails& wheel) {
    // The desktop's pinch: Ctrl with the wheel, a notch is a step of a quarter.
    if (!(wheel.modifiers & Qt::ControlModifier)) return;
    // One notch multiplies the zoom by 1.25 and one notch back by 0.8, so equal turns cancel out
    // unless a limit cuts in.
    zoomAbout(zoom_ * std::pow(1.25, wheel.delta.y() / platform::ui::kWheelNotchPixels), wheel.position);
  });
  gestures->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    if (zoom_ <= 1.0) return;
    pan_ += drag.delta;
    update();
  });
  gestures->onDragEnd([this](const platform::ui::DragDetails& drag) {
    // Dragging pans above zoom 1, so a swipe counts only at 1 or below. An offset of -60 gives +1,
    // while one of 30 is too short.
    if (zoom_ > 1.0 || !onSwipe || std::abs(drag.offset.x()) < kSwipeDistance) return;
    onSwipe(drag.offset.x() < 0 ? 1 : -1);
  });
  gestures->onDoubleTap([this](QPointF) {
    zoom_ = 1.0;
    pan_ = {};
    update();
  });
  if (image.bytes) {
    showLoaded(QByteArray::fromStdString(*image.bytes));
  } else if (isWebAddress(image.url)) {
    load(image.url);
  }
  if (broken()) setObjectName("feedback-gallery-broken");
}

void GalleryImageViewer::showLoaded(const QByteArray& bytes) {
  pixmap_.loadFromData(bytes);
  loading_ = false;
  if (spinner_) spinner_->hide();
  setObjectName(pixmap_.isNull() ? "feedback-gallery-broken" : "feedback-gallery-image");
  update();
}

void GalleryImageViewer::load(std::string url) {
  loading_ = true;
  spinner_ = new common::LoadingSpinner(36, 3, Qt::white, this);
  auto* centre = new QHBoxLayout(this);
  centre->addWidget(spinner_, 0, Qt::AlignCenter);
  // The page may be destroyed during the download, so the coroutine holds a guarded pointer and
  // checks it after resuming. A failed request leaves the bytes empty, which showLoaded turns into
  // the broken state.
  QPointer<GalleryImageViewer> self(this);
  // The values are parameters, so they live in the coroutine's frame, not in a closure that is gone.
  platform::runDetached([](QPointer<GalleryImageViewer> self, std::string url) -> QCoro::Task<> {
    QByteArray bytes;
    try {
      const platform::HttpResponse response = co_await platform::HttpClient().get(url);
      if (response.ok()) {
        bytes = QByteArray::fromStdString(response.body);
      } else {
        platform::logLine("feedback gallery image failed: HTTP " + std::to_string(response.status) + " for " + url);
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("feedback gallery image failed: ") + error.what());
    }
    if (self) self->showLoaded(bytes);
  }(self, std::move(url)));
}

// An 800x400 image in a 400x300 widget is fitted to 400x200, and at zoom 2 becomes 800x400 around
// the widget's centre plus pan_.
QRectF GalleryImageViewer::fittedRect() const {
  if (pixmap_.isNull()) return {};
  const QSizeF fitted = QSizeF(pixmap_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * zoom_;
  const QPointF centre = QRectF(rect()).center() + pan_;
  return QRectF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height());
}

// With the centre at x 200, no pan and the focus at x 300, going from 1 to 2 gives a pan of 100 -
// 100 * 2 = -100, which keeps the same image point at 300. At 1 or below the pan is dropped, so
// the image is centred again.
void GalleryImageViewer::zoomAbout(double zoom, QPointF focus) {
  const double next = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (next == zoom_) return;
  // The point under the focus stays under it.
  const QPointF centre = QRectF(rect()).center();
  pan_ = focus - centre - (focus - centre - pan_) * (next / zoom_);
  zoom_ = next;
  if (zoom_ <= 1.0) pan_ = {};
  update();
}

void GalleryImageViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

void GalleryImageViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (loading_) return;
  if (pixmap_.isNull()) {
    painter.setOpacity(0.7);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "broken_image", Qt::white, 48);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(fittedRect(), pixmap_, QRectF(pixmap_.rect()));
}

}  // namespace orvane::community
