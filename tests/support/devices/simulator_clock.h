#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <coroutine>
#include <cstddef>
#include <map>

namespace orvane::testing::devices {

// The time of a device simulator, moved only by the test: a driver given
// `sleep` as its wait goes on when the test advances past the wait's end, so
// retry and time-out paths run without real pauses.
// A sleeper must stay alive until it is resumed or the clock is gone.
class SimulatorClock {
 public:
  // The time since the clock was made.
  std::chrono::milliseconds now() const { return now_; }
  // Moves the time on by `step` and resumes, in order of their ends, the
  // sleepers whose wait ends within it (also those that a resumed sleeper
  // starts), each at the time of its end.
  void advance(std::chrono::milliseconds step);
  // Completes once the clock has been advanced by `pause` from now.
  QCoro::Task<> sleep(std::chrono::milliseconds pause);
  // How many sleepers wait; tests wait on this before advancing.
  std::size_t sleepers() const { return sleepers_.size(); }

 private:
  struct Sleep {
    SimulatorClock& clock;
    std::chrono::milliseconds end;
    bool await_ready() const noexcept { return end <= clock.now_; }
    void await_suspend(std::coroutine_handle<> handle) { clock.sleepers_.emplace(end, handle); }
    void await_resume() const noexcept {}
  };

  std::chrono::milliseconds now_{0};
  std::multimap<std::chrono::milliseconds, std::coroutine_handle<>> sleepers_;
};

}  // namespace orvane::testing::devices
