#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "root/splash/splash_frame_values.h"
#include "root/splash/splash_logo_wipe.h"

namespace orvane::root {

// The animated splash drawn over the whole window at start-up: the logo
// (SplashLogoWipe: three swoosh pieces turn in, a white outline bursts over
// the logo and fades, the stem drains, a glow and the globe grow in and the
// ring is revealed around it) and the application's wordmark fading in
// below. The logo's images are loaded before the animation starts (a failed
// load is logged and that image left out). 200 ms after its animation has
// ended it calls `onFinished`. It repaints only when what it draws changes.
// Destroyed, it removes its status listener before the animation goes.
class SplashOverlay : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDuration{1600};
  static constexpr std::chrono::milliseconds kFinishDelay{200};

  explicit SplashOverlay(std::function<void()> onFinished, QWidget* parent = nullptr);

  platform::ui::Animation& animation() { return animation_; }
  SplashLogoWipe* logo() const { return logo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void()> onFinished_;
  platform::ui::Animation animation_;
  SplashLogoWipe* logo_ = nullptr;
  // The wordmark's opacity at the last paint.
  double shownWordmark_ = 0;
  platform::ListenerHandle tick_;
  platform::ListenerHandle status_;
  platform::ListenerHandle finishTimer_;
};

}  // namespace orvane::root
