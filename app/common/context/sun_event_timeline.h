#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "astronomy/sky/sun_event_day.h"
#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/state/coalesced_notifier.h"

namespace orvane::common::inline context {

// The event slots of the timeline. Each set slot follows its rise slot.
enum class TimelineSlot {
  sunrise,
  sunset,
  moonrise,
  moonset,
  civilRise,
  civilSet,
  nauticalRise,
  nauticalSet,
  astronomicalRise,
  astronomicalSet,
  blueRise,
  blueSet,
  grayRise,
  graySet,
  goldenRise,
  goldenSet,
  morningGolden,
  eveningGolden,
};
inline constexpr std::size_t kTimelineSlotCount = 18;

// Computes a day of the timeline; runs on a worker thread and may throw.
using SunEventDayComputer = std::function<astro::sky::SunEventDay(const astro::sky::SunEventDayRequest& request)>;

// The planning day at the planning place: twilights, blue and golden hours,
// sunrise and sunset, moonrise and moonset, the Milky-Way configurations of
// the night, and the Sun, Moon and galactic-centre positions every 10 minutes,
// for the calendar date of the planning time in the display zone. The day is
// computed on a worker thread; a result that no longer
// matches the timeline's generation, date and place when it arrives is
// dropped. Times are device-local date-times holding the display zone's wall
// clock. Used on the UI thread.
class SunEventTimeline : public CoalescedNotifier {
 public:
  // The one boolean that the home side panel's day view listens to.
  class ViewFlag : public CoalescedNotifier {
   public:
    bool value() const { return value_; }
    // Sets the value; notifies when it changed.
    void setValue(bool value);

   private:
    bool value_ = false;
  };

  // A timeline for the date and place (degrees), not computed: every slot
  // empty at `date`, every list empty. Its days are computed with `computer`;
  // throws std::invalid_argument for an empty one.
  SunEventTimeline(base::DateTime date, double latitude, double longitude,
                   SunEventDayComputer computer = astro::sky::computeSunEventDay);

  // Only its year, month and day select the day.
  const base::DateTime& date() const { return date_; }
  bool computed() const { return computed_; }
  // Set on a timeline made for a fixed date and place (a shared card): views
  // then offer no action that would move the planning time.
  bool fixed() const { return fixed_; }
  void setFixed(bool fixed) { fixed_ = fixed; }
  std::int64_t generation() const { return generation_; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  // Sets the place (degrees); neither recomputes nor notifies.
  void setLocation(double latitude, double longitude) {
    latitude_ = latitude;
    longitude_ = longitude;
  }

  // Four values every 10 minutes from 00:00 to 24:00: Sun altitude, Sun
  // azimuth, Moon altitude, Moon azimuth (degrees).
  const std::vector<double>& daySamples() const { return daySamples_; }
  // The galactic centre's altitude and azimuth every 10 minutes (degrees).
  const std::vector<double>& coreSamples() const { return coreSamples_; }

  const DayEvent& slot(TimelineSlot slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  const DayEvent& sunrise() const { return slot(TimelineSlot::sunrise); }
  const DayEvent& sunset() const { return slot(TimelineSlot::sunset); }
  const DayEvent& moonrise() const { return slot(TimelineSlot::moonrise); }
  const DayEvent& moonset() const { return slot(TimelineSlot::moonset); }

  // The fourteen Sun slots in the order of the day, empty ones included.
  const std::vector<DayEvent>& twilightSlots() const { return twilightSlots_; }
  // The non-empty civil twilight, sunrise, sunset, moonrise and moonset events, by time.
  const std::vector<DayEvent>& riseSetEvents() const { return riseSetEvents_; }
  // Sun, Moon, blue, gray and golden events, and the next morning's civil dawn, by time.
  const std::vector<DayEvent>& dayEvents() const { return dayEvents_; }
  const std::vector<MilkyWayDayEvent>& morningMilkyWayEvents() const { return morningMilkyWayEvents_; }
  const std::vector<MilkyWayDayEvent>& eveningMilkyWayEvents() const { return eveningMilkyWayEvents_; }
  const std::vector<MilkyWayDayEvent>& nightEvents() const { return nightEvents_; }

  ViewFlag& viewFlag() { return viewFlag_; }

 private:
  friend bool setTimelineDate(SunEventTimeline& timeline, const base::DateTime& t);
  friend QCoro::Task<> recomputeSunEventTimeline(SunEventTimeline& timeline, bool notify);
  // Applies a day computed for the request.
  void apply(const astro::sky::SunEventDay& day, const astro::sky::SunEventDayRequest& request, bool notify);

  base::DateTime date_;
  SunEventDayComputer computer_;
  bool computed_ = false;
  bool fixed_ = false;
  std::int64_t generation_ = 0;
  std::vector<double> daySamples_;
  std::array<DayEvent, kTimelineSlotCount> slots_;
  std::vector<DayEvent> twilightSlots_;
  std::vector<DayEvent> riseSetEvents_;
  std::vector<DayEvent> dayEvents_;
  std::vector<MilkyWayDayEvent> morningMilkyWayEvents_;
  std::vector<MilkyWayDayEvent> eveningMilkyWayEvents_;
  std::vector<MilkyWayDayEvent> nightEvents_;
  std::vector<double> coreSamples_;
  double latitude_;
  double longitude_;
  ViewFlag viewFlag_;
  // Expires with the object: a computation that ends after it drops its result.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// A new timeline for the date and place; it does not compute.
std::unique_ptr<SunEventTimeline> initSunEventTimeline(const base::DateTime& date, double latitude,
                                                       double longitude);

// Moves the timeline to the display-zone day of t: false, changing nothing,
// when that is the day it holds; else stores t's display-zone wall clock (to
// the millisecond) as its date and returns true. Neither recomputes nor notifies.
bool setTimelineDate(SunEventTimeline& timeline, const base::DateTime& t);

// Computes the day on a worker thread with the band limits of the ephemeris
// settings and applies the result when the timeline's generation, date and
// place are still those it was computed for (else drops it silently);
// notifies when asked. Fails with the worker's error, leaving the timeline as
// it was.
QCoro::Task<> recomputeSunEventTimeline(SunEventTimeline& timeline, bool notify);

// Recomputes with notification unless the timeline has been computed.
QCoro::Task<> ensureSunEventTimeline(SunEventTimeline& timeline);

}  // namespace orvane::common::context
