#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "root/splash/splash_overlay.h"

namespace orvane::root {

// Keeps the splash over the window until both its animation has ended and
// the application is ready. The child is built only once the application is
// ready (under the splash, so that it is there when the splash goes); after
// that only the child remains. The finished state only goes one way.
class SplashHost : public QWidget {
 public:
  ~SplashHost() override;

  static constexpr std::chrono::milliseconds kFinishDelay{200};

  explicit SplashHost(std::function<QWidget*()> buildChild, QWidget* parent = nullptr);

  bool ready() const { return ready_; }
  bool finished() const { return finished_; }
  // Builds the child the first time the application becomes ready.
  void setReady(bool ready);

  // The child once built (object name "splash-child"), else nullptr.
  QWidget* child() const { return child_; }
  // The splash while it shows (object name "splash-overlay"), else nullptr.
  SplashOverlay* overlay() const { return overlay_; }

  // Called by the splash when its animation is over: 200 ms later the host is
  // finished. A call while that wait runs, or after, changes nothing.
  void overlayFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The end wait is over: finished, and the content alone once it is ready.
  // A host no longer shown is left as it is.
  void markSplashDone();
  void rebuild();

  std::function<QWidget*()> buildChild_;
  bool ready_ = false;
  bool finished_ = false;
  QPointer<QWidget> child_;
  QPointer<SplashOverlay> overlay_;
  platform::ListenerHandle finishTimer_;
};

// True while a splash lies over the window: what floats over the pages (the
// home banner) stays hidden until it has gone.
platform::ValueNotifier<bool>& splashShowing();

}  // namespace orvane::root
