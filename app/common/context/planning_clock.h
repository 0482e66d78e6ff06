#pragma once

#include <optional>

#include "base/date_time.h"
#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline context {

// The planning date-time: the moment for which every planning view computes.
// Either pinned to a chosen date-time or following the current moment (read
// anew at every call; nothing ticks here). The planning context owns it and
// changes it, keeping its dependants in step. Used on the UI thread.
class PlanningClock : public CoalescedNotifier {
 public:
  // True while a chosen date-time is in force.
  bool isPinned() const { return isPinned_; }
  // The chosen date-time; none while the clock follows now.
  const std::optional<base::DateTime>& pinnedTime() const { return pinnedTime_; }

 private:
  friend class PlanningContext;

  bool isPinned_ = false;
  std::optional<base::DateTime> pinnedTime_;
};

}  // namespace orvane::common::context
