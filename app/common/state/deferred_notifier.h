#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/microtask_queue.h"

namespace orvane::common::inline state {

// A value notifier that merges the changes of one turn of the loop into one
// notification: the first change schedules a microtask, later ones add
// nothing, and the listeners see the latest value once. Destroying the
// notifier drops a pending delivery. UI thread only.
template <typename T>
class DeferredNotifier : public platform::Listenable {
 public:
  explicit DeferredNotifier(T value = T{}) : value_(std::move(value)) {}
  DeferredNotifier(const DeferredNotifier&) = delete;
  DeferredNotifier& operator=(const DeferredNotifier&) = delete;
  ~DeferredNotifier() override { *alive_ = false; }

  const T& value() const { return value_; }

  // Stores `value` and asks for a delivery, unless it equals the current one.
  void setValue(T value) {
    if (!(value_ != value)) return;
    value_ = std::move(value);
    notifyListeners();
  }

  // Asks for a delivery whether or not the value changed.
  void notifyListeners() {
    if (deliveryPending_) return;
    deliveryPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    platform::scheduleMicrotask([this, alive] {
      if (alive.expired()) return;
      deliveryPending_ = false;
      listeners_.notify();
    });
  }

  bool deliveryPending() const { return deliveryPending_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add(std::move(listener));
  }

 private:
  T value_;
  bool deliveryPending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::common::state
