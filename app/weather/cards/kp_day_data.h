#pragma once

#include <cstdint>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/calendar_date.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

class GeomagneticActivityStore;

// Every calendar date from first to last, both included.
std::vector<base::CalendarDate> daysBetween(const base::CalendarDate& first, const base::CalendarDate& last);

// The archive key (year × 1000 + day of year) of a calendar date, taken as a
// UTC date at 12:00.
int kpArchiveKeyOf(const base::CalendarDate& date);

// A KpDayData for every day from first to last, with the record the store's
// tables hold for it, looked up in the store's order (live, archive, range).
DayCardDataMap kpDaysFromArchive(const GeomagneticActivityStore& store, const base::CalendarDate& first,
                               const base::CalendarDate& last);

// Makes sure the store holds what it can of the days from first to last, then
// gives their KpDayData (kpDaysFromArchive). `reference` is the calendar's today: days more than 30
// days before it have their archive years loaded first; the reference year and
// the year before are loaded without waiting; past days still missing are
// fetched from the GFZ service, in the background when some day of the range
// already has a record. Failed loads leave days without a record. Never fails.
QCoro::Task<DayCardDataMap> loadKpDays(GeomagneticActivityStore& store, base::CalendarDate first,
                                     base::CalendarDate last, base::CalendarDate reference);

// Whether any KpDayData of the map holds a record.
bool hasAnyKpRecord(const DayCardDataMap& days);

}  // namespace orvane::weather
