/*
 * Takes pictures of the viewfinder, one at a time, and hands each to the presentation steps.
 * capturePicture holds busy_ while it awaits takePicture, which reads the page's caption, metadata
 * and turns and then awaits captureScreen. That tries the page's own capture before the host's
 * screen grab and leaves in lastCaptureDirect_ which of them answered; the flag decides whether
 * crosshair and post-process run before the picture is composed. The page may go away during an
 * await, so it is held in a QPointer and tested again afterwards. The free functions at the end
 * work on images and keep no state.
 */
#include "viewfinder/capture/vr_capture_controller.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "common/l10n/view_message.h"
#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/box_blur.h"

namespace orvane::viewfinder {
namespace {

// A QPointer turns null when its widget is destroyed; a page that still exists but is hidden
// counts as gone too.
bool shown(const QPointer<QWidget>& page) { return page != nullptr && page->isVisible(); }

// Completes after the next rendered frame.
QCoro::Task<> nextFrame() {
  platform::Completer<void> drawn;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  // Added before the frame is asked for, so that the requested frame cannot pass without
  // completing the wait.
  frames.addPostFrameCallback([drawn] { drawn.complete(); });
  frames.scheduleFrame();
  co_await drawn;
}

std::optional<QByteArray> encodePng(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || png.isEmpty()) return std::nullopt;
  return png;
}

// Resets a flag on every way out, failures included.
class RunningFlag {
 public:
  // Keeps a reference, so the notifier must outlive the guard. As a local of a coroutine the guard
  // lives across its awaits, up to the co_return.
  explicit RunningFlag(platform::ValueNotifier<bool>& flag) : flag_(flag) { flag_.setValue(true); }
  ~RunningFlag() { flag_.setValue(false); }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  platform::ValueNotifier<bool>& flag_;
};

}  // namespace

VrCaptureController& VrCaptureController::instance() {
  static VrCaptureController controller;
  return controller;
}

// Leaves `presentation` alone: it is filled at start-up, not by the page that goes.
void VrCaptureController::clearSlots() {
  directCapture = {};
  caption = {};
  turns = {};
  metadata = {};
  directPostProcess = {};
  compositor = {};
  markDirectCaptures = true;
}

QCoro::Task<> VrCaptureController::capturePicture(QWidget* pageWidget, std::optional<QRect> startRect) {
  // No await lies between this test and setting busy_, so on the UI thread a second tap cannot
  // slip in between.
  if (busy_) co_return;
  const QPointer<QWidget> page(pageWidget);
  busy_ = true;
  notifyChanged();
  bool taken = false;
  try {
    const std::optional<QByteArray> picture = co_await takePicture(pageWidget);
    if (picture && !picture->isEmpty()) {
      taken = true;
      picturesTaken.setValue(picturesTaken.value() + 1);
      if (presentation.feedback) presentation.feedback(true);
      // The flight is awaited, and the user may leave the page meanwhile; hence the second test of
      // the page before the sheet opens.
      if (shown(page) && startRect && presentation.flyToRect) co_await presentation.flyToRect(page, *picture, *startRect);
      if (shown(page) && presentation.openPictureSheet) presentation.openPictureSheet(page, *picture);
    }
  } catch (...) {
    platform::logLine("AR photo capture failed: " + platform::describeError(std::current_exception()));
    taken = false;
  }
  // Both kinds of failure meet here: a missing or empty picture, and an exception, whose handler
  // sets `taken` back. The message needs the page, the feedback cue does not.
  if (!taken) {
    if (shown(page) && presentation.showMessage) {
      presentation.showMessage(page, common::viewMessage(page, "message_ar_capture_failed"));
    }
    if (presentation.feedback) presentation.feedback(false);
  }
  busy_ = false;
  notifyChanged();
}

QCoro::Task<std::optional<QByteArray>> VrCaptureController::takePicture(QWidget* pageWidget) {
  const QPointer<QWidget> page(pageWidget);
  std::optional<common::PhotoCaption> lines;
  std::optional<common::PhotoExifInfo> info;
  // Read before the capture suspends: afterwards the page may be gone, and the values should
  // belong to the moment of the tap.
  if (shown(page) && caption) lines = caption(page);
  if (shown(page) && metadata) info = metadata(page);
  const int quarterTurns = turns ? turns() : 0;

  std::optional<QByteArray> picture = co_await captureScreen();
  if (!picture || picture->isEmpty()) co_return std::nullopt;
  // The crosshair goes in first, so the post-process receives a picture that already carries it.
  if (lastCaptureDirect_ && markDirectCaptures) picture = markPictureCentre(*picture);
  if (lastCaptureDirect_ && directPostProcess) picture = directPostProcess(std::move(*picture));
  // A compositor replaces the built-in composition altogether; it is given metadata and turns, but
  // not the caption lines.
  if (compositor) co_return co_await compositor(std::move(*picture), std::move(info), quarterTurns);
  co_return common::composeCapturedPicture(*picture, lines.value_or(common::PhotoCaption{}), info, quarterTurns);
}

