/*
 * Chooses the moonrise and moonset to show for an instant and remembers the work at two levels.
 * moonEventsForDay asks cachedMoonUpInterval, whose single slot serves repeated calls within a
 * five-minute step. On a miss, selectMoonUpInterval converts the instant to a display-zone wall
 * clock, collects rises and sets day by day through moonEventOnDay, pairs them and picks one pass.
 * The daily results sit in a separate memo, so a new five-minute step on the same day can reuse
 * them. Rises, sets and the moment compared with them are all wall clocks of the display zone;
 * mixing in an instant would shift the choice.
 */
#include "home/date_time/day_events/moon_up_interval.h"

#include <cmath>
#include <functional>
#include <tuple>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "common/context/display_day.h"
#include "common/context/planning_dates.h"
#include "home/date_time/day_events/core/least_recently_used_map.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::home {

namespace {

constexpr int kSearchDaysEachSide = 32;
// An entry is one rise or one set, so a scan of 32 + 1 + 32 = 65 days looks up 130 entries. The
// limit therefore holds three full scans that share nothing, such as those of three places.
constexpr std::size_t kMoonEventMemoSize = 512;

using MoonEventKey = std::tuple<std::int64_t, double, double, bool, double>;

// The mixing depends on order, so swapping latitude and longitude generally gives another hash.
struct MoonEventKeyHash {
  std::size_t operator()(const MoonEventKey& key) const noexcept {
    std::size_t h = std::hash<std::int64_t>{}(std::get<0>(key));
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>{}(std::get<1>(key)));
    mix(std::hash<double>{}(std::get<2>(key)));
    mix(std::hash<bool>{}(std::get<3>(key)));
    mix(std::hash<double>{}(std::get<4>(key)));
    return h;
  }
};

// Application-wide and used on the UI thread only.
LeastRecentlyUsedMap<MoonEventKey, std::optional<base::DateTime>, MoonEventKeyHash>& moonEventMemo() {
  static LeastRecentlyUsedMap<MoonEventKey, std::optional<base::DateTime>, MoonEventKeyHash> memo(kMoonEventMemoSize);
  return memo;
}

// The key is empty until the first selection, which makes the first call miss. An empty interval
// beside a set key is a remembered answer too: no pass was found.
struct IntervalSlot {
  std::optional<std::string> key;
  std::optional<MoonUpInterval> interval;
  std::int64_t selections = 0;
};

IntervalSlot& intervalSlot() {
  static IntervalSlot slot;
  return slot;
}

// The display zone's offset (hours, whole minutes) at the instant its clocks
// show the wall-clock moment.
double zoneOffsetHoursAtWallClock(const base::DateTime& moment) {
  const base::DateTime instant = platform::toSelectedTimeZoneWallClock(moment);
  // Dividing by 60.0 keeps fractions of an hour: 345 minutes become 5.75.
  return static_cast<double>(platform::selectedZoneOffset(instant).inMinutes()) / 60.0;
}

double moonAzimuthAtWallClock(const base::DateTime& time, double latitude, double longitude) {
  // Milliseconds are folded into the seconds, so 12 s and 500 ms are passed as 12.5.
  const double seconds = time.second() + time.millisecond() / 1000.0;
  return astro::computeMoonSkyState(latitude, longitude, static_cast<int>(time.year()), time.month(), time.day(),
                                    time.hour(), time.minute(), seconds, zoneOffsetHoursAtWallClock(time), 0)
      .azimuth;
}

MoonEventEntry moonEntry(common::EventType type, const base::DateTime& time, double latitude, double longitude) {
  MoonEventEntry entry;
  entry.type = type;
  entry.time = time;
  entry.altitude = 0;
  entry.azimuth = moonAzimuthAtWallClock(time, latitude, longitude);
  entry.instant = platform::toSelectedTimeZoneWallClock(time);
  return entry;
}

}  // namespace

base::DateTime selectedZoneWallClock(const base::DateTime& instant) {
  const base::ZonedDateTime z = platform::toSelectedTimeZone(instant);
  // Only the fields are carried over. The result's own epoch value is that of the device's zone,
  // so it has to go through toSelectedTimeZoneWallClock before it is used as an instant again.
  return base::DateTime::local(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second());
}

std::pair<MoonEventEntry, MoonEventEntry> moonEventsForDay(const base::DateTime& instant, double latitude,
                                                           double longitude) {
  const std::optional<MoonUpInterval> interval = cachedMoonUpInterval(instant, latitude, longitude);
  const base::DateTime wall = selectedZoneWallClock(instant);
  const base::DateTime dayStart = base::DateTime::local(wall.year(), wall.month(), wall.day());
  if (!interval) {
    MoonEventEntry none;
    none.time = dayStart;
    none.instant = platform::toSelectedTimeZoneWallClock(dayStart);
    return {none, none};
  }
  return {moonEntry(common::EventType::Moonrise, interval->rise, latitude, longitude),
          moonEntry(common::EventType::Moonset, interval->set, latitude, longitude)};
}

