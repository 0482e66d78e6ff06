/*
 * Checks the arithmetic that ties the forecast table's pixels and columns to points in time. A
 * width gives the columns, a time gives a row or a position between rows, and a drag or fling in
 * pixels gives a shift in time. The step, one hour or one day in most cases, turns cells into time
 * and back. Rows come from hourly() and daily() or from ForecastHour local times, in rising order.
 */
#include "weather/forecast/core/forecast_table_geometry.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

std::vector<DateTime> hourly(int count) {
  std::vector<DateTime> times;
  for (int i = 0; i < count; ++i) times.push_back(DateTime::utc(2024, 6, 15, i));
  return times;
}

std::vector<DateTime> daily(int count) {
  std::vector<DateTime> times;
  for (int i = 0; i < count; ++i) times.push_back(DateTime::utc(2024, 6, 15 + i));
  return times;
}

// The last row covers its step less one minute, limit included: 23:59 still belongs to row 23, one
// millisecond later to none. Times before the first row and an empty list give none as well.
TEST(NearestRowIndex, HourlyRowsReachOneMinuteShortOfTheNextStep) {
  const std::vector<DateTime> rows = hourly(24);
  const DateTime last = rows.back();
  const Duration hour = Duration::hours(1);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::minutes(30), hour), 23u);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::minutes(59), hour), 23u);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::minutes(59) + Duration::milliseconds(1), hour), std::nullopt);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::minutes(60), hour), std::nullopt);
  EXPECT_EQ(nearestRowIndex(rows, rows.front() - Duration::milliseconds(1), hour), std::nullopt);
  EXPECT_EQ(nearestRowIndex(rows, rows.front(), hour), 0u);
  EXPECT_EQ(nearestRowIndex({}, rows.front(), hour), std::nullopt);
}

// Seven rows from 15 June end on 21 June, which reaches to 23:59 of that day. The last minute is
// left out just as for hourly rows.
TEST(NearestRowIndex, DailyRowsReachTheLastDayPlus23Hours59Minutes) {
  const std::vector<DateTime> rows = daily(7);
  const DateTime last = rows.back();
  const Duration day = Duration::days(1);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::hours(23) + Duration::minutes(59), day), 6u);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::hours(24), day), std::nullopt);
  EXPECT_EQ(nearestRowIndex(rows, last + Duration::hours(23) + Duration::minutes(59) + Duration::seconds(1), day),
            std::nullopt);
}

TEST(NearestRowIndex, NearestWinsAndATieKeepsTheEarlierRow) {
  const std::vector<DateTime> rows = hourly(3);
  EXPECT_EQ(nearestRowIndex(rows, rows[0] + Duration::minutes(29), Duration::hours(1)), 0u);
  EXPECT_EQ(nearestRowIndex(rows, rows[0] + Duration::minutes(30), Duration::hours(1)), 0u);
  EXPECT_EQ(nearestRowIndex(rows, rows[0] + Duration::minutes(31), Duration::hours(1)), 1u);
}

