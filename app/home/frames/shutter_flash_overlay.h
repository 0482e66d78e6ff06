#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QPainter;

namespace orvane::home {

// The camera-shutter flash played over the window when a shot is saved: a
// flash controller that runs 300 ms forward and 340 ms back.
class ShutterFlashOverlayState {
 public:
  static constexpr std::chrono::milliseconds kForward{300};
  static constexpr std::chrono::milliseconds kBack{340};
  static constexpr std::chrono::milliseconds kHold{90};
  // Closing speeds up towards the shot; opening starts fast and eases out.
  static constexpr platform::ui::CubicCurve kCloseCurve{0.55, 0.085, 0.68, 0.53};
  static constexpr platform::ui::CubicCurve kOpenCurve{0.25, 0.46, 0.45, 0.94};

  ShutterFlashOverlayState();

  platform::ui::Animation& flash() { return flash_; }

  // Runs the flash forward, plays a light haptic, runs `capture` (a failure
  // is logged as "shutter capture onClosed failed: <error>"), waits 90 ms,
  // runs the flash back and then calls `onClosed`. Times follow the
  // animation clock.
  QCoro::Task<> start(std::function<QCoro::Task<>()> capture, std::function<void()> onClosed);

 private:
  platform::ui::Animation flash_;
};

// Draws the flash over `size` for the controller's value (0 to 1): white,
// its opacity following the value.
void paintShutterFlash(QPainter& painter, QSizeF size, double value);

// The flash layer: it lets every tap and drag through to what lies below and
// repaints on every tick of the state's flash controller.
class ShutterFlashOverlay : public QWidget {
 public:
  explicit ShutterFlashOverlay(ShutterFlashOverlayState& state, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShutterFlashOverlayState& state_;
  platform::ListenerHandle tick_;
};

// Plays the flash over the window of `anyView` (its root overlay), running
// `capture` at the height of the flash; the layer goes after the backward
// run. Completes then.
QCoro::Task<> playShutterFlash(QWidget* anyView, std::function<QCoro::Task<>()> capture);

}  // namespace orvane::home
