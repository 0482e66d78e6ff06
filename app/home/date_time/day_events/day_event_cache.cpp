/*
 * Answers the panel's questions about a day's sky events from bounded caches that belong to one
 * place. Timelines and polar crossings are computed asynchronously: the first ask starts the work
 * and returns nothing, and changed() later tells the owner to ask again. Motion angles and core
 * events are computed at once on a miss. updatePlace must run before the lookups, because it sets
 * the coordinates they use and empties the caches when the place or the ephemeris settings change.
 * The free functions below do the astronomy and hold no state.
 */
#include "home/date_time/day_events/day_event_cache.h"

#include <qcoro/qcorotask.h>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_dates.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/day_events/core/motion_direction.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::home {

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kCoreBucketMilliseconds = 300'000;
// In degrees; 0.001 is roughly 110 metres of latitude.
constexpr double kPlaceTolerance = 0.001;

std::string boolText(bool value) { return value ? "true" : "false"; }

base::DateTime dayStartOf(const base::DateTime& date) {
  return base::DateTime::local(date.year(), date.month(), date.day());
}

common::DayEvent noneAt(const base::DateTime& time) {
  common::DayEvent event;
  event.time = time;
  return event;
}

// The display zone as the worker needs it: a copy, no shared state.
ZoneOffsetAtDayStart zoneCopy() {
  // The day start is a wall-clock reading, so it is first turned into a real instant in the zone,
  // and the offset is then asked for that instant.
  return [zone = planning::currentEphemerisZone()](const base::DateTime& dayStart) -> double {
    return planning::zoneOffsetHoursAt(zone, zone.instantOfWallClock(base::WallClock::of(dayStart)));
  };
}

// The shared pointer keeps the timeline alive even if the cache drops it during the computation.
// The cache itself is a raw pointer, so after the wait it may be touched only once the weak token
// shows that it still exists; the order of that check matters. After a failure onDone is not
// called.
QCoro::Task<> computeTimeline(std::shared_ptr<common::SunEventTimeline> timeline, DayEventCache* cache,
                              std::weak_ptr<std::monostate> alive, std::function<void()> onDone) {
  try {
    co_await common::recomputeSunEventTimeline(*timeline, false);
  } catch (const std::exception& error) {
    platform::logLine(std::string("DayEventCache: the day's events failed: ") + error.what());
    co_return;
  }
  if (alive.expired() || cache->disposed()) co_return;
  onDone();
}

// Carries an exception out of the background work as text. With both fields empty, the search ran
// and found no crossing.
struct PolarAnswer {
  std::optional<base::DateTime> value;
  std::optional<std::string> error;
};

}  // namespace

DayEventCache::DayEventCache(DayEventComputations computations) : computations_(std::move(computations)) {}

DayEventCache::~DayEventCache() = default;

bool DayEventCache::updatePlace(double latitude, double longitude) {
  const std::int64_t revision = common::EphemerisSettings::instance().revision();
  // The comparison is with the last accepted place, not the last one passed in, so small moves add
  // up: from 10.0, a step to 10.0004 and one to 10.0008 change nothing, but 10.0012 empties the
  // caches.
  if (settingsRevision_ == revision && std::abs(latitude - latitude_) < kPlaceTolerance &&
      std::abs(longitude - longitude_) < kPlaceTolerance) {
    return false;
  }
  settingsRevision_ = revision;
  latitude_ = latitude;
  longitude_ = longitude;
  timelines_.clear();
  // Without this, dayTimelineOrLast could go on serving the old place's timeline.
  lastShown_.reset();
  polarCrossings_.clear();
  pendingPolar_.clear();
  // The keys of the motion angles and core events do not contain the place, so entries left here
  // would be returned for the new one.
  motionAngles_.clear();
  coreEvents_.clear();
  moonPhaseByDay_.clear();
  principalPhaseByDay_.clear();
  pendingMoonDays_.clear();
  return true;
}

bool DayEventCache::holdsTimelineFor(const base::DateTime& date) const { return timelines_.contains(dayKey(date)); }

