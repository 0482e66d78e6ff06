/*
 * Collects the Kp record of each day in a date range from the geomagnetic store, after asking the
 * store to load what it lacks. loadKpDays goes from wide to narrow: archive years first, then the
 * years of past days found in no table, then a range fetch for days still without a record. The
 * result is read from the store only at the end, so it holds what has arrived by then; loads
 * started detached may finish later and are not waited for.
 */
#include "weather/cards/kp_day_data.h"

#include <set>

#include "platform/core/async.h"
#include "weather/space_weather/geomagnetic_activity_store.h"

namespace orvane::weather {
namespace {

SpaceWeatherDate utcDateOf(const base::CalendarDate& date) { return {static_cast<int>(date.year), date.month, date.day}; }

bool inTable(const GeomagneticDayMap& table, int key) { return table.contains(key); }

}  // namespace

std::vector<base::CalendarDate> daysBetween(const base::CalendarDate& first, const base::CalendarDate& last) {
  std::vector<base::CalendarDate> days;
  // A first date after the last gives an empty list, and so an empty map in the callers.
  for (base::CalendarDate day = first; day <= last; day = day.addDays(1)) days.push_back(day);
  return days;
}

int kpArchiveKeyOf(const base::CalendarDate& date) { return dayOfYearKey(utcDateOf(date)); }

DayCardDataMap kpDaysFromArchive(const GeomagneticActivityStore& store, const base::CalendarDate& first,
                                 const base::CalendarDate& last) {
  DayCardDataMap days;
  for (const base::CalendarDate& day : daysBetween(first, last)) {
    // Each day gets an entry, with or without a record, so a non-empty map does not mean there is
    // data; hasAnyKpRecord tells.
    auto data = std::make_shared<KpDayData>();
    data->record = store.dayRecordFor(utcDateOf(day));
    days[day.dayKey()] = std::move(data);
  }
  return days;
}

// The store is held by reference across the suspensions and must outlive the task; the dates are
// copies.
QCoro::Task<DayCardDataMap> loadKpDays(GeomagneticActivityStore& store, base::CalendarDate first,
                                     base::CalendarDate last, base::CalendarDate reference) {
  const std::vector<base::CalendarDate> days = daysBetween(first, last);
  // Older days are no longer in the live products: their archive years first.
  const base::CalendarDate cutoff = reference.addDays(-30);
  // With a reference of 31 March the cutoff is 1 March: that day still counts as recent, the last
  // day of February does not.
  std::set<int> oldYears;
  for (const base::CalendarDate& day : days) {
    if (day < cutoff) oldYears.insert(static_cast<int>(day.year));
  }
  if (oldYears.empty()) {
    // With no old years the meta load is the one thing to wait for here; otherwise it runs beside
    // the archive years.
    co_await store.loadKpArchiveMeta();
  } else {
    platform::runDetached(store.loadKpArchiveMeta());
    co_await store.ensureArchiveYears(oldYears);
  }
  platform::runDetached(
      store.ensureArchiveYears({static_cast<int>(reference.year), static_cast<int>(reference.year) - 1}));

  // Past days (12:00 before the reference's 12:00, i.e. dates before it).
  std::vector<base::CalendarDate> past;
  for (const base::CalendarDate& day : days) {
    // The reference day and later days are left out, so they never cause the fetches below.
    if (day < reference) past.push_back(day);
  }
  std::set<int> missingYears;
  for (const base::CalendarDate& day : past) {
    const int key = kpArchiveKeyOf(day);
    if (inTable(store.liveDays(), key) || inTable(store.archiveDays(), key)) continue;
    // A year is asked for only when the day's key is in none of the three tables.
    if (!inTable(store.rangeDays(), key)) missingYears.insert(static_cast<int>(day.year));
  }
  if (!missingYears.empty()) co_await store.ensureArchiveYears(missingYears);

  std::optional<base::CalendarDate> earliest;
  std::optional<base::CalendarDate> latest;
  for (const base::CalendarDate& day : past) {
    if (store.dayRecordFor(utcDateOf(day))) continue;
    // The days ascend, so the first miss is the earliest and the last one assigned is the latest.
    // Misses on the 3rd and 7th give one fetch from the 3rd to the 7th, with the days between
    // included.
    if (!earliest) earliest = day;
    latest = day;
  }
  if (earliest && latest) {
    bool anyRecord = false;
    // This looks at the whole range, not just past days: a record for the reference day is enough
    // to return without waiting.
    for (const base::CalendarDate& day : days) anyRecord = anyRecord || store.dayRecordFor(utcDateOf(day)).has_value();
    if (anyRecord) {
      platform::runDetached(store.ensureKpRange(utcDateOf(*earliest), utcDateOf(*latest)));
    } else {
      co_await store.ensureKpRange(utcDateOf(*earliest), utcDateOf(*latest));
    }
  }
  co_return kpDaysFromArchive(store, first, last);
}

bool hasAnyKpRecord(const DayCardDataMap& days) {
  for (const auto& [key, data] : days) {
    // A null entry or one of another card type casts to null and is passed over.
    const auto* kp = dynamic_cast<const KpDayData*>(data.get());
    if (kp && kp->record) return true;
  }
  return false;
}

}  // namespace orvane::weather
