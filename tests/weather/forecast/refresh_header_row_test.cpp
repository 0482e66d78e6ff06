/*
 * Checks the text of a date and time range and the refresh button of the header row. The expected
 * range texts are put together from the shared date and clock formatters, so the tests fix how the
 * parts are joined and not how a locale writes a date. The header row is tested once idle, with a
 * real click, and once busy.
 */
#include "weather/forecast/ui/refresh_header_row.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/widgets/cards/card_elements.h"
#include "weather/forecast/ui/window_title.h"

namespace orvane::weather {
namespace {

using base::DateTime;

TEST(ForecastTitleBlockTest, SameDayRangeIsShortAndAnotherDayRepeatsTheDate) {
  const common::FormatContext context{.localeName = "en_US", .alwaysUse24HourFormat = true};
  const DateTime from = DateTime::local(2026, 6, 16, 19);
  const std::string date = common::formatLongDate(context, from);
  // Without an end, only the date and the start time are shown, with no dash.
  EXPECT_EQ(formatDateTimeRange(context, from, std::nullopt), date + " 19:00");
  EXPECT_EQ(formatDateTimeRange(context, from, DateTime::local(2026, 6, 16, 23)), date + " 19:00–23:00");
  const DateTime next = DateTime::local(2026, 6, 17, 1);
  EXPECT_EQ(formatDateTimeRange(context, from, next),
            date + " 19:00 – " + common::formatLongDate(context, next) + " 01:00");
  // Makes sure the two dates read differently. Otherwise the check above could not tell whether
  // the second date or the first one was repeated.
  EXPECT_NE(date, common::formatLongDate(context, next));
}

// Under a 24-hour clock: one date with a bare dash on one day, both dates
// with a spaced dash once the end falls on the next day, midnight included.
TEST(ForecastTitleBlockTest, RangeTextOfEveningNightAndMidnightWindows) {
  const common::FormatContext context{.localeName = "en_GB", .alwaysUse24HourFormat = true};
  const DateTime day = DateTime::local(2026, 3, 1);
  const std::string d1 = common::formatLongDate(context, day);
  const std::string d2 = common::formatLongDate(context, DateTime::local(2026, 3, 2));
  // The cases close in on the change of day: an end at 23:59 keeps the short form, while one a
  // minute later, at 00:00, belongs to the next day and brings its date. In the last case start
  // and end are equal, and the range is still written out in full.
  const struct {
    DateTime start;
    DateTime end;
    std::string text;
  } cases[] = {
      {DateTime::local(2026, 3, 1, 19, 30), DateTime::local(2026, 3, 1, 22), d1 + " 19:30–22:00"},
      {DateTime::local(2026, 3, 1, 21, 30), DateTime::local(2026, 3, 2, 5), d1 + " 21:30 – " + d2 + " 05:00"},
      {DateTime::local(2026, 3, 1, 22), DateTime::local(2026, 3, 1, 23, 59), d1 + " 22:00–23:59"},
      {DateTime::local(2026, 3, 1, 22), DateTime::local(2026, 3, 2, 0), d1 + " 22:00 – " + d2 + " 00:00"},
      {DateTime::local(2026, 3, 1, 0), DateTime::local(2026, 3, 1, 0), d1 + " 00:00–00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDateTimeRange(context, c.start, c.end), c.text);
}

// A 12-hour clock keeps the same joins around its own clock texts.
TEST(ForecastTitleBlockTest, RangeTextUnderATwelveHourClock) {
  const common::FormatContext context{.localeName = "en_US", .alwaysUse24HourFormat = false};
  const DateTime start = DateTime::local(2026, 3, 1, 19, 30);
  const std::string d1 = common::formatLongDate(context, start);
  const std::string t1 = common::formatClockTime(context, start);
  // The digits and the PM mark are searched separately, so the kind of space between them is left
  // open.
  EXPECT_NE(t1.find("7:30"), std::string::npos) << t1;
  EXPECT_NE(t1.find("PM"), std::string::npos) << t1;
  const DateTime sameDay = DateTime::local(2026, 3, 1, 22);
  EXPECT_EQ(formatDateTimeRange(context, start, sameDay), d1 + " " + t1 + "–" + common::formatClockTime(context, sameDay));
  const DateTime nextDay = DateTime::local(2026, 3, 2, 5);
  EXPECT_EQ(formatDateTimeRange(context, start, nextDay),
            d1 + " " + t1 + " – " + common::formatLongDate(context, nextDay) + " " +
                common::formatClockTime(context, nextDay));
}

TEST(RefreshHeaderRowTest, BusyRowOffersNoRefresh) {
  int refreshes = 0;
  // The callback counts its calls, so the click below proves that the button is wired to it.
  RefreshHeaderRow idle(new QLabel("Weather"), false, [&] { ++refreshes; });
  ASSERT_NE(idle.refreshButton()->button(), nullptr);
  QTest::mouseClick(idle.refreshButton()->button(), Qt::LeftButton);
  EXPECT_EQ(refreshes, 1);

  RefreshHeaderRow busy(new QLabel("Weather"), true, [&] { ++refreshes; });
  EXPECT_TRUE(busy.refreshButton()->isBusy());
  // A busy row has no button at all rather than a disabled one, so there is nothing that could
  // start a second refresh.
  EXPECT_EQ(busy.refreshButton()->button(), nullptr);
  // The size stays fixed, so the title does not move when the button gives way to the busy state.
  EXPECT_EQ(busy.refreshButton()->size(), QSize(32, 32));
}

}  // namespace
}  // namespace orvane::weather
