/*
 * Checks the date steps of the calendar strip and the placing of its cells. Shifts keep the time
 * of day and clamp the day to the month's length, while cell dates are cut to midnight. The strip
 * geometry needs no dates, so its test runs without the time zone fixture.
 */
#include "home/date_time/strip/core/calendar_cells.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

class CalendarCellsTest : public ::testing::Test {
 protected:
  // Japan keeps no summer time, so the local midnights and times in the tables exist exactly once.
  testing::ScopedTimeZone zone_{"Asia/Tokyo"};
};

TEST_F(CalendarCellsTest, ShiftsByUnitsClampingTheDayAndKeepingTheTime) {
  struct Case {
    DateTime from;
    CalendarUnit unit;
    int n;
    DateTime expected;
  };
  // The whole shift is made first and the day clamped once. 31 May 2024 plus 25 months is June
  // 2026, hence the 30th; going month by month would pass February and stick at 28. The year 1900
  // was not a leap year, so its February ends on the 28th.
  const Case cases[] = {
      {DateTime::local(2024, 1, 31, 21, 15, 3, 250), CalendarUnit::day, 1, DateTime::local(2024, 2, 1, 21, 15, 3, 250)},
      {DateTime::local(2024, 3, 1, 6), CalendarUnit::day, -1, DateTime::local(2024, 2, 29, 6)},
      {DateTime::local(2024, 1, 31, 8), CalendarUnit::month, 1, DateTime::local(2024, 2, 29, 8)},
      {DateTime::local(2023, 1, 31, 8), CalendarUnit::month, 1, DateTime::local(2023, 2, 28, 8)},
      {DateTime::local(2024, 12, 15), CalendarUnit::month, 1, DateTime::local(2025, 1, 15)},
      {DateTime::local(2024, 1, 15), CalendarUnit::month, -1, DateTime::local(2023, 12, 15)},
      {DateTime::local(2024, 3, 31), CalendarUnit::month, -13, DateTime::local(2023, 2, 28)},
      {DateTime::local(2024, 5, 31), CalendarUnit::month, 25, DateTime::local(2026, 6, 30)},
      {DateTime::local(2024, 2, 29, 12), CalendarUnit::year, 1, DateTime::local(2025, 2, 28, 12)},
      {DateTime::local(2024, 2, 29, 12), CalendarUnit::year, 4, DateTime::local(2028, 2, 29, 12)},
      {DateTime::local(2000, 2, 29), CalendarUnit::year, -100, DateTime::local(1900, 2, 28)},
      {DateTime::utc(2024, 1, 31, 23, 30), CalendarUnit::month, 1, DateTime::utc(2024, 2, 29, 23, 30)},
      {DateTime::utc(2024, 12, 31, 23), CalendarUnit::day, 1, DateTime::utc(2025, 1, 1, 23)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shiftByCalendarUnits(c.from, c.unit, c.n), c.expected) << c.from.toString() << " + " << c.n;
  }
}

TEST_F(CalendarCellsTest, CellDatesAreMidnightsAndTheMonthAfter31JanuaryIsFebruary) {
  const DateTime centre = DateTime::local(2025, 1, 31, 17, 40);
  EXPECT_EQ(calendarCellDate(centre, CalendarUnit::month, 1), DateTime::local(2025, 2, 28));
  // Cell 0 is the centre's own date without its 17:40.
  EXPECT_EQ(calendarCellDate(centre, CalendarUnit::month, 0), DateTime::local(2025, 1, 31));
  EXPECT_EQ(calendarCellDate(centre, CalendarUnit::day, -31), DateTime::local(2024, 12, 31));
  EXPECT_EQ(calendarCellDate(centre, CalendarUnit::year, -1), DateTime::local(2024, 1, 31));
}

TEST(CalendarStripCells, CoversTheStripAndFadesAtItsEnds) {
  // 400 px of 40 px cells: n = 5 + 2 = 7.
  const std::vector<CalendarCellPlace> cells = calendarStripCells(400, 40, 0);
  ASSERT_FALSE(cells.empty());
  // Cells that have faded out completely are left out of the list, so each one returned is
  // visible.
  for (const CalendarCellPlace& cell : cells) {
    EXPECT_GT(cell.alpha, 0);
    EXPECT_DOUBLE_EQ(cell.x, cell.j * 40.0 + 200);
  }
  // x = 40 (j = -4) is 40 px in: faded to (40 - 28) / 18; x = 0 (j = -5) vanishes.
  EXPECT_EQ(cells.front().j, -4);
  EXPECT_NEAR(cells.front().alpha, 12.0 / 18, 1e-12);
  EXPECT_EQ(cells.back().j, 4);
  // An offset moves every cell against it.
  const std::vector<CalendarCellPlace> shifted = calendarStripCells(400, 40, 0.25);
  // An offset of 0.25 is a quarter of a cell, 10 px here: cell 0 moves from 200 to 190.
  for (const CalendarCellPlace& cell : shifted) EXPECT_DOUBLE_EQ(cell.x, (cell.j - 0.25) * 40 + 200);
  // A zero cell or strip width gives no cells.
  EXPECT_TRUE(calendarStripCells(400, 0, 0).empty());
  EXPECT_TRUE(calendarStripCells(0, 40, 0).empty());
}

}  // namespace
}  // namespace orvane::home