std::optional<MoonUpInterval> cachedMoonUpInterval(const base::DateTime& instant, double latitude, double longitude) {
  const base::DateTime w = selectedZoneWallClock(instant);
  // Minutes 40 to 44 all give step 8, so a pass chosen at 20:41 is also served at 20:44. The zone
  // state is part of the key because two zones can show the same clock reading at different
  // instants.
  std::string key = base::shortestDoubleText(latitude) + ":" + base::shortestDoubleText(longitude) + ":" +
                    std::to_string(w.year()) + "-" + std::to_string(w.month()) + "-" + std::to_string(w.day()) + "-" +
                    std::to_string(w.hour()) + "-" + std::to_string(w.minute() / 5) + ":" + zoneStateKey(w);
  IntervalSlot& slot = intervalSlot();
  if (slot.key != key) {
    // The key is replaced only after the selection has succeeded. If the selection throws, the
    // slot keeps its old key with the interval that belongs to it.
    slot.interval = selectMoonUpInterval(instant, latitude, longitude);
    slot.key = std::move(key);
    ++slot.selections;
  }
  return slot.interval;
}

std::optional<MoonUpInterval> selectMoonUpInterval(const base::DateTime& instant, double latitude, double longitude) {
  const base::DateTime now = selectedZoneWallClock(instant);
  const std::vector<MoonUpInterval> intervals = moonUpIntervals(now, latitude, longitude);
  if (intervals.empty()) return std::nullopt;
  // A NaN altitude counts as down.
  const bool up = moonAltitudeAtMoment(now, latitude, longitude) > 0;
  return chooseMoonPass(intervals, now, up);
}

std::vector<MoonUpInterval> moonUpIntervals(const base::DateTime& moment, double latitude, double longitude) {
  std::vector<base::DateTime> rises;
  std::vector<base::DateTime> sets;
  for (int j = -kSearchDaysEachSide; j <= kSearchDaysEachSide; ++j) {
    // The day number may leave the month, as in 10 - 32 = -22, and DateTime::local is relied on to
    // carry it over. Stepping the day instead of adding 24 hours keeps each step at a local
    // midnight when clocks change.
    const base::DateTime day = base::DateTime::local(moment.year(), moment.month(), moment.day() + j);
    // A day without a rise or set adds nothing, so the two lists can differ in length and equal
    // indexes need not belong together. Walking the days forward keeps both in day order for the
    // pairing.
    if (auto rise = moonEventOnDay(day, true, latitude, longitude)) rises.push_back(*rise);
    if (auto set = moonEventOnDay(day, false, latitude, longitude)) sets.push_back(*set);
  }
  return pairRisesWithSets(std::move(rises), std::move(sets));
}

std::optional<base::DateTime> moonEventOnDay(const base::DateTime& day, bool rise, double latitude, double longitude) {
  // The time of day is dropped so that every moment of a day shares one memo key. The offset is in
  // the key as well, so the same date under another offset is computed afresh.
  const base::DateTime d0 = base::DateTime::local(day.year(), day.month(), day.day());
  const double offset = common::DisplayDay(d0).utcOffsetHours();
  const MoonEventKey key{d0.millisecondsSinceEpoch(), latitude, longitude, rise, offset};
  auto& memo = moonEventMemo();
  // A null pointer means the day was never computed, while a pointer to an empty optional means it
  // is known to have no event.
  if (const auto* known = memo.find(key)) return *known;
  const double fraction = astro::sky::moonRiseSetDayFraction(static_cast<int>(d0.year()), d0.month(), d0.day(), rise,
                                                             latitude, longitude, offset);
  std::optional<base::DateTime> value;
  // A negative or non-finite fraction means no event. Zero is valid and stands for the very start
  // of the day; 0.25 is a quarter of a day later.
  if (std::isfinite(fraction) && fraction >= 0) value = common::dateAtDayOffset(d0, fraction);
  memo.insert(key, value);
  return value;
}

double moonAltitudeAtMoment(const base::DateTime& moment, double latitude, double longitude) {
  return astro::computeMoonSkyState(latitude, longitude, static_cast<int>(moment.year()), moment.month(), moment.day(),
                                    moment.hour(), moment.minute(), moment.second(),
                                    zoneOffsetHoursAtWallClock(moment), 0)
      .altitude;
}

// The name is included although the offset is there: two zones may agree at this moment and differ
// on other days of the search. The offset is taken at the moment itself, so a clock change within
// one named zone also changes the key.
std::string zoneStateKey(const base::DateTime& moment) {
  const planning::EphemerisZoneOverride zone = planning::currentEphemerisZone();
  const std::optional<std::string> name = zone.zoneName();
  const std::int64_t instant = zone.instantOfWallClock(base::WallClock::of(moment));
  return (name ? *name : std::string("null")) + ":" +
         (zone.fixedOffsetMinutes ? std::to_string(*zone.fixedOffsetMinutes) : std::string("null")) + ":" +
         std::to_string(zone.offsetSecondsAt(instant));
}

std::int64_t moonUpIntervalSelections() { return intervalSlot().selections; }

}  // namespace orvane::home