QCoro::Task<std::optional<QByteArray>> VrCaptureController::captureScreen() {
  // Cleared first, so that a host grab or a failure does not keep the answer of the capture
  // before.
  lastCaptureDirect_ = false;
  if (directCapture) {
    std::optional<QByteArray> direct = co_await directCapture();
    // A missing or empty direct picture falls through to the host's grab. An exception from the
    // slot is not caught here and ends up in capturePicture.
    if (direct && !direct->isEmpty()) {
      lastCaptureDirect_ = true;
      co_return direct;
    }
  }
  // Raised before the two frames are awaited, since the views hide in answer to it, and held until
  // the host has replied.
  const RunningFlag running(screenCaptureRunning);
  // The views that hide for the grab are gone after two frames.
  co_await nextFrame();
  co_await nextFrame();
  try {
    const platform::MethodChannel channel(kArCaptureChannel);
    const nlohmann::json reply = co_await channel.invokeMethod("captureScreen");
    if (!reply.is_string()) {
      platform::logLine("captureScreen failed: the host answered no picture (" + std::string(reply.type_name()) + ")");
      co_return std::nullopt;
    }
    const std::string& text = reply.get_ref<const std::string&>();
    // Without the abort option Qt skips invalid characters and would return damaged bytes as if
    // they were the picture.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
      platform::logLine("captureScreen failed: the host's picture is not base64");
      co_return std::nullopt;
    }
    co_return std::as_const(*decoded);
  } catch (const platform::MissingPluginError&) {
    // No host here takes screen pictures: the capture is not available.
    co_return std::nullopt;
  } catch (const platform::PlatformError& error) {
    platform::logLine("captureScreen failed: " + error.message());
    co_return std::nullopt;
  }
}

QByteArray markPictureCentre(const QByteArray& picture) {
  const QImage source = QImage::fromData(picture);
  if (source.isNull()) return picture;
  QImage canvas = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // All sizes follow the width. At 1200 pixels s is 3: the arms run from 15 to 54 pixels off the
  // centre, 6 wide, over a shadow 13.8 wide, and the dot has a radius of 4.2.
  const double s = canvas.width() / 400.0;
  const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
  QPainterPath arms;
  for (const QPointF direction : {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)}) {
    arms.moveTo(centre + direction * (5 * s));
    arms.lineTo(centre + direction * (5 * s + 13 * s));
  }

  // The shadow: the arms in black at 70 %, 4.6 s wide, blurred with a sigma of 3 s.
  QImage shadow(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. The shadow has its own layer so that the blur leaves the
  // picture untouched.
  shadow.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the blur works on the image's pixels.
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 179), 4.6 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arms);
  }
  platform::ui::blurImage(shadow, 3 * s);

  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawImage(0, 0, shadow);
  const QColor light(0xEE, 0xEE, 0xEE);
  painter.setPen(QPen(light, 2 * s, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(arms);
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  painter.drawEllipse(centre, 1.4 * s, 1.4 * s);
  painter.end();
  return encodePng(canvas).value_or(picture);
}

QImage cropPicture(const QImage& image, const QRect& rect, double scale) {
  const QRectF scaled(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
  // toAlignedRect grows outwards to whole pixels: x 10 and width 101 at scale 1.5 span 15 to
  // 166.5, which becomes 15 to 167, 152 pixels wide.
  const QRect part = scaled.toAlignedRect().intersected(image.rect());
  if (part.width() <= 0 || part.height() <= 0) return image;
  return image.copy(part);
}

std::optional<QByteArray> renderViewPicture(QWidget* view, const QRect& crop) {
  if (view == nullptr) return std::nullopt;
  const double ratio = view->devicePixelRatioF();
  QImage image(QSize(static_cast<int>(std::lround(view->width() * ratio)),
                     static_cast<int>(std::lround(view->height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  // With the ratio set, the view renders in logical coordinates and still fills every device
  // pixel. Copying a part counts in device pixels, which is why the crop is scaled by the same
  // ratio.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  view->render(&image);
  const bool whole = crop.topLeft() == QPoint(0, 0) && crop.size() == view->size();
  if (!whole) image = cropPicture(image, crop, ratio);
  return encodePng(image);
}

}  // namespace orvane::viewfinder
