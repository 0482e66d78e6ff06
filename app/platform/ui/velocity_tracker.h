#pragma once

#include <QPointF>
#include <chrono>
#include <deque>

#include "platform/ui/animation_clock.h"

namespace orvane::platform::ui {

// Estimates a pointer's velocity from its recent positions: the least-squares
// slope of position over time across the samples of the last kHorizon. A
// pointer that rested for kAssumeStopped before the estimate counts as still.
class VelocityTracker {
 public:
  static constexpr std::chrono::milliseconds kHorizon{100};
  static constexpr std::chrono::milliseconds kAssumeStopped{40};

  // Records the pointer at `position` (logical pixels) at `time`.
  void addSample(AnimationClock::Time time, QPointF position);
  // Pixels per second at `now`; zero with fewer than two recent samples.
  QPointF velocity(AnimationClock::Time now) const;
  void reset() { samples_.clear(); }

 private:
  struct Sample {
    AnimationClock::Time time;
    QPointF position;
  };
  std::deque<Sample> samples_;
};

}  // namespace orvane::platform::ui
