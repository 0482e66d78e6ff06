#include "platform/ui/manual_animation_clock.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {
ManualAnimationClock::ManualAnimationClock() : previous_(install(this)) {}

ManualAnimationClock::~ManualAnimationClock() { install(previous_); }

ListenerHandle ManualAnimationClock::addTicker(std::function<void()> onFrame) {
  return tickers_.add([onFrame = std::move(onFrame)] { invokeReportingErrors(onFrame); });
}

ListenerHandle ManualAnimationClock::callAfter(Time delay, std::function<void()> callback) {
  const std::uint64_t id = nextTimerId_++;
  timers_->emplace(now_ + std::max(delay, Time{0}), Timer{id, std::move(callback)});
  std::weak_ptr<Timers> weakTimers = timers_;
  return ListenerHandle([weakTimers, id] {
    const auto timers = weakTimers.lock();
    if (!timers) return;
    for (auto it = timers->begin(); it != timers->end(); ++it) {
      if (it->second.id == id) {
        timers->erase(it);
        return;
      }
    }
  });
}

void ManualAnimationClock::advance(Time span) {
  const Time end = now_ + span;
  while (now_ < end) step(std::min<Time>(kFrameStep, end - now_));
}

int ManualAnimationClock::settle(std::chrono::milliseconds limit) {
  const Time end = now_ + limit;
  int frames = 0;
  while (hasTickers()) {
    if (now_ >= end) throw std::runtime_error("animations still running after the settle limit");
    step(kFrameStep);
    ++frames;
  }
  return frames;
}

void ManualAnimationClock::step(Time span) {
  const Time end = now_ + span;
  // A call may register another that is due within this step; it runs too.
  while (!timers_->empty() && timers_->begin()->first <= end) {
    auto first = timers_->begin();
    now_ = std::max(now_, first->first);
    std::function<void()> callback = std::move(first->second.callback);
    timers_->erase(first);
    invokeReportingErrors(callback);
  }
  now_ = end;
  tickers_.notify();
}

}  // namespace orvane::platform::ui
