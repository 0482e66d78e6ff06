// The loading side of the calendar page: the ranges and keys of months, the
// app-wide sky-event cache with its shared computations, the per-page cache of
// the other kinds' data, and which finished load is shown. Keys, not the order
// in which loads end, decide what is shown; a late result only fills a cache.
#include <exception>
#include <stdexcept>

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

// One computation of a range's events, shared by every request for its key.
struct AstroCalendarState::PendingEvents {
  // Set once, by runEventComputation, before it runs the waiters; succeeded means nothing until
  // finished is true.
  bool finished = false;
  bool succeeded = false;
  // Run in the order added. computeRangeEvents puts its own waiter first, so the in-flight entry
  // is gone before a later waiter can ask for the same key again.
  std::vector<std::function<void(bool succeeded)>> waiters;

  // A computation that never suspended has finished before its caller could
  // wait for it: the waiter then runs at once.
  void whenFinished(std::function<void(bool succeeded)> waiter) {
    if (finished) {
      waiter(succeeded);
    } else {
      waiters.push_back(std::move(waiter));
    }
  }
};

base::DateTime AstroCalendarState::localMidnight(const base::CalendarDate& date) const {
  return base::DateTime::local(date.year, date.month, date.day);
}

// The key is built from the current place, zone and ephemeris revision, so a change of one of them
// gives the same month a new key and older results simply stop matching. Hooks that are not set
// count as device-local time, no zone and revision 0.
std::string AstroCalendarState::eventsKeyOf(const base::CalendarDate& month) const {
  const base::DateTime start = localMidnight(monthRangeOf(month).start);
  const base::DateTime utcStart = env_.wallClockToUtc ? env_.wallClockToUtc(start) : start.toUtc();
  const CalendarZone zone = env_.zone ? env_.zone() : CalendarZone{};
  return eventsKey({.ephemerisRevision = env_.ephemerisRevision ? env_.ephemerisRevision() : 0,
                    .rangeStartUtcMicroseconds = utcStart.microsecondsSinceEpoch(),
                    .latitude = latitude_,
                    .longitude = longitude_,
                    .zone = zone.name,
                    .fixedOffsetMinutes = zone.fixedOffsetMinutes});
}

std::string AstroCalendarState::pageKeyOf(const base::CalendarDate& month) const {
  return pageKey(kind_, today(), eventsKeyOf(month));
}

void AstroCalendarState::reloadCalendar() {
  const std::string events = eventsKeyOf(monthAnchor_);
  const std::string key = pageKey(kind_, today(), events);
  // An equal key means this month is already shown or loading. Code that needs the same key loaded
  // again must reset currentKey_ first.
  if (currentKey_ == key) return;
  currentKey_ = key;
  if (kind_ == CalendarKind::events) {
    loadCurrentEvents(events, key);
  } else {
    loadCurrentPageData(key);
  }
}

void AstroCalendarState::loadCurrentEvents(const std::string& eventsKey, const std::string& pageKey) {
  pageDataLoading_ = false;
  const auto& cache = skyEventListCache();
  // A hit returns without notifying, here and in reloadCalendar; the waiter below notifies after
  // its own call to reloadCalendar.
  if (const auto cached = cache.find(eventsKey); cached != cache.end()) {
    events_ = cached->second;
    eventsLoading_ = false;
    return;
  }
  events_.reset();
  eventsLoading_ = true;
  const std::shared_ptr<PendingEvents> pending = computeRangeEvents(monthAnchor_, eventsKey);
  const Alive alive = alive_;
  // If the computation never suspends, this runs before loadCurrentEvents returns. The expiry test
  // must come first, because once it fails `this` is gone and mounted() could not be called.
  pending->whenFinished([this, alive, pageKey](bool succeeded) {
    if (alive.expired() || !mounted() || kind_ != CalendarKind::events) return;
    const auto& cache = skyEventListCache();
    // Looks up the month shown now, not the one that was loaded. If March finishes after the user
    // moved to April, a cached April is shown; otherwise currentKey_ holds April's key, both
    // branches are passed over and April's own waiter finishes the job.
    if (const auto now = cache.find(eventsKeyOf(monthAnchor_)); now != cache.end()) {
      events_ = now->second;
      eventsLoading_ = false;
      currentKey_ = pageKeyOf(monthAnchor_);
    } else if (currentKey_ == pageKey) {
      // Reached when the load failed, or when it succeeded but the place, zone or revision changed
      // meanwhile, so the list lies under an older key. Clearing the key lets a later
      // reloadCalendar get past its early return.
      currentKey_.reset();
      // A failed computation is not tried again at once: the page shows no
      // events until the next change of month, place or settings.
      if (succeeded) {
        reloadCalendar();
      } else {
        eventsLoading_ = false;
      }
    }
    notifyChanged();
  });
}

