#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "astronomy/sky/sky_arc_point.h"
#include "astronomy/sky/sky_event_type.h"
#include "base/wall_clock.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

using astro::sky::EventType;

// One Sun, Moon or Milky-Way event of a day. The time is the wall clock of
// the selected display zone.
struct SkyEventEntry {
  EventType type = EventType::None;
  base::WallClock time;
  double altitude = 0;  // degrees
  double azimuth = 0;   // degrees
  // Milky-Way entries: the arc at that time (empty for the others).
  std::vector<astro::sky::SkyArcPoint> arcPoints;
};

// The key of one end of a sky-event row: the event kind, the wall-clock time
// in the display zone and whether it closes an interval. Sun, Moon and
// Milky-Way kinds are EventType values; a calendar event's kind is
// kCalendarEventKeyBase plus its SkyEventKind.
struct SkyEventKey {
  int kind = 0;
  base::WallClock time;
  bool closing = false;
  friend bool operator==(const SkyEventKey&, const SkyEventKey&) = default;
};
inline constexpr int kCalendarEventKeyBase = 1000;

// A Sun or Moon moment: the entry, the Sun's altitude, the Moon's azimuth
// and illuminated percent where known. A darkness boundary (the first and
// the last moment of astronomical darkness, made from the AstronomicalRise
// and AstronomicalSet entries) is this row with the flag set.
struct SunMoonEventRow {
  SkyEventEntry entry;
  std::optional<double> sunAltitude;
  std::optional<double> moonAzimuth;
  std::optional<double> moonIlluminatedPercent;
  bool darknessBoundary = false;
};

// An interval of the day (a twilight, a blue or golden hour) between two entries.
struct TwilightIntervalRow {
  EventType type = EventType::None;
  SkyEventEntry start;
  SkyEventEntry end;
};

// A Milky-Way core event with the Moon at that moment.
struct MilkyWayEventRow {
  SkyEventEntry entry;
  double moonAltitude = 0;
  double moonAzimuth = 0;
  double moonIlluminatedPercent = 0;
};

// A calendar sky event of the day; the Moon's values are set for the kinds
// that show the Moon (calendarRecordShowsMoon).
struct CalendarEventRow {
  SkyEventRecord record;
  double latitude = 0;
  base::WallClock time;  // the record's instant as display-zone wall clock
  std::optional<double> sunAltitude;
  std::optional<double> moonAltitude;
  std::optional<double> moonAzimuth;
  std::optional<double> moonIlluminatedPercent;
};

using DayRow = std::variant<SunMoonEventRow, TwilightIntervalRow, MilkyWayEventRow, CalendarEventRow>;

// The row's time: the entry's, the interval's start, the calendar record's
// display-zone wall clock.
const base::WallClock& dayRowTime(const DayRow& row);
// The row's keys: an interval has its opening and its closing key, any other
// row one opening key.
std::vector<SkyEventKey> dayRowKeys(const DayRow& row);
// The key kind of a calendar record.
constexpr int calendarEventKeyKind(SkyEventKind kind) { return kCalendarEventKeyBase + static_cast<int>(kind); }

// Wall clocks compared field by field (normalised as readings).
int compareWallClocks(const base::WallClock& a, const base::WallClock& b);

// The order of a day's rows: by time; at equal times an interval row after
// any other; two rows of the same family at one time are equal. A
// three-way result: negative, 0, positive.
int compareDayRows(const DayRow& a, const DayRow& b);
// True when the row's time falls on the date.
bool isRowOnDay(const DayRow& row, std::int64_t year, int month, int day);
// The agenda filter kind that shows the row.
AgendaFilterKind agendaFilterKindOfRow(const DayRow& row);

}  // namespace orvane::planning
