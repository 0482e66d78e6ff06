#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::viewfinder {

class VrCaptureController;

// A white flash over the whole page each time the controller counts a new
// picture: up to 85 % over 320 ms and back over 320 ms. Takes no input.
class CaptureShutterFlash : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kHalf{320};
  static constexpr double kPeakOpacity = 0.85;

  explicit CaptureShutterFlash(VrCaptureController& controller, QWidget* parent = nullptr);

  double opacity() const { return animation_.value() * kPeakOpacity; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onCount();

  VrCaptureController& controller_;
  int seenCount_;
  platform::ui::Animation animation_;
  platform::ListenerHandle countListener_;
  platform::ListenerHandle tick_;
  platform::ListenerHandle status_;
};

// How the flying picture stands at eased progress t (0 to 1) between its
// start and its target rectangle.
struct FlyToFrame {
  QRectF rect;
  double opacity = 1;
  double cornerRadius = 18;
  double rotation = -0.03;  // radians
  double shadowBlur = 28;
  double shadowOffset = 14;
  double frameWidth = 6;
};
FlyToFrame flyToFrame(double t, const QRectF& start, const QRectF& target);

// The start of the flight: centred on the screen, 72 % of its width wide and
// 42 % of its height high.
QRectF flyToStartRect(QSizeF screen);

// The picture flying from the middle of the screen into `target` over 520 ms
// (cubic 0.645, 0.045, 0.355, 1.0); calls `onDone` at the end while shown.
class PictureFlyToView : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDuration{520};

  PictureFlyToView(QImage picture, QRectF target, std::function<void()> onDone, QWidget* parent = nullptr);

  platform::ui::Animation& animation() { return animation_; }
  FlyToFrame frame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QRectF target_;
  std::function<void()> onDone_;
  platform::ui::Animation animation_;
  platform::ListenerHandle tick_;
  platform::ListenerHandle status_;
};

// Flies the picture from the screen's middle into `target` (in screen
// coordinates) over the root overlay of `page`; completes once it landed, or
// at once without an overlay.
QCoro::Task<> flyPictureToRect(QWidget* page, QByteArray picture, QRect target);

}  // namespace orvane::viewfinder