std::shared_ptr<AstroCalendarState::PendingEvents> AstroCalendarState::computeRangeEvents(
    const base::CalendarDate& month, const std::string& eventsKey) {
  if (const auto inFlight = eventLoadsInFlight_.find(eventsKey); inFlight != eventLoadsInFlight_.end()) {
    return inFlight->second;
  }
  if (!env_.computeEvents) throw std::logic_error("AstroCalendarState: no computation of sky events");
  auto pending = std::make_shared<PendingEvents>();
  eventLoadsInFlight_[eventsKey] = pending;
  const Alive alive = alive_;
  // Holds the computation weakly, since the computation owns this waiter and a shared pointer
  // would keep it alive forever. Comparing the pointers makes sure that only this computation's
  // own entry is erased.
  pending->waiters.push_back([this, alive, eventsKey, weak = std::weak_ptr<PendingEvents>(pending)](bool) {
    if (alive.expired()) return;
    const auto entry = eventLoadsInFlight_.find(eventsKey);
    if (entry != eventLoadsInFlight_.end() && entry->second == weak.lock()) eventLoadsInFlight_.erase(entry);
  });
  const MonthRange range = monthRangeOf(month);
  const auto toUtc = [this](const base::DateTime& t) { return env_.wallClockToUtc ? env_.wallClockToUtc(t) : t.toUtc(); };
  EventRangeQuery query{.utcStart = toUtc(localMidnight(range.start)),
                        .utcEnd = toUtc(localMidnight(range.end)),
                        .latitude = latitude_,
                        .longitude = longitude_};
  platform::runDetached(runEventComputation(pending, env_.computeEvents, query, eventsKey));
  return pending;
}

// Static and with every parameter by value, because the page may be destroyed while this is
// suspended; it uses no member of the state, and references could dangle by then.
QCoro::Task<> AstroCalendarState::runEventComputation(
    std::shared_ptr<PendingEvents> pending, std::function<QCoro::Task<SharedSkyEventList>(EventRangeQuery)> compute,
    EventRangeQuery query, std::string key) {
  bool succeeded = false;
  try {
    // Named tasks: GCC 12 destroys some temporaries of a co_await expression twice.
    auto computing = compute(query);
    SharedSkyEventList list = co_await std::move(computing);
    // A null list counts as a failure, so the cache never gets a null entry and a null from
    // eventsOfMonth means only that no list is there yet. An empty list is a valid result.
    if (!list) throw std::logic_error("the computation gave no list");
    // Stored before the waiters run, because they read the result from the cache and are told only
    // whether it succeeded.
    skyEventListCache()[key] = std::move(list);
    succeeded = true;
  } catch (const std::exception& error) {
    platform::logLine("AstroCalendar: " + key + " events failed: " + error.what());
  }
  pending->finished = true;
  pending->succeeded = succeeded;
  // A waiter may add or drop entries elsewhere; it never touches this list.
  const auto waiters = pending->waiters;
  for (const auto& waiter : waiters) waiter(succeeded);
}

SharedSkyEventList AstroCalendarState::eventsOfMonth(const base::CalendarDate& month) {
  const std::string key = eventsKeyOf(month);
  const auto& cache = skyEventListCache();
  if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;
  // The waiter of loadCurrentEvents already notifies for the current month. Likewise a computation
  // in flight gets no further waiter, so repeated rebuilds do not pile them up.
  if (currentKey_ == pageKey(kind_, today(), key)) return nullptr;
  if (eventLoadsInFlight_.count(key) == 0) {
    const std::shared_ptr<PendingEvents> pending = computeRangeEvents(month, key);
    const Alive alive = alive_;
    pending->whenFinished([this, alive](bool succeeded) {
      // A failure does not notify: the views would rebuild, ask for the month again and restart
      // the failing computation.
      if (succeeded && !alive.expired() && mounted()) notifyChanged();
    });
  }
  return nullptr;
}

void AstroCalendarState::loadCurrentPageData(const std::string& pageKey) {
  eventsLoading_ = false;
  const std::shared_ptr<CalendarDataSource> source = dataSourceOf(kind_);
  if (!source) {
    pageData_.reset();
    pageDataLoading_ = false;
    return;
  }
  if (const auto cached = pageDataCache_.find(pageKey); cached != pageDataCache_.end()) {
    pageData_ = cached->second;
    pageDataLoading_ = false;
    return;
  }
  pageData_.reset();
  pageDataLoading_ = true;
  // Aurora tables already held are shown at once and cached; the load below still runs and
  // replaces them with the merged result.
  if (kind_ == CalendarKind::aurora) {
    const MonthRange range = monthRangeOf(monthAnchor_);
    if (std::optional<CalendarRangeData> held = source->assembleFromTables(range.start, range.end)) {
      pageData_ = *held;
      pageDataLoading_ = false;
      pageDataCache_[pageKey] = std::move(*held);
    }
  }
  platform::runDetached(runPageLoad(alive_, this, source, kind_, monthAnchor_, pageKey, true));
}

