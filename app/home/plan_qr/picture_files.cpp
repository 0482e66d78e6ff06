/*
 * Draws a widget into PNG bytes and passes such bytes on to the clipboard or to a file. Capturing
 * reports failure by throwing, and saveViewPicture lets that through to its caller, while
 * copyImageToClipboard turns exceptions into a log line and false.
 */
#include "home/plan_qr/picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"

namespace orvane::home {

// The bytes are taken by value so that the coroutine owns them across its wait.
QCoro::Task<bool> copyImageToClipboard(QByteArray pngBytes) {
  std::string failure;
  try {
    const platform::MethodChannel channel(platform::kPasteboardChannel);
    QCoro::Task<nlohmann::json> writing = channel.invokeMethod(
        "writeImage", nlohmann::json::binary(std::vector<std::uint8_t>(pngBytes.begin(), pngBytes.end())));
    co_await writing;
    co_return true;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  platform::logLine("copy image failed: " + failure);
  co_return false;
}

QByteArray captureBoundaryPng(QWidget* boundary) {
  if (boundary == nullptr) throw std::runtime_error("there is no view to capture");
  constexpr double kPixelRatio = 3.0;
  // A view of 200 x 100 becomes 600 x 300 pixels; the device pixel ratio set below lets the
  // painter keep using the view's own coordinates. A view with an empty size gives a null image
  // and ends in the exception.
  QImage image(boundary->size() * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) throw std::runtime_error("the view's picture could not be made");
  image.setDevicePixelRatio(kPixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Without DrawWindowBackground the view's own background is not filled in, so uncovered areas
  // keep the transparency set above.
  boundary->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the view's picture could not be encoded as PNG");
  return bytes;
}

QCoro::Task<> saveViewPicture(QWidget* boundary) {
  const QPointer<QWidget> view(boundary);
  const QByteArray bytes = captureBoundaryPng(boundary);
  if (view.isNull()) co_return;
  const std::string name = "Orvane " + std::to_string(base::DateTime::now().millisecondsSinceEpoch()) + ".png";
  QCoro::Task<std::optional<std::string>> saving =
      common::saveBytesToFile(view, std::vector<unsigned char>(bytes.begin(), bytes.end()), name);
  co_await saving;
}

}  // namespace orvane::home
