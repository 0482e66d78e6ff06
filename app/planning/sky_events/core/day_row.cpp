/*
 * Gives the row kinds of a day one common interface for time, keys, order, date and filter kind.
 * The functions visit the row variant and read the fields of whichever kind it holds. Ordering and
 * the date test both build on the row's time, so an interval is sorted and dated by its start,
 * even when it ends on the next day.
 */
#include "planning/sky_events/core/day_row.h"

#include "base/date_time.h"

namespace orvane::planning {

namespace {

// Joins several lambdas into one visitor for std::visit. A row kind added to the variant without a
// matching lambda fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool isInterval(const DayRow& row) { return std::holds_alternative<TwilightIntervalRow>(row); }

}  // namespace

// The reference points into the row, so the row must outlive it; do not keep the result of a call
// on a temporary.
const base::WallClock& dayRowTime(const DayRow& row) {
  return std::visit(Overloaded{
                        [](const SunMoonEventRow& r) -> const base::WallClock& { return r.entry.time; },
                        [](const TwilightIntervalRow& r) -> const base::WallClock& { return r.start.time; },
                        [](const MilkyWayEventRow& r) -> const base::WallClock& { return r.entry.time; },
                        [](const CalendarEventRow& r) -> const base::WallClock& { return r.time; },
                    },
                    row);
}

std::vector<SkyEventKey> dayRowKeys(const DayRow& row) {
  return std::visit(Overloaded{
                        [](const SunMoonEventRow& r) {
                          return std::vector<SkyEventKey>{{static_cast<int>(r.entry.type), r.entry.time, false}};
                        },
                        [](const TwilightIntervalRow& r) {
                          const int kind = static_cast<int>(r.type);
                          // Both keys carry the interval's type, and the closing flag tells them
                          // apart; the opening key comes first.
                          return std::vector<SkyEventKey>{{kind, r.start.time, false}, {kind, r.end.time, true}};
                        },
                        [](const MilkyWayEventRow& r) {
                          return std::vector<SkyEventKey>{{static_cast<int>(r.entry.type), r.entry.time, false}};
                        },
                        [](const CalendarEventRow& r) {
                          // The offset of 1000 separates calendar kinds from EventType values,
                          // which share this integer field.
                          return std::vector<SkyEventKey>{{calendarEventKeyKind(r.record.kind), r.time, false}};
                        },
                    },
                    row);
}

int compareWallClocks(const base::WallClock& a, const base::WallClock& b) {
  const std::int64_t x = a.asUtcMicroseconds();
  const std::int64_t y = b.asUtcMicroseconds();
  // Yields -1, 0 or 1 without subtracting the 64-bit values, which could overflow.
  return (x > y) - (x < y);
}

int compareDayRows(const DayRow& a, const DayRow& b) {
  const int byTime = compareWallClocks(dayRowTime(a), dayRowTime(b));
  if (byTime != 0) return byTime;
  // An interval against another kind gives 1 - 0 = 1 and so sorts later; two intervals give 0.
  return static_cast<int>(isInterval(a)) - static_cast<int>(isInterval(b));
}

bool isRowOnDay(const DayRow& row, std::int64_t year, int month, int day) {
  // Normalised, since a reading may carry over (hour 24 is the next day).
  const base::DateTime t = base::DateTime::fromMicrosecondsSinceEpoch(dayRowTime(row).asUtcMicroseconds(), true);
  return t.year() == year && t.month() == month && t.day() == day;
}

AgendaFilterKind agendaFilterKindOfRow(const DayRow& row) {
  return std::visit(Overloaded{
                        [](const SunMoonEventRow& r) {
                          // Types other than moonrise and moonset count as Sun rows, darkness
                          // boundaries included.
                          const bool moon = r.entry.type == EventType::Moonrise || r.entry.type == EventType::Moonset;
                          return moon ? AgendaFilterKind::moon : AgendaFilterKind::sun;
                        },
                        [](const TwilightIntervalRow&) { return AgendaFilterKind::sun; },
                        [](const MilkyWayEventRow&) { return AgendaFilterKind::milkyWay; },
                        [](const CalendarEventRow& r) {
                          return agendaFilterKindOfCategory(skyEventCategoryOf(r.record.kind));
                        },
                    },
                    row);
}

}  // namespace orvane::planning
