#include "platform/ui/animation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {

Animation::Animation(Motion motion) : Animation(motion, motion) {}

Animation::Animation(Motion forwardMotion, Motion reverseMotion)
    : clock_(AnimationClock::current()), forwardMotion_(forwardMotion), reverseMotion_(reverseMotion) {}

Animation::~Animation() = default;

void Animation::forward() {
  runTo(1.0, forwardMotion_, AnimationStatus::forward, AnimationStatus::completed);
}

void Animation::reverse() {
  runTo(0.0, reverseMotion_, AnimationStatus::reverse, AnimationStatus::dismissed);
}

void Animation::setValue(double value) {
  stop();
  value = std::clamp(value, 0.0, 1.0);
  const bool changed = value != value_;
  value_ = value;
  if (changed) notifyValue();
  setStatus(value == 0.0 ? AnimationStatus::dismissed
                         : value == 1.0 ? AnimationStatus::completed : AnimationStatus::forward);
}

void Animation::stop() {
  running_ = false;
  ticker_.remove();
}

void Animation::runTo(double target, const Motion& motion, AnimationStatus runningStatus,
                      AnimationStatus endStatus) {
  stop();
  const double distance = std::abs(target - value_);
  const auto length = std::chrono::duration_cast<AnimationClock::Time>(motion.duration * distance);
  if (length <= AnimationClock::Time{0}) {
    const bool changed = value_ != target;
    value_ = target;
    if (changed) notifyValue();
    setStatus(endStatus);
    return;
  }
  running_ = true;
  from_ = value_;
  to_ = target;
  start_ = clock_.now();
  length_ = length;
  curve_ = motion.curve;
  endStatus_ = endStatus;
  setStatus(runningStatus);
  ticker_ = clock_.addTicker([this] { tick(); });
}

void Animation::tick() {
  const double t = std::min(1.0, static_cast<double>((clock_.now() - start_).count()) /
                                     static_cast<double>(length_.count()));
  value_ = t >= 1.0 ? to_ : lerp(from_, to_, curve_.transform(t));
  if (t >= 1.0) stop();
  notifyValue();
  if (t >= 1.0) setStatus(endStatus_);
}

void Animation::setStatus(AnimationStatus status) {
  if (status == status_) return;
  status_ = status;
  statusListeners_.notify(status);
}

void Animation::notifyValue() { listeners_.notify(); }

ListenerHandle Animation::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] {
    invokeReportingErrors(listener);
  });
}

ListenerHandle Animation::addStatusListener(std::function<void(AnimationStatus)> listener) {
  return statusListeners_.add([listener = std::move(listener)](AnimationStatus status) {
    invokeReportingErrors(listener, status);
  });
}

}  // namespace orvane::platform::ui
