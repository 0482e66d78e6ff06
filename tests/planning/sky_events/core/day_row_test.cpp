#include "planning/sky_events/core/day_row.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::planning {
namespace {

SkyEventEntry entryAt(EventType type, base::WallClock time) {
  SkyEventEntry entry;
  entry.type = type;
  entry.time = time;
  return entry;
}

DayRow sunRow(EventType type, base::WallClock time) { return SunMoonEventRow{entryAt(type, time), {}, {}, {}, false}; }

DayRow intervalRow(EventType type, base::WallClock start, base::WallClock end) {
  return TwilightIntervalRow{type, entryAt(type, start), entryAt(type, end)};
}

DayRow calendarRow(SkyEventKind kind, base::WallClock time) {
  CalendarEventRow row;
  row.record.kind = kind;
  row.time = time;
  return row;
}

TEST(DayRows, AnIntervalSortsAfterOtherRowsAtTheSameTime) {
  const base::WallClock six{2025, 3, 1, 6, 0};
  const DayRow interval = intervalRow(EventType::CivilRise, six, {2025, 3, 1, 6, 30});
  const DayRow sunrise = sunRow(EventType::Sunrise, six);
  const DayRow calendar = calendarRow(SkyEventKind::fullMoon, six);
  EXPECT_GT(compareDayRows(interval, sunrise), 0);
  EXPECT_LT(compareDayRows(sunrise, interval), 0);
  EXPECT_EQ(compareDayRows(sunrise, calendar), 0);
  EXPECT_EQ(compareDayRows(interval, intervalRow(EventType::BlueRise, six, {2025, 3, 1, 7})), 0);
  // Time comes first: an earlier interval precedes a later event.
  EXPECT_LT(compareDayRows(intervalRow(EventType::CivilRise, {2025, 3, 1, 5, 59}, six), sunrise), 0);

  std::vector<DayRow> rows = {interval, sunrise, calendar};
  std::stable_sort(rows.begin(), rows.end(), [](const DayRow& a, const DayRow& b) { return compareDayRows(a, b) < 0; });
  EXPECT_TRUE(std::holds_alternative<SunMoonEventRow>(rows[0]));
  EXPECT_TRUE(std::holds_alternative<CalendarEventRow>(rows[1]));
  EXPECT_TRUE(std::holds_alternative<TwilightIntervalRow>(rows[2]));
}

TEST(DayRows, TheDayFilterReadsTheRowTimeInTheDisplayZone) {
  EXPECT_TRUE(isRowOnDay(calendarRow(SkyEventKind::newMoon, {2025, 3, 1, 0, 30}), 2025, 3, 1));
  EXPECT_FALSE(isRowOnDay(calendarRow(SkyEventKind::newMoon, {2025, 2, 28, 23, 59}), 2025, 3, 1));
  // An interval belongs to the day of its start.
  EXPECT_TRUE(isRowOnDay(intervalRow(EventType::CivilSet, {2025, 2, 28, 23, 50}, {2025, 3, 1, 0, 20}), 2025, 2, 28));
  // Carried-over fields are normalised: hour 24 of 28 February is 1 March.
  EXPECT_TRUE(isRowOnDay(sunRow(EventType::Sunset, {2025, 2, 28, 24, 0}), 2025, 3, 1));
}

TEST(DayRows, EachRowMapsToItsAgendaFilterKind) {
  const base::WallClock t{2025, 3, 1, 12};
  MilkyWayEventRow milkyWay;
  milkyWay.entry = entryAt(EventType::MilkyWayCenterRise, t);
  const struct {
    DayRow row;
    AgendaFilterKind kind;
  } cases[] = {
      {sunRow(EventType::Moonrise, t), AgendaFilterKind::moon},
      {sunRow(EventType::Moonset, t), AgendaFilterKind::moon},
      {sunRow(EventType::Sunrise, t), AgendaFilterKind::sun},
      {sunRow(EventType::Noon, t), AgendaFilterKind::sun},
      {SunMoonEventRow{entryAt(EventType::AstronomicalSet, t), {}, {}, {}, true}, AgendaFilterKind::sun},
      {intervalRow(EventType::EveningGolden, t, t), AgendaFilterKind::sun},
      {milkyWay, AgendaFilterKind::milkyWay},
      {calendarRow(SkyEventKind::galaxyEye, t), AgendaFilterKind::milkyWay},
      {calendarRow(SkyEventKind::beltOfVenusMoonrise, t), AgendaFilterKind::moon},
      {calendarRow(SkyEventKind::perigee, t), AgendaFilterKind::apsis},
      {calendarRow(SkyEventKind::hilal, t), AgendaFilterKind::crescent},
      {calendarRow(SkyEventKind::sunMoonSameTrack, t), AgendaFilterKind::sameTrack},
  };
  for (const auto& c : cases) EXPECT_EQ(agendaFilterKindOfRow(c.row), c.kind) << agendaFilterKindName(c.kind);
}

TEST(DayRows, IntervalsCarryAnOpeningAndAClosingKeyOtherRowsOne) {
  const DayRow interval = intervalRow(EventType::BlueSet, {2025, 3, 1, 18, 10}, {2025, 3, 1, 18, 30});
  const std::vector<SkyEventKey> keys = dayRowKeys(interval);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (SkyEventKey{static_cast<int>(EventType::BlueSet), {2025, 3, 1, 18, 10}, false}));
  EXPECT_EQ(keys[1], (SkyEventKey{static_cast<int>(EventType::BlueSet), {2025, 3, 1, 18, 30}, true}));

  const std::vector<SkyEventKey> calendar = dayRowKeys(calendarRow(SkyEventKind::apogee, {2025, 3, 1, 4}));
  ASSERT_EQ(calendar.size(), 1u);
  EXPECT_EQ(calendar[0].kind, calendarEventKeyKind(SkyEventKind::apogee));
  EXPECT_FALSE(calendar[0].closing);
  // Calendar kinds never collide with the day's event types.
  EXPECT_GT(calendarEventKeyKind(SkyEventKind::newMoon), static_cast<int>(EventType::MilkyWayReverseAt80));
}

}  // namespace
}  // namespace orvane::planning
