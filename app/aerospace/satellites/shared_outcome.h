#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/async.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

// One running operation that any number of callers wait for: each gets a copy
// of the value, or the same failure. Used on the UI loop.
template <typename T>
class SharedOutcome : public std::enable_shared_from_this<SharedOutcome<T>> {
 public:
  // Runs `task` to its end; `onDone` is called once it ended, before the
  // waiters resume.
  static std::shared_ptr<SharedOutcome> start(QCoro::Task<T> task, std::function<void()> onDone = {}) {
    std::shared_ptr<SharedOutcome> outcome(new SharedOutcome);
    platform::runDetached(run(outcome, std::move(task), std::move(onDone)));
    return outcome;
  }

  bool isDone() const { return done_; }

  // The value, or the failure, once the operation ended.
  QCoro::Task<T> wait() {
    std::shared_ptr<SharedOutcome> self = this->shared_from_this();
    if (!self->done_) {
      platform::Completer<void> waiter;
      self->waiters_.push_back(waiter);
      co_await waiter;
    }
    if (self->error_) std::rethrow_exception(self->error_);
    T copy = *self->value_;
    co_return copy;
  }

 private:
  SharedOutcome() = default;

  static QCoro::Task<> run(std::shared_ptr<SharedOutcome> self, QCoro::Task<T> task, std::function<void()> onDone) {
    try {
      self->value_ = co_await std::move(task);
    } catch (...) {
      self->error_ = std::current_exception();
    }
    self->done_ = true;
    if (onDone) onDone();
    std::vector<platform::Completer<void>> waiters = std::move(self->waiters_);
    self->waiters_.clear();
    for (auto& waiter : waiters) waiter.complete();
  }

  bool done_ = false;
  std::optional<T> value_;
  std::exception_ptr error_;
  std::vector<platform::Completer<void>> waiters_;
};

}  // namespace orvane::aerospace
