#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "root/startup/ui/splash_frame_values.h"
#include "root/startup/ui/splash_stages.h"

namespace orvane::root {

// The animated splash drawn over the whole window at start-up: three swoosh
// pieces turn in, a white outline bursts over the logo and fades, a glow and
// the globe grow in, the ring is revealed around it and the application's
// wordmark fades in below. 200 ms after its animation has ended it calls
// `onFinished`. It repaints only when what it draws changes. Destroyed, it
// removes its status listener before the animation goes.
class SplashOverlay : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDuration{1600};
  static constexpr std::chrono::milliseconds kFinishDelay{200};

  explicit SplashOverlay(std::function<void()> onFinished, QWidget* parent = nullptr);

  platform::ui::Animation& animation() { return animation_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onFinished_;
  platform::ui::Animation animation_;
  // What the last paint drew.
  SplashFrameValues shownPieces_;
  SplashStagesFrame shownStages_;
  platform::ListenerHandle tick_;
  platform::ListenerHandle status_;
  platform::ListenerHandle finishTimer_;
};

}  // namespace orvane::root
