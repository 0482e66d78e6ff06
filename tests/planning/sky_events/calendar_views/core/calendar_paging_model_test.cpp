/*
 * Checks the arithmetic that turns page numbers into months or weeks and back, the look of period
 * labels by distance, and where a picker wheel comes to rest. The model ties an anchor date to a
 * fixed anchor page and counts the other pages from it. A change of mode, or of the weekday on
 * which weeks start, calls for a new anchor, after which the same page number can mean another
 * date.
 */
#include "planning/sky_events/calendar_views/core/calendar_paging_model.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
// Expectations are offsets from the anchor page, so they hold whatever its number is.
constexpr int kA = CalendarPagingModel::kAnchorPage;

void expectDay(const DateTime& d, std::int64_t y, int m, int day) {
  EXPECT_EQ(d.year(), y);
  EXPECT_EQ(d.month(), m);
  EXPECT_EQ(d.day(), day);
  EXPECT_EQ(d.hour(), 0);
}

TEST(CalendarPagingModel, MonthPagesCountCalendarMonthsFromTheAnchorAndRollOverYears) {
  // An anchor in mid-month still gives pages that start on the 1st; page kA - 13 counts back from
  // December 2024 to November 2023.
  const CalendarPagingModel model(false, DateTime::local(2024, 12, 15));
  struct Case {
    int page;
    std::int64_t year;
    int month;
  };
  for (const Case c : {Case{kA, 2024, 12}, Case{kA + 1, 2025, 1}, Case{kA - 1, 2024, 11}, Case{kA + 3, 2025, 3},
                       Case{kA - 12, 2023, 12}, Case{kA - 13, 2023, 11}, Case{kA + 25, 2027, 1}}) {
    SCOPED_TRACE(c.page);
    expectDay(model.dateOfPage(c.page), c.year, c.month, 1);
    EXPECT_EQ(model.pageOfDate(model.dateOfPage(c.page)), c.page);
  }
  EXPECT_EQ(model.pageOfDate(DateTime::local(2025, 3, 3)), kA + 3);
  EXPECT_EQ(model.pageOfDate(DateTime::local(2024, 12, 31, 23, 59)), kA);
}

TEST(CalendarPagingModel, WeekPagesAreSevenCalendarDaysEvenAcrossClockChanges) {
  // A clock change makes a week an hour shorter or longer, or half an hour on Lord Howe. Dividing
  // elapsed time by 168 hours would then leave a 167-hour week on the page before.
  for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
    SCOPED_TRACE(zone);
    testing::ScopedTimeZone tz(zone);
    // Sunday before the European spring change and before the autumn one.
    for (const auto& anchor : {DateTime::local(2025, 3, 24), DateTime::local(2025, 10, 20), DateTime::local(2025, 3, 3)}) {
      const CalendarPagingModel model(true, anchor);
      const DateTime next = DateTime::local(anchor.year(), anchor.month(), anchor.day() + 7);
      EXPECT_EQ(model.pageOfDate(next), kA + 1);
      // The hour must not shift the page: 22:00 fourteen days back is still kA - 2. For the 3
      // March anchor the day becomes 3 - 14 = -11, so this relies on local() rolling into the
      // month before.
      EXPECT_EQ(model.pageOfDate(DateTime::local(anchor.year(), anchor.month(), anchor.day() - 14, 22)), kA - 2);
      for (int page : {kA - 60, kA - 1, kA, kA + 1, kA + 2, kA + 53}) {
        const DateTime d = model.dateOfPage(page);
        EXPECT_EQ(d.hour(), 0);
        EXPECT_EQ(d.weekday(), anchor.weekday());
        EXPECT_EQ(model.pageOfDate(d), page);
      }
    }
  }
}

TEST(CalendarPagingModel, WeekPagesRollOverMonthAndYearEnds) {
  const CalendarPagingModel model(true, DateTime::local(2024, 12, 30));
  expectDay(model.dateOfPage(kA + 1), 2025, 1, 6);
  expectDay(model.dateOfPage(kA - 5), 2024, 11, 25);
}

