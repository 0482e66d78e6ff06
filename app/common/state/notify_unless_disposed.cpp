/*
 * Locking the weak reference keeps the notifier alive until its notifyChanged() call has returned.
 */
#include "common/state/notify_unless_disposed.h"

namespace orvane::common::inline state {

bool notifyUnlessDisposed(const std::weak_ptr<CoalescedNotifier>& notifier) {
  const std::shared_ptr<CoalescedNotifier> alive = notifier.lock();
  if (!alive) return false;
  alive->notifyChanged();
  return true;
}

}  // namespace orvane::common::state
