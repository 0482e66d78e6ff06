/*
 * Fades a white layer in over the window, runs the capture behind it and fades out again.
 * playShutterFlash creates the controller state and inserts the layer, which repaints on the
 * controller's ticks; start then drives the sequence and calls the layer's removal last. The layer
 * holds a plain reference to the state, so the state has to outlive it.
 */
#include "home/frames/shutter_flash_overlay.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/overlay_host.h"

namespace orvane::home {
namespace {

// Completes when the flash reaches `end`, in a microtask after the
// animation's own notification: what follows may end the flash's owner.
QCoro::Task<> runUntil(platform::ui::Animation& flash, platform::ui::AnimationStatus end, bool forward) {
  // Copies of the completer share one completion: the callbacks complete their copy and the
  // coroutine waits on this one.
  platform::Completer<void> done;
  platform::ListenerHandle listener = flash.addStatusListener([done, end](platform::ui::AnimationStatus status) {
    if (status != end) return;
    platform::scheduleMicrotask([done] {
      if (!done.isCompleted()) done.complete();
    });
  });
  if (forward) flash.forward();
  else flash.reverse();
  // A flash already at its end status may send no further notification, so the status is read once
  // here. The isCompleted tests keep this path and the microtask from completing twice.
  if (flash.status() == end && !done.isCompleted()) done.complete();
  co_await done;
}

QCoro::Task<> hold(std::chrono::milliseconds span) {
  platform::Completer<void> done;
  platform::ListenerHandle timer = platform::ui::AnimationClock::current().callAfter(
      std::chrono::duration_cast<platform::ui::AnimationClock::Time>(span), [done] { done.complete(); });
  co_await done;
}

}  // namespace

ShutterFlashOverlayState::ShutterFlashOverlayState()
    : flash_(platform::ui::Motion{.duration = kForward, .curve = kCloseCurve},
             platform::ui::Motion{.duration = kBack, .curve = kOpenCurve}) {}

QCoro::Task<> ShutterFlashOverlayState::start(std::function<QCoro::Task<>()> capture, std::function<void()> onClosed) {
  co_await runUntil(flash_, platform::ui::AnimationStatus::completed, true);
  platform::services::playHaptic(platform::services::HapticKind::light);
  try {
    // The way back waits for the capture, so a capture of 500 ms keeps the window white for about
    // 590 ms with the hold. Without a capture the whole flash lasts 300 + 90 + 340 = 730 ms.
    if (capture) {
      QCoro::Task<> captured = capture();
      co_await std::move(captured);
    }
  } catch (...) {
    // The flash closes whatever became of the shot; the capture reports its own outcome.
    platform::logLine("shutter capture onClosed failed: " + platform::describeError(std::current_exception()));
  }
  co_await hold(kHold);
  co_await runUntil(flash_, platform::ui::AnimationStatus::dismissed, false);
  if (onClosed) onClosed();
}

void paintShutterFlash(QPainter& painter, QSizeF size, double value) {
  QColor flash(Qt::white);
  flash.setAlphaF(std::clamp(value, 0.0, 1.0));
  painter.fillRect(QRectF(QPointF(0, 0), size), flash);
}

ShutterFlashOverlay::ShutterFlashOverlay(ShutterFlashOverlayState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  tick_ = state_.flash().addListener([this] { update(); });
}

void ShutterFlashOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintShutterFlash(painter, size(), state_.flash().value());
}

QCoro::Task<> playShutterFlash(QWidget* anyView, std::function<QCoro::Task<>()> capture) {
  platform::ui::OverlayHost* host = platform::ui::OverlayHost::rootOf(anyView);
  if (!host) {
    // The capture still runs without an overlay, but its exception then reaches the caller instead
    // of being logged as in start.
    platform::logLine("[shutter] no window overlay; the shot is saved without the flash");
    if (!capture) co_return;
    QCoro::Task<> captured = capture();
    co_await std::move(captured);
    co_return;
  }
  // The coroutine keeps this pointer until the flash has ended, so the state the layer refers to
  // lives through the whole run.
  auto state = std::make_shared<ShutterFlashOverlayState>();
  platform::ui::OverlayEntry entry = host->insert(new ShutterFlashOverlay(*state), platform::ui::OverlayPlacement::fill());
  std::function<void()> removeLayer = [entry] { entry.remove(); };
  QCoro::Task<> flash = state->start(std::move(capture), std::move(removeLayer));
  co_await std::move(flash);
}

}  // namespace orvane::home
