#pragma once

#include <chrono>
#include <functional>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/cubic_curve.h"

namespace orvane::platform::ui {

// Where an animation stands: at 0 (dismissed), at 1 (completed), or running
// towards one of them.
enum class AnimationStatus { dismissed, forward, reverse, completed };

// One way of moving: how long a full run from 0 to 1 (or back) takes, and its
// easing.
struct Motion {
  std::chrono::milliseconds duration{200};
  CubicCurve curve = curves::linear;
};

// A value between 0 and 1 that runs over time on the animation clock, eased by
// a cubic curve. forward() runs to 1 with the forward motion, reverse() to 0
// with the reverse motion; a run that starts part-way takes the matching part
// of the duration and eases from where the value stands, so a reversal in the
// middle never jumps. Views listen (addListener) and repaint from value().
//
//   Animation fade({.duration = 180ms, .curve = curves::easeOut});
//   auto h = fade.addListener([this] { update(); });
//   fade.forward();
//
// Listeners run synchronously; one that throws goes to reportUncaughtError.
// The clock current at construction drives it and must outlive it.
class Animation final : public Listenable {
 public:
  explicit Animation(Motion motion = {});
  Animation(Motion forwardMotion, Motion reverseMotion);
  ~Animation() override;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // The eased value now, 0 to 1 (beyond for overshooting curves).
  double value() const { return value_; }
  AnimationStatus status() const { return status_; }
  // Whether a run is in progress.
  bool isAnimating() const { return running_; }

  // Runs to 1 with the forward motion; completes at once from 1.
  void forward();
  // Runs to 0 with the reverse motion; dismisses at once from 0.
  void reverse();
  // Jumps to `value` (clamped to 0..1) and stops any run; status follows the
  // value (0 dismissed, 1 completed, else forward).
  void setValue(double value);
  // Stops a run where it stands; the status stays as it was.
  void stop();

  void setForwardMotion(Motion motion) { forwardMotion_ = motion; }
  void setReverseMotion(Motion motion) { reverseMotion_ = motion; }
  const Motion& forwardMotion() const { return forwardMotion_; }
  const Motion& reverseMotion() const { return reverseMotion_; }

  // Called on every change of value().
  ListenerHandle addListener(std::function<void()> listener) override;
  // Called on every change of status().
  ListenerHandle addStatusListener(std::function<void(AnimationStatus)> listener);

  // a + (b - a) * t: the value between a and b at animation value t.
  static double lerp(double a, double b, double t) { return a + (b - a) * t; }

 private:
  void runTo(double target, const Motion& motion, AnimationStatus runningStatus, AnimationStatus endStatus);
  void tick();
  void setStatus(AnimationStatus status);
  void notifyValue();

  AnimationClock& clock_;
  Motion forwardMotion_;
  Motion reverseMotion_;
  double value_ = 0.0;
  AnimationStatus status_ = AnimationStatus::dismissed;
  // The run in progress.
  bool running_ = false;
  double from_ = 0.0;
  double to_ = 0.0;
  AnimationClock::Time start_{0};
  AnimationClock::Time length_{0};
  CubicCurve curve_ = curves::linear;
  AnimationStatus endStatus_ = AnimationStatus::dismissed;
  ListenerHandle ticker_;
  ListenerList<> listeners_;
  ListenerList<AnimationStatus> statusListeners_;
};

}  // namespace orvane::platform::ui
