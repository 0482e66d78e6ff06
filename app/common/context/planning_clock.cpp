#include "common/context/planning_clock.h"

#include <utility>

#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "platform/services/share_sheet.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::common::inline context {

namespace {

// The frame-coalesced setter's two slots.
struct ScheduledTime {
  std::optional<base::DateTime> pending;
  bool scheduled = false;
};

ScheduledTime& scheduledTime() {
  static ScheduledTime state;
  return state;
}

}  // namespace

PlanningClock& PlanningClock::instance() {
  static PlanningClock* clock = new PlanningClock();
  return *clock;
}

base::DateTime currentPlanningTime() {
  const PlanningClock& clock = PlanningClock::instance();
  return clock.pinnedTime() ? *clock.pinnedTime() : base::DateTime::now();
}

void setPlanningTime(std::optional<base::DateTime> time, bool withHaptic) {
  applyPlanningTime(PlanningClock::instance(), time);
  if (withHaptic) platform::services::playHaptic(platform::services::HapticKind::light);
}

void applyPlanningTime(PlanningClock& clock, std::optional<base::DateTime> value) {
  clock.pinnedTime_ = value;
  const base::DateTime time = value ? *value : base::DateTime::now();

  // A new time on the same display-zone day leaves the timeline as it is.
  SunEventTimeline& timeline = SunEventTimeline::instance();
  if (setTimelineDate(timeline, time)) platform::runDetached(recomputeSunEventTimeline(timeline, true));

  SkyBodyPositions& positions = SkyBodyPositions::instance();
  positions.setTime(time);
  // Not awaited: a failing refresh loop reports itself.
  static_cast<void>(requestSkyBodyRefresh(positions));

  clock.isPinned_ = value.has_value();
  clock.notifyChanged();
}

void clearPlanningTime(PlanningClock& clock) {
  clock.isPinned_ = false;
  applyPlanningTime(clock, std::nullopt);
  clock.notifyChanged();
}

void schedulePlanningTime(std::optional<base::DateTime> value) {
  ScheduledTime& state = scheduledTime();
  state.pending = value;
  if (state.scheduled) return;
  state.scheduled = true;
  platform::FrameScheduler::instance().scheduleFrameCallback([] {
    ScheduledTime& due = scheduledTime();
    due.scheduled = false;
    const std::optional<base::DateTime> taken = std::exchange(due.pending, std::nullopt);
    if (taken) applyPlanningTime(PlanningClock::instance(), taken);
  });
}

std::optional<base::DateTime> pendingPlanningTime() { return scheduledTime().pending; }

}  // namespace orvane::common::context