TEST(CalendarPagingModel, SamePeriodComparesMonthsOrWeekStartDays) {
  const CalendarPagingModel months(false, DateTime::local(2025, 5, 1));
  EXPECT_TRUE(months.samePeriod(DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 31)));
  EXPECT_FALSE(months.samePeriod(DateTime::local(2025, 5, 1), DateTime::local(2024, 5, 1)));
  const CalendarPagingModel weeks(true, DateTime::local(2025, 5, 4));
  EXPECT_TRUE(weeks.samePeriod(DateTime::local(2025, 5, 4), DateTime::local(2025, 5, 4, 12)));
  // Week mode compares the given week starts by day, so two neighbouring days differ although they
  // could lie in one week.
  EXPECT_FALSE(weeks.samePeriod(DateTime::local(2025, 5, 4), DateTime::local(2025, 5, 5)));
}

TEST(CalendarPagingModel, ReanchorsOnModeChangeOrWhenTheWeekStartMoves) {
  CalendarPagingModel model(true, DateTime::local(2025, 5, 4));  // a Sunday
  // 18 May is 14 days on, a whole number of weeks, so the anchor still fits; 5 May is one day off.
  EXPECT_FALSE(model.needsReanchor(true, DateTime::local(2025, 5, 18)));
  EXPECT_TRUE(model.needsReanchor(true, DateTime::local(2025, 5, 5)));  // weeks now start on Monday
  EXPECT_TRUE(model.needsReanchor(false, DateTime::local(2025, 5, 4)));
  // Moving off the anchor page first shows that reanchoring also resets the current page.
  model.setCurrentPage(kA + 4);
  model.reanchor(true, DateTime::local(2025, 5, 5));
  EXPECT_EQ(model.currentPage(), kA);
  expectDay(model.dateOfPage(kA + 1), 2025, 5, 12);
  const CalendarPagingModel months(false, DateTime::local(2025, 5, 1));
  EXPECT_FALSE(months.needsReanchor(false, DateTime::local(2025, 9, 1)));
}

TEST(PeriodLabelLook, FadesAndShrinksWithDistanceWithinItsLimits) {
  struct Case {
    double d, opacity, scale;
    bool selected;
  };
  // Opacity follows 1 - 0.7d down to 0.22 and scale 1 - 0.12d down to 0.85. At d = 2 the formulas
  // alone would give -0.4 and 0.76, so both limits apply.
  for (const Case c : {Case{0, 1, 1, true}, Case{0.49, 1 - 0.7 * 0.49, 1 - 0.12 * 0.49, true},
                       Case{0.5, 0.65, 0.94, false}, Case{1, 0.3, 0.88, false}, Case{2, 0.22, 0.85, false},
                       Case{40, 0.22, 0.85, false}}) {
    SCOPED_TRACE(c.d);
    EXPECT_NEAR(periodLabelOpacity(c.d), c.opacity, 1e-12);
    EXPECT_NEAR(periodLabelScale(c.d), c.scale, 1e-12);
    EXPECT_EQ(isSelectedPosition(c.d), c.selected);
  }
}

TEST(WheelSnap, SettlesOnTheNearestItemInsideTheListAndAnimatesOnlyWhenOff) {
  struct Case {
    double page;
    int count, index;
    bool animate;
  };
  // The page is rounded and then held within 0 to count - 1, so 14.2 among 12 items gives 11. An
  // offset of about 0.01 counts as resting and starts no animation.
  for (const Case c : {Case{3.0, 12, 3, false}, Case{3.005, 12, 3, false}, Case{2.99, 12, 3, false},
                       Case{3.4, 12, 3, true}, Case{3.6, 12, 4, true}, Case{14.2, 12, 11, true},
                       Case{11.0, 12, 11, false}, Case{-0.8, 12, 0, true}, Case{0.2, 1, 0, true}}) {
    SCOPED_TRACE(c.page);
    const WheelSnap snap = wheelSnapOf(c.page, c.count);
    EXPECT_EQ(snap.index, c.index);
    EXPECT_EQ(snap.animate, c.animate);
  }
}

}  // namespace
}  // namespace orvane::planning
