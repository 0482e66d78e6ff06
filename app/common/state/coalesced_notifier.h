#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/listenable.h"

namespace orvane::common::inline state {

// Base of the long-lived state objects (planning clock, location service,
// settings, feature states). Every burst of notifyChanged() calls in one turn
// of the loop becomes one delivery, run as a microtask, so a change touching
// several fields or several objects costs each listening view one rebuild.
//
// A delivery calls the listeners registered when it starts, in registration
// order; one removed during the delivery is still called in it. A listener
// that throws ends the delivery and its error goes to the uncaught-error
// handler. State objects built on it live for the process; there is no
// disposal. Used on the UI thread.
class CoalescedNotifier : public platform::Listenable {
 public:
  CoalescedNotifier();
  ~CoalescedNotifier() override;
  CoalescedNotifier(const CoalescedNotifier&) = delete;
  CoalescedNotifier& operator=(const CoalescedNotifier&) = delete;

  // Registers `listener`; the handle removes it.
  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Reports a change: schedules one delivery unless one is already pending.
  void notifyChanged();

  // Deliveries made so far.
  std::int64_t deliveredRevision() const { return state_->deliveredRevision; }
  // deliveredRevision() + 1 while a delivery is pending, else equal to it.
  std::int64_t requestedRevision() const { return state_->requestedRevision; }
  bool hasListeners() const { return !state_->listeners.empty(); }

 private:
  struct Entry {
    std::function<void()> callback;
  };
  // Shared with the pending microtask, so a delivery scheduled just before the
  // notifier goes away finds nothing to do instead of a dangling object.
  struct State {
    std::vector<std::shared_ptr<Entry>> listeners;
    std::int64_t deliveredRevision = 0;
    std::int64_t requestedRevision = 0;
    bool alive = true;
  };
  static void deliver(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace orvane::common::state
