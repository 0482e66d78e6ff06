#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "astronomy/sky/sun_event_day.h"
#include "base/date_time.h"
#include "common/context/planning_clock.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// What the planning context's dependants compute with: the sky computations
// of astronomy/sky on the background pool, unless a test gives others.
struct PlanningComputations {
  SkyBodyComputer skyBodies = computeSkyBodyPositionsInBackground;
  SunEventDayComputer sunEventDay = astro::sky::computeSunEventDay;
};

// The planning context: the planning clock and the planning place, and what
// is computed from them, the sky-body positions and the sun-event timeline.
// Time and place change only through it, and it moves its dependants itself,
// in a fixed order, so nobody reads the clock back after a change. Their
// computations run off the UI loop; a result that no longer matches the time
// and place when it arrives is dropped. Used on the UI thread.
class PlanningContext {
 public:
  // Follows now and has no place; the positions stand at (0, 0) and the
  // timeline at (−1, −1), for the current moment, neither computed.
  explicit PlanningContext(PlanningComputations computations = {});
  ~PlanningContext();
  PlanningContext(const PlanningContext&) = delete;
  PlanningContext& operator=(const PlanningContext&) = delete;

  // The process's context, created on first use.
  static PlanningContext& instance();

  PlanningClock& clock() { return clock_; }
  // The planning place of record, or none. Set it through setPlanningLocation;
  // an equal point notifies nobody.
  platform::ValueNotifier<std::optional<GeoPoint>>& place() { return place_; }
  SkyBodyPositions& skyBodyPositions() { return positions_; }
  SunEventTimeline& sunEventTimeline() { return timeline_; }
  // Whether the positions and the timeline stand at a place: false until
  // their first move (the planning place or the device position), while they
  // stand where they were created.
  bool hasSkyPlace() const { return hasSkyPlace_; }

  // The pinned time, else the current moment (device-local).
  base::DateTime currentPlanningTime() const;

  // Pins the value (none: follows now) and moves the dependants, in order:
  // when the display-zone day of the resulting time differs from the
  // timeline's, moves the timeline there and recomputes it with notification
  // (not awaited); stores the time in the positions and requests their
  // refresh; sets isPinned; notifies the clock's listeners.
  void applyPlanningTime(std::optional<base::DateTime> value);

  // Returns the clock to now: applyPlanningTime with none.
  void clearPlanningTime();

  // Applies the latest requested value once, in the next frame: time sliders
  // and drags call it at every step. A later call replaces an earlier one; a
  // last call with none cancels the pending application (it does not return
  // the clock to now).
  void schedulePlanningTime(std::optional<base::DateTime> value);
  // The value waiting for the next frame, if any.
  const std::optional<base::DateTime>& pendingPlanningTime() const { return scheduledTime_; }

  // Moves the planning place, in order: ignores an invalid point (see
  // isValidLatLng); resets the location service's sky brightness; publishes
  // the point; moves the dependants there, selecting the place's display zone.
  void setPlanningLocation(const GeoPoint& point);

  // Moves the dependants to the place (degrees) without changing the planning
  // place, in order: stores it in the positions and the timeline; when
  // `confirmDisplayZone`, selects the place's display zone (its offline answer
  // at once); requests a sky-body refresh; sets the timeline's date from the
  // planning time in the display zone and recomputes it with notification
  // (not awaited). When the zone's confirmation later changes the zone
  // again, the dependants follow it the same way.
  void moveTo(double latitude, double longitude, bool confirmDisplayZone);

 private:
  // Refreshes the positions and re-dates and recomputes the timeline for the
  // display zone selected now.
  void followDisplayZone();
  QCoro::Task<> followLateZoneAnswer(QCoro::Task<bool> confirmation);

  PlanningClock clock_;
  platform::ValueNotifier<std::optional<GeoPoint>> place_;
  SkyBodyPositions positions_;
  SunEventTimeline timeline_;
  bool hasSkyPlace_ = false;
  std::optional<base::DateTime> scheduledTime_;
  std::optional<int> scheduledFrame_;
  // The display-zone revision that the dependants last followed.
  std::int64_t followedZoneRevision_ = 0;
  // Expires with the object: a zone confirmation that ends after it is ignored.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// The setter of pickers, map actions and feature pages: applies the value to
// the process's planning context (none: follow now), then plays one selection
// tick when withHaptic is true.
void setPlanningTime(std::optional<base::DateTime> time, bool withHaptic = true);

// setPlanningLocation of the process's planning context.
void setPlanningLocation(const GeoPoint& point);

}  // namespace orvane::common::context