// Null means either that the work is still running or that no place is set. An entry that is held
// but not yet computed also gives null, and so keeps repeated asks from starting the same work
// twice.
const common::SunEventTimeline* DayEventCache::dayTimeline(const base::DateTime& date) {
  const std::int64_t key = dayKey(date);
  if (const auto* held = timelines_.get(key)) return (*held)->computed() ? held->get() : nullptr;
  // Exactly 0, 0 counts as no place, so nothing is started or stored.
  if (latitude_ == 0 && longitude_ == 0) return nullptr;
  auto timeline = std::make_shared<common::SunEventTimeline>(dayStartOf(date), latitude_, longitude_,
                                                             computations_.sunEventDay);
  timelines_.insert_or_assign(key, timeline);
  trimToLimit(timelines_);
  // The entry is in the map before the work starts, so an ask made from the change callback can
  // find the finished timeline.
  platform::runDetached(computeTimeline(std::move(timeline), this, lifetime_, [this] { changed(); }));
  return nullptr;
}

// The returned date names the day the timeline belongs to, which may differ from the day asked
// for; callers must read the two together. With nothing to show, the pointer is null and the date
// is the one asked for.
std::pair<const common::SunEventTimeline*, base::DateTime> DayEventCache::dayTimelineOrLast(
    const base::DateTime& date) {
  const std::int64_t revision = platform::displayZoneRevision();
  if (const common::SunEventTimeline* timeline = dayTimeline(date)) {
    // Sharing ownership keeps this timeline valid after trimToLimit drops it from the map.
    lastShown_ = LastShown{*timelines_.get(dayKey(date)), revision, date};
    return {timeline, date};
  }
  // After a change of display zone the old timeline is not reused, since it was made under the
  // former zone.
  if (lastShown_ && lastShown_->zoneRevision == revision) return {lastShown_->timeline.get(), lastShown_->date};
  return {nullptr, date};
}

// No value can mean that the search is still running, that it found nothing or that it failed; the
// caller cannot tell these apart from the result.
std::optional<base::DateTime> DayEventCache::nextPolarCrossing(const base::DateTime& date, bool searchSunrise) {
  const std::int64_t revision = platform::displayZoneRevision();
  std::string key = std::to_string(dayKey(date)) + ":" + boolText(searchSunrise) + ":" + std::to_string(revision) +
                    ":" + base::shortestDoubleText(latitude_) + ":" + base::shortestDoubleText(longitude_);
  if (const auto* known = polarCrossings_.get(key)) return *known;
  // A key already in the set has a search under way, so a second one is not started.
  if (!pendingPolar_.insert(key).second) return std::nullopt;

  const double latitude = latitude_;
  const double longitude = longitude_;
  const base::DateTime start = dayStartOf(date);
  // The worker gets copies of everything it needs, because the cache's own fields may change while
  // it runs.
  auto work = [search = computations_.polarCrossing, offsetAt = zoneCopy(), searchSunrise, start, latitude,
               longitude]() -> PolarAnswer {
    try {
      return {search(searchSunrise, offsetAt, start, latitude, longitude), std::nullopt};
    } catch (const std::exception& error) {
      return {std::nullopt, std::string(error.what())};
    }
  };
  // The coroutine takes all it needs as parameters, which are kept in its own frame. Captures
  // would live in the lambda object, which is gone once this method returns, while the coroutine
  // is still waiting.
  auto answer = [](DayEventCache* cache, std::weak_ptr<std::monostate> alive, std::string key, double latitude,
                   double longitude, std::int64_t revision, QCoro::Task<PolarAnswer> search) -> QCoro::Task<> {
    const PolarAnswer result = co_await std::move(search);
    if (alive.expired()) co_return;
    cache->pendingPolar_.erase(key);
    if (cache->disposed_) co_return;
    if (result.error) {
      if (cache->polarCrossings_.size() > kPolarLimit - 1) cache->polarCrossings_.removeOldest();
      // A failed search is stored as no crossing, so the same key does not start it again at each
      // ask.
      cache->polarCrossings_.insert_or_assign(key, std::nullopt);
      platform::logLine("nextPolarCrossing failed: " + *result.error);
      co_return;
    }
    // An answer for a former place or zone is dropped without a change notice.
    if (cache->latitude_ != latitude || cache->longitude_ != longitude ||
        platform::displayZoneRevision() != revision) {
      co_return;
    }
    if (cache->polarCrossings_.size() > kPolarLimit - 1) cache->polarCrossings_.removeOldest();
    cache->polarCrossings_.insert_or_assign(key, result.value);
    cache->changed();
  };
  platform::runDetached(
      answer(this, lifetime_, key, latitude, longitude, revision, platform::runInBackground(std::move(work))));
  return std::nullopt;
}

