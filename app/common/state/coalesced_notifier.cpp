/*
 * Turns bursts of changes into single microtask deliveries by means of two counters, which differ
 * while a delivery is pending and are level otherwise. Listener handles hold the shared state
 * weakly, so they may outlive the notifier.
 */
#include "common/state/coalesced_notifier.h"

#include <algorithm>
#include <exception>

#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline state {

CoalescedNotifier::CoalescedNotifier() : state_(std::make_shared<State>()) {}

CoalescedNotifier::~CoalescedNotifier() { state_->alive = false; }

platform::ListenerHandle CoalescedNotifier::addListener(std::function<void()> listener) {
  auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
  state_->listeners.push_back(entry);
  std::weak_ptr<State> weakState = state_;
  std::weak_ptr<Entry> weakEntry = entry;
  return platform::ListenerHandle([weakState, weakEntry] {
    auto state = weakState.lock();
    auto e = weakEntry.lock();
    if (state && e) std::erase(state->listeners, e);
  });
}

void CoalescedNotifier::notifyChanged() {
  if (state_->requestedRevision != state_->deliveredRevision) return;
  state_->requestedRevision = state_->deliveredRevision + 1;
  platform::scheduleMicrotask([state = state_] { deliver(state); });
}

void CoalescedNotifier::deliver(const std::shared_ptr<State>& state) {
  if (!state->alive) return;
  state->deliveredRevision += 1;
  // Levelled before the callbacks run, so a listener that calls notifyChanged() schedules a
  // further delivery. From 4 and 4, a change requests 5, and the delivery brings both to 5.
  state->requestedRevision = state->deliveredRevision;
  // The copy keeps the loop valid when a listener adds or removes entries.
  const auto snapshot = state->listeners;
  try {
    for (const auto& entry : snapshot) entry->callback();
  } catch (...) {
    platform::reportUncaughtError(std::current_exception());
  }
}

}  // namespace orvane::common::state