QCoro::Task<> AstroCalendarState::runPageLoad(Alive alive, AstroCalendarState* state,
                                              std::shared_ptr<CalendarDataSource> source, CalendarKind kind,
                                              base::CalendarDate month, std::string pageKey, bool current) {
  // Everything needed from the state is read before the first suspension, since the state may be
  // gone afterwards. It also keeps the place in step with pageKey, which was built from the same
  // values.
  const MonthRange range = monthRangeOf(month);
  const base::DateTime start = state->localMidnight(range.start);
  const base::DateTime end = state->localMidnight(range.end);
  const base::CalendarDate today = state->today();
  const double latitude = state->latitude_;
  const double longitude = state->longitude_;
  std::optional<CalendarRangeData> loaded;
  try {
    auto loading = source->loadRange(start, end, today, latitude, longitude);
    loaded = co_await std::move(loading);
  } catch (const std::exception& error) {
    platform::logLine("AstroCalendar: " + pageKey + (current ? " load failed: " : " page load failed: ") +
                      error.what());
  }
  // Must precede any use of state after the wait. A page that is closed but not yet destroyed
  // passes, so its cache is still filled before the mounted test ends the work.
  if (alive.expired()) co_return;
  if (loaded) {
    if (kind == CalendarKind::aurora) {
      // The tables hold what the load brought in, merged with what they had.
      loaded = source->assembleFromTables(range.start, range.end).value_or(CalendarRangeData{});
    }
    state->pageDataCache_[pageKey] = std::move(*loaded);
    // Only a successful load releases the key; after a failure it stays, and pageDataOfMonth does
    // not start that load again.
    if (!current) state->prefetching_.erase(pageKey);
  }
  if (!state->mounted()) co_return;
  state->applyFinishedPageLoad(pageKey);
  state->notifyChanged();
}

void AstroCalendarState::applyFinishedPageLoad(const std::string& finishedKey) {
  // The key is computed afresh because the month, kind or day may have changed during the load. If
  // midnight passed, the finished key still carries yesterday, so the last branch reloads under
  // today's key.
  const std::string current = pageKeyOf(monthAnchor_);
  if (const auto cached = pageDataCache_.find(current); cached != pageDataCache_.end()) {
    pageData_ = cached->second;
    pageDataLoading_ = false;
    currentKey_ = current;
  } else if (finishedKey == current) {
    pageData_.reset();
    pageDataLoading_ = false;
    currentKey_.reset();
  } else if (currentKey_ == finishedKey) {
    currentKey_.reset();
    reloadCalendar();
  }
}

std::optional<CalendarRangeData> AstroCalendarState::pageDataOfMonth(const base::CalendarDate& month) {
  const std::shared_ptr<CalendarDataSource> source = dataSourceOf(kind_);
  if (!source) return std::nullopt;
  const std::string key = pageKeyOf(month);
  if (const auto cached = pageDataCache_.find(key); cached != pageDataCache_.end()) return cached->second;
  if (currentKey_ == key || prefetching_.count(key) > 0) return std::nullopt;
  // Inserted before the load starts: one that finishes without suspending erases the key at once,
  // and inserting it afterwards would leave it there for good.
  prefetching_.insert(key);
  platform::runDetached(runPageLoad(alive_, this, source, kind_, month, key, false));
  return std::nullopt;
}

void AstroCalendarState::onAuroraTablesChanged() {
  if (!mounted()) return;
  // Every cached aurora month may be stale now, so all are dropped, even while another kind is
  // shown.
  std::erase_if(pageDataCache_, [](const auto& entry) { return isPageKeyOfKind(entry.first, CalendarKind::aurora); });
  if (kind_ != CalendarKind::aurora) return;
  if (env_.isVisible && !env_.isVisible()) {
    // Without this reset, the reload on becoming visible would find an unchanged key and return
    // early.
    currentKey_.reset();
    refreshWhenVisible_ = true;
    return;
  }
  const std::shared_ptr<CalendarDataSource> source = dataSourceOf(CalendarKind::aurora);
  if (!source) return;
  const MonthRange range = monthRangeOf(monthAnchor_);
  // If the tables hold nothing for this month, what is shown stays as it is.
  if (std::optional<CalendarRangeData> held = source->assembleFromTables(range.start, range.end)) {
    const std::string key = pageKeyOf(monthAnchor_);
    pageDataCache_[key] = *held;
    pageData_ = std::move(*held);
    pageDataLoading_ = false;
    currentKey_ = key;
    notifyChanged();
  }
}

}  // namespace orvane::planning
