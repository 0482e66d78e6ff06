#pragma once

#include <memory>

#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline state {

// The guarded notify step of state objects whose asynchronous work may finish
// after the object went away (the eclipse schedule runner, the camera
// remote): they keep a weak reference across their awaits and report each
// change through this. Answers whether the notifier was still there.
bool notifyUnlessDisposed(const std::weak_ptr<CoalescedNotifier>& notifier);

}  // namespace orvane::common::state
