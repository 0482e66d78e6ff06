#pragma once

#include <optional>

#include "common/state/coalesced_notifier.h"
#include "base/date_time.h"

namespace orvane::common::inline context {

// The planning date-time: the moment for which every planning view computes.
// Either pinned to a chosen date-time or following the current moment (read
// anew at every call; nothing ticks here). Changing it keeps the sun-event
// timeline and the sky-body positions in step. Used on the UI thread.
class PlanningClock : public CoalescedNotifier {
 public:
  // The planning context's clock: created on first use, following now.
  static PlanningClock& instance();

  // True while a chosen date-time is in force.
  bool isPinned() const { return isPinned_; }
  // The chosen date-time; none while the clock follows now.
  const std::optional<base::DateTime>& pinnedTime() const { return pinnedTime_; }

 private:
  friend void applyPlanningTime(PlanningClock& clock, std::optional<base::DateTime> value);
  friend void clearPlanningTime(PlanningClock& clock);

  bool isPinned_ = false;
  std::optional<base::DateTime> pinnedTime_;
};

// The pinned time of the planning clock, else the current moment (device-local).
base::DateTime currentPlanningTime();

// Applies the value to the planning clock (none: follow now), then plays one
// selection tick when withHaptic is true. The setter of pickers, map actions
// and feature pages.
void setPlanningTime(std::optional<base::DateTime> time, bool withHaptic = true);

// Pins the value (or returns to now) and updates the dependants, in order:
// when the display-zone day of the resulting planning time differs from the
// timeline's day, moves the timeline there and recomputes it with
// notification (not awaited); stores the time in the sky-body positions and
// requests their refresh; sets isPinned; notifies.
void applyPlanningTime(PlanningClock& clock, std::optional<base::DateTime> value);

// Returns the clock to now: isPinned false, applies none and notifies (the
// reports merge into one delivery).
void clearPlanningTime(PlanningClock& clock);

// Applies the latest requested value once, in the next frame: time sliders and
// drags call it at every step. A later call replaces an earlier one; a last
// call with none cancels the pending application (it does not return the
// clock to now).
void schedulePlanningTime(std::optional<base::DateTime> value);

// The value waiting for the next frame, if any.
std::optional<base::DateTime> pendingPlanningTime();

}  // namespace orvane::common::context