double DayEventCache::motionAngle(const common::DayEvent& event) {
  return cachedMotionAngle(event.type, eventInstant(event));
}

double DayEventCache::motionAngle(const MoonEventEntry& event) {
  return cachedMotionAngle(event.type, eventInstant(event));
}

double DayEventCache::cachedMotionAngle(common::EventType type, const base::DateTime& instant) {
  // The instant is a wall-clock reading, and the same reading means another moment in another
  // zone, hence the zone revision in the key.
  std::string key = std::string(common::eventTypeName(type)) + ":" +
                    std::to_string(instant.millisecondsSinceEpoch()) + ":" +
                    std::to_string(platform::displayZoneRevision());
  if (const double* known = motionAngles_.get(key)) return *known;
  const double angle = computeMotionAngle(type, instant, latitude_, longitude_);
  if (motionAngles_.size() > kMotionAngleLimit - 1) motionAngles_.removeOldest();
  motionAngles_.insert_or_assign(key, angle);
  return angle;
}

std::pair<common::DayEvent, common::DayEvent> DayEventCache::coreEventsForDay(const base::DateTime& date) {
  // Moments in the same five-minute bucket share the answer computed for the first one asked: 0
  // and 299,999 ms fall in bucket 0, 300,000 ms in bucket 1. Floor division also keeps buckets
  // equally long before 1970.
  std::string key = std::to_string(base::floorDivide<std::int64_t>(date.millisecondsSinceEpoch(),
                                                                  kCoreBucketMilliseconds)) +
                    ":" + std::to_string(platform::displayZoneRevision());
  if (const auto* known = coreEvents_.get(key)) return *known;
  auto pair = computeCoreRiseSet(date, latitude_, longitude_);
  if (coreEvents_.size() > kCoreEventLimit - 1) coreEvents_.removeOldest();
  coreEvents_.insert_or_assign(key, pair);
  return pair;
}

// Work already running is not cancelled; it sees the flag when it finishes and leaves without
// storing or notifying. Clearing the callback also releases whatever it captured.
void DayEventCache::dispose() {
  disposed_ = true;
  onChanged_ = nullptr;
}

void DayEventCache::changed() {
  if (disposed_ || !onChanged_) return;
  onChanged_();
}

// Counting from the day's midnight gives all moments of one calendar day the same key.
std::int64_t dayKey(const base::DateTime& date) {
  // Truncation toward zero, as the key has always been counted.
  return dayStartOf(date).millisecondsSinceEpoch() / kMillisecondsPerDay;
}

void trimToLimit(base::InsertionOrderedMap<std::int64_t, std::shared_ptr<common::SunEventTimeline>>& map) {
  while (map.size() > DayEventCache::kTimelineLimit) map.removeOldest();
}

base::DateTime eventInstant(const common::DayEvent& event) {
  return platform::toSelectedTimeZoneWallClock(event.time);
}

base::DateTime eventInstant(const MoonEventEntry& event) { return event.instant; }

// The type check is needed because placeholders made by noneAt also carry a time, which could fall
// on the day.
bool isOnDay(const common::DayEvent& event, const base::DateTime& date) {
  return event.type != common::EventType::None && sameCalendarDay(event.time, date);
}

