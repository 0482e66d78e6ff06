#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/completer.h"

namespace orvane::map {

// Completes or fails once and lets any number of coroutines wait for it
// (a Completer has one waiter). Copies share the signal. A failure nobody
// waits for is dropped.
class OneShotSignal {
 public:
  OneShotSignal() : state_(std::make_shared<State>()) {}

  bool isPending() const { return !state_->done; }
  void complete() const { settle(nullptr); }
  void fail(std::exception_ptr error) const { settle(std::move(error)); }

  QCoro::Task<> wait() const {
    std::shared_ptr<State> state = state_;
    if (!state->done) {
      platform::Completer<void> waiter;
      state->waiters.push_back(waiter);
      co_await waiter;
    }
    if (state->error) std::rethrow_exception(state->error);
  }

 private:
  struct State {
    bool done = false;
    std::exception_ptr error;
    std::vector<platform::Completer<void>> waiters;
  };
  void settle(std::exception_ptr error) const {
    if (state_->done) return;
    std::shared_ptr<State> state = state_;
    state->done = true;
    state->error = std::move(error);
    for (const platform::Completer<void>& waiter : std::exchange(state->waiters, {})) waiter.complete();
  }
  std::shared_ptr<State> state_;
};

}  // namespace orvane::map
