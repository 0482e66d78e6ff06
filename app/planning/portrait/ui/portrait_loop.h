#pragma once

#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"

namespace orvane::planning {

// The repeating motion of a guide diagram: in each loop of `period` the
// progress eases from 0 to 1 (curve 0.42, 0, 0.58, 1) over the first 65 %
// and holds at 1 for the rest. Runs on the animation clock from construction
// until destruction; `onChange` is called on every frame.
class PortraitLoop {
 public:
  PortraitLoop(std::chrono::milliseconds period, std::function<void()> onChange);

  double progress() const;

  // The progress at `phase` (0..1) of a loop.
  static double progressAt(double phase);

 private:
  platform::ui::AnimationClock& clock_;
  std::chrono::milliseconds period_;
  platform::ui::AnimationClock::Time start_;
  platform::ListenerHandle ticking_;
};

}  // namespace orvane::planning
