/*
 * Takes an AR photo and offers it for saving as a PNG. The picture comes from captureArPhoto(),
 * run inside the home shell's shutter animation when that port is filled and directly otherwise.
 */
#include "viewfinder/ar/ui/ar_photo_action.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "common/widgets/dialogs/file_dialogs.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "viewfinder/ar/ar_photo_capture.h"
#include "viewfinder/ar/ports.h"

namespace orvane::viewfinder {

std::string arPhotoFileName(const QDateTime& takenAt) {
  return "ar_photo_" + takenAt.toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString() + ".png";
}

QCoro::Task<> takeArPhoto(QWidget* context) {
  const QPointer<QWidget> view(context);
  // Read before the shutter and the save panel, so that waiting for either does not shift the time
  // in the file name.
  const QDateTime takenAt = QDateTime::currentDateTime();
  // Written by the lambda below through a reference; both live in this coroutine's frame, which
  // lasts until the awaited capture is over.
  std::optional<QByteArray> photo;
  // The picture is taken while the shutter is closed.
  std::function<QCoro::Task<>()> capture = [&photo]() -> QCoro::Task<> { photo = co_await captureArPhoto(); };
  if (arCapturePort.filled() && arCapturePort.get().playShutterCapture) {
    QCoro::Task<> shutter = arCapturePort.get().playShutterCapture(context, capture);
    co_await std::move(shutter);
  } else {
    co_await capture();
  }
  // The view may have been destroyed during the capture, and the save panel needs it.
  if (!photo || !view) co_return;
  try {
    std::vector<unsigned char> bytes(photo->begin(), photo->end());
    QCoro::Task<std::optional<std::string>> saving =
        common::saveBytesToFile(view.data(), std::move(bytes), arPhotoFileName(takenAt));
    co_await std::move(saving);
  } catch (...) {
    platform::logLine("AR photo not saved: " + platform::describeError(std::current_exception()));
  }
}

}  // namespace orvane::viewfinder