astro::AltAz bodyAltAzAt(common::EventType type, const base::DateTime& instant, double latitude, double longitude) {
  const base::ZonedDateTime z = platform::toSelectedTimeZone(instant);
  const int year = static_cast<int>(z.year());
  const double seconds = z.second() + z.millisecond() / 1000.0;
  // Integer division drops odd seconds before the change to hours: 19,800 s gives 330 minutes,
  // then 5.5 hours.
  const double offsetHours = static_cast<double>(z.offsetSeconds() / 60) / 60.0;
  switch (type) {
    case common::EventType::MilkyWayCenterRise:
    case common::EventType::MilkyWayCenterSet: {
      astro::SkyPoint centre = astro::galacticCenterPoint();
      return astro::skyPointAltAzAtDateTime(centre, z, latitude, longitude);
    }
    case common::EventType::Sunrise:
    case common::EventType::Sunset: {
      const astro::SunSkyState sun = astro::sunPositionAtCivilTime(latitude, longitude, year, z.month(), z.day(),
                                                                   z.hour(), z.minute(), seconds, offsetHours, 0);
      return {sun.altitude, sun.azimuth};
    }
    case common::EventType::Moonrise:
    case common::EventType::Moonset: {
      const astro::MoonSkyState moon = astro::computeMoonSkyState(latitude, longitude, year, z.month(), z.day(),
                                                                  z.hour(), z.minute(), seconds, offsetHours, 0);
      return {moon.altitude, moon.azimuth};
    }
    default:
      // Event types without a body to follow, None among them, end here, so callers must filter
      // them out before asking for an angle.
      throw std::invalid_argument("Invalid argument (event.type): " + std::string(common::eventTypeName(type)));
  }
}

// Samples 30 seconds on either side, which gives the one-minute step screenMotionAngle expects,
// centred on the event.
double computeMotionAngle(common::EventType type, const base::DateTime& instant, double latitude, double longitude) {
  const astro::AltAz before = bodyAltAzAt(type, instant - base::Duration::seconds(30), latitude, longitude);
  const astro::AltAz after = bodyAltAzAt(type, instant + base::Duration::seconds(30), latitude, longitude);
  return screenMotionAngle(before.altitude, before.azimuth, after.altitude, after.azimuth);
}

std::pair<common::DayEvent, common::DayEvent> computeCoreRiseSet(const base::DateTime& date, double latitude,
                                                                 double longitude) {
  astro::SkyPoint centre = astro::galacticCenterPoint();
  std::vector<common::DayEvent> events;
  std::vector<base::DateTime> rises;
  std::vector<base::DateTime> sets;
  // Two days on either side let passes that cross midnight find both ends: a rise at 20:00
  // yesterday pairs with a set at 05:00 today.
  for (int j = -2; j <= 2; ++j) {
    const base::DateTime day = base::DateTime::local(date.year(), date.month(), date.day() + j);
    const base::ZonedDateTime engineDay = common::displayWallClockToEngine(day);
    for (const bool rise : {true, false}) {
      const double f = rise ? astro::skyPointRiseDayFraction(centre, engineDay, latitude, longitude)
                            : astro::skyPointSetDayFraction(centre, engineDay, latitude, longitude);
      // A day without this event gives a fraction that is negative or not finite, and adds
      // nothing.
      if (!std::isfinite(f) || f < 0) continue;
      const base::DateTime time = common::dateAtDayOffset(day, f);
      const astro::AltAz position =
          astro::skyPointAltAzAtDateTime(centre, common::displayWallClockToEngine(time), latitude, longitude);
      events.push_back({rise ? common::EventType::MilkyWayCenterRise : common::EventType::MilkyWayCenterSet, time,
                        position.altitude, position.azimuth});
      (rise ? rises : sets).push_back(time);
    }
  }
  // Whether the centre is up is judged at the exact moment asked for, not at the day's start.
  const double altitudeNow =
      astro::skyPointAltAzAtDateTime(centre, common::displayWallClockToEngine(date), latitude, longitude).altitude;
  const std::optional<RiseSetPass> pass =
      chooseCorePass(pairRisesWithSets(std::move(rises), std::move(sets)), date, altitudeNow >= 0);
  if (!pass) return {noneAt(dayStartOf(date)), noneAt(dayStartOf(date))};
  const auto find = [&events](common::EventType type, const base::DateTime& time) {
    for (const common::DayEvent& event : events) {
      // Exact comparison works because the pass times are copies of the times stored in these
      // events.
      if (event.type == type && event.time == time) return event;
    }
    return noneAt(time);
  };
  return {find(common::EventType::MilkyWayCenterRise, pass->rise), find(common::EventType::MilkyWayCenterSet, pass->set)};
}

}  // namespace orvane::home
