#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/completer.h"

namespace orvane::weather {

// One load that any number of callers wait for: each wait() ends when
// open() is called, or at once after it. Used on the UI loop.
class ActivityLoadGate {
 public:
  QCoro::Task<> wait() {
    if (open_) co_return;
    platform::Completer<void> waiter;
    waiters_.push_back(waiter);
    co_await waiter;
  }
  void open() {
    if (open_) return;
    open_ = true;
    // Resuming a waiter may add or drop gates; work on a copy.
    const auto waiters = std::move(waiters_);
    waiters_.clear();
    for (const auto& waiter : waiters) waiter.complete();
  }
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
  std::vector<platform::Completer<void>> waiters_;
};

}  // namespace orvane::weather