TEST(ForecastTableColumns, OddCountOfAtMost38PixelsCentred) {
  struct Case {
    double width;
    int count;
    double cell;
    double margin;
  };
  // The margin is half of what the cells leave over: 380 - 9 × 38 = 38, so 19 on each side.
  const Case cases[] = {
      {380, 9, 38, 19},          // 10 columns fit: lowered to 9
      {342, 9, 38, 0},           // exactly 9
      {418, 11, 38, 0},          // exactly 11
      {300, 7, 38, 17},          // 7 fit: the centre column starts at 17 + 3 × 38 = 131
      {160, 3, 38, 23},          // 4 fit, even and not above 4: 3
      {100, 3, 100.0 / 3, 0},    // at least 3, narrower cells
      {0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    const ForecastTableColumns columns = forecastTableColumns(c.width);
    EXPECT_EQ(columns.count, c.count) << c.width;
    EXPECT_DOUBLE_EQ(columns.cellWidth, c.cell) << c.width;
    EXPECT_NEAR(columns.margin, c.margin, 1e-9) << c.width;
  }
}

// The row is rounded down, so the share stays at 0 or above even before the first row: 90 minutes
// early is -1.5 steps, giving row -2 and share 0.5.
TEST(ShownColumn, RowAndShareOfAStepAlsoPastTheEnds) {
  const std::vector<DateTime> rows = hourly(4);
  const Duration hour = Duration::hours(1);
  EXPECT_EQ(shownColumn(rows, rows[1] + Duration::minutes(15), hour), (ShownColumn{1, 0.25}));
  EXPECT_EQ(shownColumn(rows, rows[3] + Duration::minutes(150), hour), (ShownColumn{5, 0.5}));
  EXPECT_EQ(shownColumn(rows, rows[0] - Duration::minutes(90), hour), (ShownColumn{-2, 0.5}));
  EXPECT_EQ(shownColumn({}, rows[0], hour), std::nullopt);
}

// The shift is minus the pixels over the cell width, times the step: -19 px of 38 with a step of
// one day is 12 hours forward.
TEST(TableDrag, OneCellWidthLeftMovesOneStepForward) {
  const DateTime anchor = DateTime::utc(2024, 6, 15, 12);
  EXPECT_EQ(draggedPlanningTime(anchor, -38, 38, Duration::hours(1)), anchor + Duration::hours(1));
  EXPECT_EQ(draggedPlanningTime(anchor, 38, 38, Duration::hours(1)), anchor - Duration::hours(1));
  EXPECT_EQ(draggedPlanningTime(anchor, -19, 38, Duration::days(1)), anchor + Duration::hours(12));
  // Rounded to whole milliseconds.
  EXPECT_EQ(draggedPlanningTime(anchor, -1, 3, Duration::milliseconds(1000)), anchor + Duration::milliseconds(333));
}

// The limit is strict and ignores direction: exactly 120 either way does not fling.
TEST(TableDrag, OnlyAReleaseFasterThan120PixelsPerSecondFlings) {
  EXPECT_FALSE(releaseFlings(120));
  EXPECT_FALSE(releaseFlings(-120));
  EXPECT_TRUE(releaseFlings(121));
  EXPECT_TRUE(releaseFlings(-121));
  EXPECT_FALSE(releaseFlings(0));
}

TEST(TableDrag, FlingFramesSlowDownAndAddUpToThe0Point3OfTheSpeedInCells) {
  // v × (1 - t)² × (t - t0) × 0.9 px, over the cell width, in steps.
  EXPECT_EQ(flingFrameShift(-380, 0.5, 0.25, 38, Duration::hours(1)),
            Duration::milliseconds(static_cast<std::int64_t>(std::round(380 * 0.25 * 0.25 * 0.9 / 38 * 3600000))));
  // At t = 1 the factor (1 - t)² is zero, so the last frame adds nothing whatever its length.
  EXPECT_EQ(flingFrameShift(380, 1, 0.9, 38, Duration::hours(1)), Duration());
  // A fling to the left moves the time forward, to the right back.
  EXPECT_GT(flingFrameShift(-300, 0.1, 0, 38, Duration::hours(1)), Duration());
  EXPECT_LT(flingFrameShift(300, 0.1, 0, 38, Duration::hours(1)), Duration());
  // The whole fling in fine frames: ∫ 0.9 v (1 - t)² dt = 0.3 v px.
  Duration total;
  double t0 = 0;
  for (int i = 1; i <= 10000; ++i) {
    const double t = i / 10000.0;
    total += flingFrameShift(-3800, t, t0, 38, Duration::hours(1));
    t0 = t;
  }
  // 0.3 × 3800 = 1140 px is 30 cells, thus 30 hours. Each frame uses the speed at its end, so the
  // sum falls about 16 seconds short; the allowance is 36 seconds.
  EXPECT_NEAR(static_cast<double>(total.inMilliseconds()), 30 * 3600000.0, 3600000.0 * 0.01);
}

// Counts like shownColumn, but an empty list gives {0, 0} instead of none. 15:15 is 5.25 steps
// after the first hour at 10:00, so index 5 and share 0.25.
TEST(ForecastTableGeometry, TimelinePositionCountsStepsFromTheFirstHour) {
  std::vector<ForecastHour> hours(3);
  for (int i = 0; i < 3; ++i) hours[static_cast<std::size_t>(i)].localTime = DateTime::local(2025, 6, 1, 10 + i);
  const Duration hour = Duration::hours(1);
  EXPECT_EQ(timelinePosition({}, DateTime::local(2025, 6, 1, 12), hour), (TimelinePosition{0, 0}));
  EXPECT_EQ(timelinePosition(hours, DateTime::local(2025, 6, 1, 11, 30), hour), (TimelinePosition{1, 0.5}));
  EXPECT_EQ(timelinePosition(hours, DateTime::local(2025, 6, 1, 9, 30), hour), (TimelinePosition{-1, 0.5}));
  EXPECT_EQ(timelinePosition(hours, DateTime::local(2025, 6, 1, 10), hour), (TimelinePosition{0, 0}));
  // Past the last hour the count goes on; whole milliseconds only.
  EXPECT_EQ(timelinePosition(hours, DateTime::local(2025, 6, 1, 15, 15), hour), (TimelinePosition{5, 0.25}));
  EXPECT_EQ(timelinePosition(hours, DateTime::local(2025, 6, 4, 10), Duration::days(1)), (TimelinePosition{3, 0}));
}

}  // namespace
}  // namespace orvane::weather
