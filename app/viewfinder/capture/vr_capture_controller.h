#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/photo/captured_picture.h"
#include "common/state/coalesced_notifier.h"
#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// The host channel that takes a picture of the screen ("captureScreen", no
// arguments, answering the picture's bytes in base64). The desktop host does
// not answer it.
inline constexpr const char* kArCaptureChannel = "orvanelive/ar_capture";

// The single controller of picture capture in the viewfinder and its AR page.
// The page in front plugs its steps into the slots before a capture; the
// controller runs them, keeps one capture at a time, counts the pictures
// taken (the shutter flash listens) and hands each picture on to be shown.
// Notifies when a capture starts and ends. UI thread; one for the process.
class VrCaptureController : public common::CoalescedNotifier {
 public:
  // The page's own capture: the encoded picture, or none.
  using DirectCapture = std::function<QCoro::Task<std::optional<QByteArray>>()>;
  using CaptionSlot = std::function<common::PhotoCaption(const QWidget* page)>;
  using TurnsSlot = std::function<int()>;
  using MetadataSlot = std::function<std::optional<common::PhotoExifInfo>(const QWidget* page)>;
  using PostProcessSlot = std::function<QByteArray(QByteArray picture)>;
  using CompositorSlot =
      std::function<QCoro::Task<QByteArray>(QByteArray picture, std::optional<common::PhotoExifInfo> metadata, int turns)>;

  // What follows a capture on screen: the picture flying into the control that
  // took it (completes when it has landed), the picture sheet, a short message,
  // and the platform's feedback cue after a success or a failure. Filled at
  // start-up; an empty step is skipped.
  struct Presentation {
    std::function<QCoro::Task<>(QWidget* page, QByteArray picture, QRect target)> flyToRect{};
    std::function<void(QWidget* page, QByteArray picture)> openPictureSheet{};
    std::function<void(QWidget* page, QString message)> showMessage{};
    std::function<void(bool success)> feedback{};
  };

  static VrCaptureController& instance();

  bool busy() const { return busy_; }
  // True while the host is asked for a screen grab: views that must not be in
  // the picture hide meanwhile.
  platform::ValueNotifier<bool> screenCaptureRunning{false};
  // Grows by one per successful capture.
  platform::ValueNotifier<int> picturesTaken{0};

  DirectCapture directCapture{};
  CaptionSlot caption{};
  TurnsSlot turns{};
  MetadataSlot metadata{};
  PostProcessSlot directPostProcess{};
  CompositorSlot compositor{};
  // Whether direct captures get the centre crosshair.
  bool markDirectCaptures = true;
  bool lastCaptureDirect() const { return lastCaptureDirect_; }

  Presentation presentation{};

  // Empties every slot (and puts the crosshair back on): the viewfinder page
  // does it when it goes.
  void clearSlots();

  // The capture button's action (after the page filled the slots): takes
  // the picture, counts it, flies it to `startRect` (when given) and opens
  // the picture sheet while `page` is shown; a capture that gives nothing is
  // reported as "Couldn't capture the AR view.". A tap while a capture runs
  // does nothing.
  QCoro::Task<> capturePicture(QWidget* page, std::optional<QRect> startRect = std::nullopt);

  // The capture pipeline: the screen picture, its crosshair or post-process
  // when it came from the page's own capture, then the caption, upright turn
  // and metadata. None when no picture could be had.
  QCoro::Task<std::optional<QByteArray>> takePicture(QWidget* page);

  // One picture: the page's own capture when it gives one, else the host's
  // screen grab, taken after two frames with the hiding views gone. None
  // without a host answer (not available here) or on a host failure
  // (logged as "captureScreen failed: <message>").
  QCoro::Task<std::optional<QByteArray>> captureScreen();

 private:
  bool busy_ = false;
  bool lastCaptureDirect_ = false;
};

// The picture with the centre crosshair drawn over it (four arms and a dot,
// light strokes over blurred shadows, sized by width / 400), as PNG; the
// input when it cannot be decoded or encoded.
QByteArray markPictureCentre(const QByteArray& picture);

// The part `rect` (logical pixels, scaled by `scale` to the image's) of the
// image, cut to its bounds; the image itself when nothing of it remains.
QImage cropPicture(const QImage& image, const QRect& rect, double scale);

// The viewfinder's own capture: `view` rendered at its device pixel ratio,
// cut to `crop` unless that covers the whole view from its origin, as PNG;
// none without a view or when encoding fails.
std::optional<QByteArray> renderViewPicture(QWidget* view, const QRect& crop);

}  // namespace orvane::viewfinder
