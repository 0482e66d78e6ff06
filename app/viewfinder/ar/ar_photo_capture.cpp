/*
 * Produces the bytes of an AR still: a picture from the live camera with the overlay widget
 * painted over it. captureArPhoto awaits the picture, then grabs the overlay, then composes the
 * two, with encoded bytes passed from step to step. The result is a newly encoded PNG only when an
 * overlay was grabbed; otherwise the camera's own bytes go out unchanged.
 */
#include "viewfinder/ar/ar_photo_capture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {
namespace {

// An encoder that reports success but writes nothing counts as a failure too, so a value returned
// here is never empty.
std::optional<QByteArray> encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

}  // namespace

ArCaptureSources& arCaptureSources() {
  static ArCaptureSources sources;
  return sources;
}

QCoro::Task<std::optional<QByteArray>> captureArPhoto() { return captureArPhoto(arCaptureSources()); }

// The sources come by value: the coroutine keeps its own copy, so the controller stays alive and
// the rotation and scale stay fixed across the wait, even if the shared sources change meanwhile.
QCoro::Task<std::optional<QByteArray>> captureArPhoto(ArCaptureSources sources) {
  const std::shared_ptr<ArCameraController> controller = sources.controller;
  if (!controller || !controller->isInitialized() || controller->isTakingPicture()) co_return std::nullopt;
  try {
    QByteArray photo = co_await controller->takePicture();
    // The boundary is read only after the wait. Its QPointer is null by then if the widget was
    // destroyed, and the plain photo is returned.
    const std::optional<QByteArray> overlay = captureArOverlayPng(sources.overlayBoundary.data());
    if (!overlay) co_return photo;
    const std::optional<QByteArray> composed =
        compositeArPhoto(photo, sources.rotate180, *overlay, sources.horizontalScale);
    // Ends in the handler below, so a failed composition gives none and does not fall back to the
    // plain photo.
    if (!composed) throw std::runtime_error("the photo and its overlay could not be combined");
    co_return composed;
  } catch (...) {
    platform::logLine("camera takePicture capture failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

std::optional<QByteArray> captureArOverlayPng(QWidget* boundary) {
  // A hidden overlay is not part of what the user sees.
  if (boundary == nullptr || !boundary->isVisible()) return std::nullopt;
  try {
    // grab() renders at the device pixel ratio of the boundary's window.
    const QImage image = boundary->grab().toImage();
    if (image.isNull()) throw std::runtime_error("the overlay rendered no picture");
    std::optional<QByteArray> bytes = encodePng(image);
    if (!bytes) throw std::runtime_error("the PNG encoder gave no bytes");
    return bytes;
  } catch (...) {
    platform::logLine("AR overlay capture failed: " + platform::describeError(std::current_exception()));
  }
  return std::nullopt;
}

std::optional<QByteArray> compositeArPhoto(const QByteArray& photo, bool rotate180, const QByteArray& overlay,
                                           double horizontalScale) {
  const QImage overlayImage = QImage::fromData(overlay);
  const QImage photoImage = QImage::fromData(photo);
  if (overlayImage.isNull() || photoImage.isNull()) return std::nullopt;
  const double width = overlayImage.width();
  const double height = overlayImage.height();
  const double w = photoImage.width();
  const double h = photoImage.height();
  // NaN fails the comparison and counts as 1 as well. With a 1000×2000 overlay, a 3000×4000 photo
  // and s = 1, f is max(0.333, 0.5) = 0.5: the photo is drawn 1500×2000 and loses 250 pixels at
  // either side.
  const double s = horizontalScale > 0 ? horizontalScale : 1.0;
  // The photo covers the canvas; what reaches past it is cut.
  const double f = std::max(width / (w * s), height / h);

  QImage canvas(overlayImage.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.save();
    // With the origin moved to the centre first, the half turn and the scaling keep the photo
    // centred; it is then drawn from minus half its size.
    painter.translate(width / 2, height / 2);
    if (rotate180) painter.rotate(180);
    painter.scale(s * f, f);
    painter.drawImage(QPointF(-w / 2, -h / 2), photoImage);
    painter.restore();
    painter.drawImage(QPointF(0, 0), overlayImage);
  }
  return encodePng(canvas);
}

}  // namespace orvane::viewfinder
