#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/animation_clock.h"

namespace orvane::platform::ui {

// A clock moved by hand, for tests and benchmarks: while it lives it is the
// current clock (the previous one comes back when it goes). advance() moves
// time in frame steps, running each delayed call at its exact time and every
// ticker once per step.
class ManualAnimationClock final : public AnimationClock {
 public:
  static constexpr std::chrono::milliseconds kFrameStep{16};

  ManualAnimationClock();
  ~ManualAnimationClock() override;
  ManualAnimationClock(const ManualAnimationClock&) = delete;
  ManualAnimationClock& operator=(const ManualAnimationClock&) = delete;

  Time now() const override { return now_; }
  ListenerHandle addTicker(std::function<void()> onFrame) override;
  ListenerHandle callAfter(Time delay, std::function<void()> callback) override;

  // Moves time forward by `span` in steps of at most kFrameStep.
  void advance(Time span);

  // Runs frames until no ticker is left (every animation has ended); returns
  // the number of frames run. Throws std::runtime_error when tickers remain
  // after `limit` of clock time.
  int settle(std::chrono::milliseconds limit = std::chrono::seconds(10));

  // Whether any ticker is registered (an animation is running).
  bool hasTickers() const { return !tickers_.empty(); }

 private:
  void step(Time span);

  AnimationClock* previous_;
  Time now_{0};
  ListenerList<> tickers_;
  struct Timer {
    std::uint64_t id;
    std::function<void()> callback;
  };
  // Shared with the handles of delayed calls, which may outlive the clock.
  using Timers = std::multimap<Time, Timer>;
  std::shared_ptr<Timers> timers_ = std::make_shared<Timers>();
  std::uint64_t nextTimerId_ = 1;
};

}  // namespace orvane::platform::ui
