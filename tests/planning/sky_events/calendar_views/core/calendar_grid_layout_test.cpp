/*
 * Pins the numbers behind the calendar grid: cell and grid heights, night marks, icon rows, day
 * keys and the picker's year list. The checks call free functions with plain values, so they share
 * no state and can run in any order.
 */
#include "planning/sky_events/calendar_views/core/calendar_grid_layout.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(CalendarGridLayout, CellsUseTheBaseHeightUnlessTheTextNeedsMore) {
  // The results fit the larger of a base height and the text height plus 30: 17 + 30 = 47 stays at
  // the base of 50, while 25 + 30 = 55 exceeds it.
  EXPECT_EQ(calendarCellHeight(true, 17), 60);
  EXPECT_EQ(calendarCellHeight(false, 17), 50);
  EXPECT_EQ(calendarCellHeight(false, 25), 55);
  EXPECT_EQ(calendarCellHeight(true, 40), 70);
  // Each row adds 4 to its cell, so one row is 60 + 4 and six rows are 6 * (50 + 4).
  EXPECT_EQ(calendarGridHeight(true, 17), 64);
  EXPECT_EQ(calendarGridHeight(false, 17), 6 * 54);
}

TEST(CalendarGridLayout, NightMarksCountReachedThresholds) {
  struct Case {
    double minutes;
    int stars, dots;
  };
  // Thresholds are inclusive: 119.9 minutes still gives one star, 120 gives two.
  for (const Case c : {Case{0, 0, 0}, Case{19, 0, 0}, Case{20, 0, 1}, Case{29, 0, 1}, Case{30, 1, 1},
                       Case{90, 1, 2}, Case{119.9, 1, 2}, Case{120, 2, 2}, Case{180, 2, 3}, Case{240, 3, 3},
                       Case{600, 3, 3}}) {
    SCOPED_TRACE(c.minutes);
    EXPECT_EQ(nightStarCount(c.minutes), c.stars);
    EXPECT_EQ(nightDotCount(c.minutes), c.dots);
  }
}

TEST(CalendarGridLayout, CellIconsShrinkWithTheirNumberAndStopAtThree) {
  struct Case {
    int events, count;
    double size, gap;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, 20, 2}, Case{2, 2, 17, 2}, Case{3, 3, 14, 1}, Case{7, 3, 14, 1}}) {
    SCOPED_TRACE(c.events);
    const CellIconRow row = cellIconRow(c.events);
    EXPECT_EQ(row.count, c.count);
    EXPECT_EQ(row.size, c.size);
    EXPECT_EQ(row.gap, c.gap);
  }
}

TEST(CalendarGridLayout, DayKeysAndPickerYears) {
  EXPECT_EQ(calendarDayKey(base::DateTime::local(2025, 3, 7, 23, 59)), 20250307);
  EXPECT_EQ(pickerYearCount(), 201);
  EXPECT_EQ(pickerFirstYear(2026), 1876);
  EXPECT_EQ(pickerYearIndex(2026, 2026), 150);
  EXPECT_EQ(pickerYearIndex(1876, 2026), 0);
  EXPECT_EQ(pickerYearIndex(2076, 2026), 200);
  // Years outside the list fall back to index 0, which is also the index of the first year.
  EXPECT_EQ(pickerYearIndex(1875, 2026), 0);
  EXPECT_EQ(pickerYearIndex(2077, 2026), 0);
}

}  // namespace
}  // namespace orvane::planning
