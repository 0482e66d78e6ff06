/*
 * Supplies the calendar strip's moon marks and keeps one data object per shown panel. A lookup
 * answers from the panel's day cache; a missing phase angle is computed in the background and
 * announced through onChanged, while a missing principal phase is computed on the spot. Panels are
 * told apart by their alive flag, and each call of panelStripData() first drops the objects of
 * panels that are gone. Because of this, everything that runs later checks a lifetime flag before
 * it touches the data or the state.
 */
#include "home/date_time/strip/panel_strip_data.h"

#include <map>
#include <memory>

#include "astronomy/sky/moon_quarter_day.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/wall_clock.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_dates.h"
#include "home/date_time/date_time_panel_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {

QCoro::Task<astro::sky::SkyBodyNumbers> computeSkyNumbersInBackground(astro::sky::SkyBodyRequest request) {
  // The lambda holds its own copy of the request, so the background thread reads nothing that
  // belongs to the caller.
  co_return co_await platform::runInBackground(
      [request] { return astro::sky::computeSkyBodyPositions(request).numbers; });
}

PanelStripData::PanelStripData(DayEventCache& cache, MoonPhaseComputer computer)
    : dayCache(cache), computer_(std::move(computer)) {}

namespace {

// The request of the Moon at noon of the date's day, in the display zone.
astro::sky::SkyBodyRequest noonRequest(const base::DateTime& date, double latitude, double longitude) {
  base::WallClock noon{date.year(), date.month(), date.day(), 12, 0, 0, 0, 0};
  // The zone offset is taken at this noon instant, so a day on which the clocks change uses the
  // offset in force at 12:00.
  const base::DateTime instant = platform::toSelectedTimeZoneWallClock(noon);
  return {noon, common::timeZoneOffsetHours(instant), latitude, longitude};
}

// The data outlives its panel's state until the next lookup drops it, so the
// day cache it points into is checked on its own.
QCoro::Task<> computeMoonPhase(PanelStripData* data, std::weak_ptr<std::monostate> alive,
                               std::weak_ptr<const std::monostate> cacheAlive, MoonPhaseComputer computer,
                               std::int64_t key, astro::sky::SkyBodyRequest request) {
  const astro::sky::SkyBodyNumbers numbers = co_await computer(request);
  // The data and its cache may both have been destroyed during the wait, so `data` must not be
  // dereferenced before this check.
  if (alive.expired() || cacheAlive.expired()) co_return;
  DayEventCache& cache = data->dayCache;
  // The pending mark goes as soon as the result is in, even for a disposed cache; while it stands,
  // moonPhaseAngleForDay() starts no computation for this day.
  cache.pendingMoonDays().erase(key);
  if (cache.disposed()) co_return;
  auto& phases = cache.moonPhaseByDay();
  // Inserted first and trimmed afterwards, so the map briefly holds one entry more than its limit.
  phases.insert_or_assign(key, numbers.moonPhaseAngle);
  while (phases.size() > PanelStripData::kMoonPhaseLimit) phases.removeOldest();
  if (data->onChanged) data->onChanged();
}

}  // namespace

std::optional<double> PanelStripData::moonPhaseAngleForDay(const base::DateTime& date) {
  const std::int64_t key = dayKey(date);
  if (const double* angle = dayCache.moonPhaseByDay().get(key)) return *angle;
  if (dayCache.pendingMoonDays().contains(key)) return std::nullopt;
  // A position of exactly 0, 0 counts as no known place. The day is not marked pending here, so a
  // later call can start the computation once a place is set.
  if (dayCache.latitude() == 0 && dayCache.longitude() == 0) return std::nullopt;
  // Marked before the task starts, so repeated paints of the same day share one computation, and
  // so that the task's erase comes after this insert even if it finishes at once.
  dayCache.pendingMoonDays().insert(key);
  platform::runDetached(computeMoonPhase(this, lifetime_, dayCache.lifetime(), computer_, key,
                                         noonRequest(date, dayCache.latitude(), dayCache.longitude())));
  return std::nullopt;
}

bool PanelStripData::hasPrincipalPhaseOnDay(const base::DateTime& date) {
  const std::int64_t key = dayKey(date);
  if (const bool* known = dayCache.principalPhaseByDay().get(key)) return *known;
  const base::DateTime start = base::DateTime::local(date.year(), date.month(), date.day());
  const base::DateTime next = base::DateTime::local(date.year(), date.month(), date.day() + 1);
  // The day's midnights are those of the display zone's wall clock.
  const bool principal =
      astro::sky::hasMoonQuarterOn(astro::astroTimeToEpochMillis(common::astroTimeOfDisplayWallClock(start)),
                                   astro::astroTimeToEpochMillis(common::astroTimeOfDisplayWallClock(next)));
  // A negative answer is stored as well, so days without a principal phase are not computed again
  // on each paint.
  dayCache.principalPhaseByDay().insert_or_assign(key, principal);
  return principal;
}

// The callbacks capture this object, so the returned source must not be used after it is
// destroyed.
StripDaySource PanelStripData::daySource() {
  return {
      .dayTimeline = [this](const base::DateTime& date) { return dayCache.dayTimeline(date); },
      .moonPhaseAngleForDay = [this](const base::DateTime& date) { return moonPhaseAngleForDay(date); },
      .hasPrincipalPhaseOnDay = [this](const base::DateTime& date) { return hasPrincipalPhaseOnDay(date); },
  };
}

namespace {

// Keyed by the state's alive flag, whose control block is never shared by a
// later state, so an address reused by a new panel never finds old data.
using DataMap = std::map<std::weak_ptr<const bool>, std::unique_ptr<PanelStripData>, std::owner_less<>>;

DataMap& dataMap() {
  static DataMap map;
  return map;
}

// Drops the data of panels that went away.
void dropGone(DataMap& map) {
  for (auto it = map.begin(); it != map.end();) {
    const std::shared_ptr<const bool> alive = it->first.lock();
    // A panel counts as gone once its flag is destroyed or reads false. Expired keys keep their
    // place in the map, since owner_less compares control blocks and not the objects.
    if (!alive || !*alive) {
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// The reference stays valid while other panels are added, because the data sits behind a
// unique_ptr; it ends when a later call finds this panel gone.
PanelStripData& panelStripData(DateTimePanelState& state) {
  DataMap& map = dataMap();
  dropGone(map);
  const std::weak_ptr<const bool> key = state.aliveFlag();
  auto it = map.find(key);
  if (it == map.end()) {
    auto data = std::make_unique<PanelStripData>(state.dayCache);
    const std::weak_ptr<const bool> alive = state.aliveFlag();
    DateTimePanelState* owner = &state;
    // The raw owner pointer is only used after the flag shows that the state still exists.
    data->onChanged = [alive, owner] {
      const std::shared_ptr<const bool> shown = alive.lock();
      if (!shown || !*shown) return;
      // Raised before the change is announced, so whoever reacts to it already sees the new
      // revision.
      ++owner->paintRevision;
      owner->markChanged();
    };
    it = map.emplace(key, std::move(data)).first;
  }
  return *it->second;
}

}  // namespace orvane::home
