#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/completer.h"

namespace orvane::platform {

// A result that any number of coroutines wait for: the producer completes it
// once; every waiter, also one that comes later, gets a copy of the value or
// the exception. For work that overlapping callers share (one download, one
// start). Copies share one state; use on one thread (the UI loop).
template <typename T>
class SharedCompleter {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  SharedCompleter() : state_(std::make_shared<State>()) {}

  void complete(Value value) const
    requires(!std::is_void_v<T>)
  {
    state_->value.emplace(std::move(value));
    wake();
  }
  void complete() const
    requires std::is_void_v<T>
  {
    state_->value.emplace();
    wake();
  }
  void completeError(std::exception_ptr error) const {
    state_->error = std::move(error);
    wake();
  }
  bool isCompleted() const { return state_->value.has_value() || state_->error != nullptr; }

  // The value (a copy) or the exception, once completed.
  QCoro::Task<T> wait() const {
    const std::shared_ptr<State> state = state_;
    if (!isCompleted()) {
      Completer<void> waiter;
      state->waiters.push_back(waiter);
      co_await waiter;
    }
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) co_return Value(*state->value);
  }

 private:
  struct State {
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<Completer<void>> waiters;
  };

  void wake() const {
    // Waiters resume at once and may add new waiters: wake a copy of the list.
    for (const Completer<void>& waiter : std::exchange(state_->waiters, {})) waiter.complete();
  }

  std::shared_ptr<State> state_;
};

}  // namespace orvane::platform
