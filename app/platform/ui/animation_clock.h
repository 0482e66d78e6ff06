#pragma once

#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {

// The time source of animations and gestures. The real clock ticks with the
// UI loop's frames; tests install a ManualAnimationClock and move time by hand,
// so nothing in a test ever sleeps. Objects take the current clock when they
// are made: install a test clock before building the views under test.
// Used on the UI thread.
class AnimationClock {
 public:
  using Time = std::chrono::microseconds;

  virtual ~AnimationClock() = default;

  // Monotonic time of this clock, microseconds from an arbitrary origin.
  virtual Time now() const = 0;

  // Calls `onFrame` once per frame until the handle is removed.
  virtual ListenerHandle addTicker(std::function<void()> onFrame) = 0;

  // Calls `callback` once, `delay` from now, unless the handle is removed first.
  virtual ListenerHandle callAfter(Time delay, std::function<void()> callback) = 0;

  // The clock new animations and gesture trackers use: the frame clock unless a
  // test clock is installed.
  static AnimationClock& current();

 protected:
  // Makes `clock` current (nullptr restores the frame clock); returns the one before.
  static AnimationClock* install(AnimationClock* clock);
};

// The real clock: steady time, tickers run in the frames of
// platform::FrameScheduler (a frame is requested while any ticker is held),
// delayed calls on Qt timers.
class FrameClock final : public AnimationClock {
 public:
  static FrameClock& instance();

  Time now() const override;
  ListenerHandle addTicker(std::function<void()> onFrame) override;
  ListenerHandle callAfter(Time delay, std::function<void()> callback) override;

 private:
  FrameClock() = default;
  void requestFrame();
  void runFrame();

  ListenerList<> tickers_;
  bool frameRequested_ = false;
};

}  // namespace orvane::platform::ui
