#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "viewfinder/ar/device_camera.h"

namespace orvane::viewfinder {

// What an AR photo is taken from: the live camera of the AR view, the widget
// that holds the overlay layers drawn over it, and how the overlay sits on
// the picture (turned by a half turn; its horizontal stretch).
struct ArCaptureSources {
  std::shared_ptr<ArCameraController> controller{};
  QPointer<QWidget> overlayBoundary{};
  bool rotate180 = false;
  double horizontalScale = 1;
};

// The AR view's current sources (UI thread only): the camera preview sets the
// controller while its picture shows, the overlay layers their boundary.
ArCaptureSources& arCaptureSources();

// Takes a picture with the sources' camera and draws the overlay over it: the
// PNG bytes, the plain photo when there is no overlay to grab, and none when
// there is no camera, it is not open or it is taking a picture already.
// Failures are logged as "camera takePicture capture failed: <error>".
QCoro::Task<std::optional<QByteArray>> captureArPhoto(ArCaptureSources sources);
QCoro::Task<std::optional<QByteArray>> captureArPhoto();

// The overlay boundary rendered at the window's device pixel ratio, as PNG;
// none without a boundary or while it is hidden (logged as "AR overlay capture failed: <error>"
// when rendering or encoding fails).
std::optional<QByteArray> captureArOverlayPng(QWidget* boundary);

// One picture of the overlay's size: black, the photo over it scaled to
// cover it (stretched sideways by `horizontalScale`, <= 0 counting as 1, and
// turned by a half turn when asked) and the overlay on top, as PNG. None
// when either picture cannot be decoded or the encoder fails.
std::optional<QByteArray> compositeArPhoto(const QByteArray& photo, bool rotate180, const QByteArray& overlay,
                                           double horizontalScale);

}  // namespace orvane::viewfinder
