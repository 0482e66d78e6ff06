#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>

#include "astronomy/engine/horizon.h"
#include "base/date_time.h"
#include "base/insertion_ordered_map.h"
#include "common/context/day_event.h"
#include "common/context/sun_event_timeline.h"
#include "home/date_time/day_events/core/polar_crossing_search.h"
#include "home/date_time/day_events/moon_up_interval.h"

namespace orvane::home {

// Finds the first sunrise or sunset after a polar day or night; runs on a
// worker thread and may throw.
using PolarCrossingSearch = std::function<std::optional<base::DateTime>(
    bool searchSunrise, const ZoneOffsetAtDayStart& offsetAt, const base::DateTime& start, double latitude,
    double longitude)>;

// What the cache computes with: the standard computations unless a test gives others.
struct DayEventComputations {
  common::SunEventDayComputer sunEventDay = astro::sky::computeSunEventDay;
  PolarCrossingSearch polarCrossing = searchPolarCrossing;
};

// The per-day values of the date-time panel for one planning place and one
// revision of the ephemeris settings: the day's sun-event timelines, the
// next sunrise or sunset after a polar day or night, the motion direction of
// rise and set events and the Milky-Way core's rise and set. Nothing here
// blocks: a value not ready yet is answered with none while its computation
// runs, and the change callback tells the panel when it has been stored.
// Every map is bounded and drops the entry inserted longest ago. Dates are the
// display zone's wall clock held as device-local date-times; keys carry the
// display zone's revision so that nothing computed for another zone is used.
// Used on the UI thread.
class DayEventCache {
 public:
  static constexpr std::size_t kTimelineLimit = 64;
  static constexpr std::size_t kPolarLimit = 64;
  static constexpr std::size_t kMotionAngleLimit = 512;
  static constexpr std::size_t kCoreEventLimit = 64;

  explicit DayEventCache(DayEventComputations computations = {});
  ~DayEventCache();
  DayEventCache(const DayEventCache&) = delete;
  DayEventCache& operator=(const DayEventCache&) = delete;

  // Called after a value computed in the background has been stored.
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  // Takes the planning place (degrees). False, changing nothing, when the
  // ephemeris settings are unrevised and both coordinates moved by less than
  // 0.001 degree; otherwise stores them, empties every map and returns true.
  bool updatePlace(double latitude, double longitude);
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  std::int64_t settingsRevision() const { return settingsRevision_; }

  // The computed timeline of the date's calendar day, or none; starts its
  // computation (once) when the day is new. None before any place is given.
  const common::SunEventTimeline* dayTimeline(const base::DateTime& date);
  // dayTimeline, or while it computes the last timeline shown under the same
  // display zone revision together with the date it was shown for.
  std::pair<const common::SunEventTimeline*, base::DateTime> dayTimelineOrLast(const base::DateTime& date);
  // The first sunrise (searchSunrise) or sunset after the start of the date's
  // day, or none while it is searched, when there is none within 371 days, or
  // when the search failed.
  std::optional<base::DateTime> nextPolarCrossing(const base::DateTime& date, bool searchSunrise);
  // The screen angle (radians) of the body's motion at a rise or set event:
  // negative while rising, positive while setting. Throws
  // std::invalid_argument for event types other than the Sun's, the Moon's and
  // the core's rise and set.
  double motionAngle(const common::DayEvent& event);
  double motionAngle(const MoonEventEntry& event);
  // The core's rise and set to show for the moment, two None entries at the
  // start of its day when the core neither rises nor sets around it.
  std::pair<common::DayEvent, common::DayEvent> coreEventsForDay(const base::DateTime& date);

  // Stops every callback: work that finishes later stores and calls nothing.
  void dispose();
  bool disposed() const { return disposed_; }
  // Expires when the cache goes, for work that outlives its caller.
  std::weak_ptr<const std::monostate> lifetime() const { return lifetime_; }

  // The calendar strip's moon marks, kept here and emptied with the others.
  base::InsertionOrderedMap<std::int64_t, double>& moonPhaseByDay() { return moonPhaseByDay_; }
  base::InsertionOrderedMap<std::int64_t, bool>& principalPhaseByDay() { return principalPhaseByDay_; }
  std::unordered_set<std::int64_t>& pendingMoonDays() { return pendingMoonDays_; }

  std::size_t timelineCount() const { return timelines_.size(); }
  std::size_t polarCrossingCount() const { return polarCrossings_.size(); }
  std::size_t pendingPolarCount() const { return pendingPolar_.size(); }
  std::size_t motionAngleCount() const { return motionAngles_.size(); }
  std::size_t coreEventCount() const { return coreEvents_.size(); }
  bool holdsTimelineFor(const base::DateTime& date) const;

 private:
  struct LastShown {
    std::shared_ptr<const common::SunEventTimeline> timeline;
    std::int64_t zoneRevision;
    base::DateTime date;
  };

  double cachedMotionAngle(common::EventType type, const base::DateTime& instant);
  void changed();

  DayEventComputations computations_;
  std::int64_t settingsRevision_ = -1;
  double latitude_ = 0;
  double longitude_ = 0;
  std::function<void()> onChanged_;
  base::InsertionOrderedMap<std::int64_t, std::shared_ptr<common::SunEventTimeline>> timelines_;
  std::optional<LastShown> lastShown_;
  base::InsertionOrderedMap<std::string, std::optional<base::DateTime>> polarCrossings_;
  std::unordered_set<std::string> pendingPolar_;
  base::InsertionOrderedMap<std::string, double> motionAngles_;
  base::InsertionOrderedMap<std::string, std::pair<common::DayEvent, common::DayEvent>> coreEvents_;
  base::InsertionOrderedMap<std::int64_t, double> moonPhaseByDay_;
  base::InsertionOrderedMap<std::int64_t, bool> principalPhaseByDay_;
  std::unordered_set<std::int64_t> pendingMoonDays_;
  bool disposed_ = false;
  // Expires with the object: work that resumes after it leaves it alone.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// Days since the epoch of the device-local midnight of the date's year, month
// and day (milliseconds over 86,400,000, truncated toward zero).
std::int64_t dayKey(const base::DateTime& date);

// Drops the oldest timelines until at most 64 remain.
void trimToLimit(base::InsertionOrderedMap<std::int64_t, std::shared_ptr<common::SunEventTimeline>>& map);

// The instant an event's display-zone wall-clock time means; a Moon event
// answers the instant it holds.
base::DateTime eventInstant(const common::DayEvent& event);
base::DateTime eventInstant(const MoonEventEntry& event);

// True when the event is present (not None) and falls on the date's calendar day.
bool isOnDay(const common::DayEvent& event, const base::DateTime& date);

// The body's altitude and azimuth (degrees) at the instant for a rise or set
// event type: the galactic centre (no refraction), the Sun or the Moon (normal
// refraction). Throws std::invalid_argument ("event.type") for other types.
astro::AltAz bodyAltAzAt(common::EventType type, const base::DateTime& instant, double latitude, double longitude);

// The screen angle (radians) of the event's body's motion over the minute
// around the event.
double computeMotionAngle(common::EventType type, const base::DateTime& instant, double latitude, double longitude);

// The core's rise and set of the pass to show for the moment: searched over
// the five days around it, the pass holding the moment while the core is up,
// else that of the moment's day or the next one; two None entries at the
// start of the day when there is none.
std::pair<common::DayEvent, common::DayEvent> computeCoreRiseSet(const base::DateTime& date, double latitude,
                                                                 double longitude);

}  // namespace orvane::home
