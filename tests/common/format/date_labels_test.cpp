#include "common/format/date_labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/format/calendar_labels.h"
#include "common/format/date_formatters.h"
#include "common/format/ports.h"
#include "common/settings/display_settings.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;
using common::AppDateFormat;
using common::DisplaySettings;
using common::shortMonthDayLabel;

// Returns shared ownership. Where a test dereferences the result inside a call, the temporary
// pointer lives until that full expression ends, which keeps the messages alive long enough.
std::shared_ptr<const common::AppLocalizations> cards(const char* locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

class DateLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override { DisplaySettings::instance().resetForTesting(); }
  void TearDown() override { DisplaySettings::instance().resetForTesting(); }
  // As a member the zone is in place before SetUp runs and is released only after TearDown, so
  // DateTime::local in the test bodies means Berlin time.
  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(DateLabelsTest, TheDayCardInEnglishAndInChinese) {
  const DateTime day = DateTime::local(2026, 6, 30, 9);
  // Chinese cards swap the parts: year and month move to the top, and the weekday goes to the
  // bottom together with the lunar date. The number in the middle is the same in both.
  const struct {
    const char* locale;
    const char* top;
    const char* number;
    const char* bottom;
  } cases[] = {
      {"en", "Tuesday", "30", "June 2026"},
      {"de", "Dienstag", "30", "Juni 2026"},
      {"zh", "2026年6月", "30", "星期二 ∙ 丙午年五月十六"},
      {"zh_Hant", "2026年6月", "30", "星期二 ∙ 丙午年五月十六"},
  };
  for (const auto& c : cases) {
    const common::FormatContext context{c.locale};
    EXPECT_EQ(common::dayCardTopLabel(context, day), c.top) << c.locale;
    EXPECT_EQ(common::dayCardDayNumber(context, day), c.number) << c.locale;
    EXPECT_EQ(common::dayCardBottomLabel(context, day), c.bottom) << c.locale;
  }
  EXPECT_EQ(common::dayCardDayNumber({"en"}, DateTime::local(2026, 7, 4)), "04") << "two digits";
  EXPECT_TRUE(common::isChineseLocaleContext({"zh_Hant_TW"}));
  EXPECT_FALSE(common::isChineseLocaleContext({"ja"}));
}

TEST_F(DateLabelsTest, LunarDatesWithLeapMonthsAndTheYearsOutsideTheTable) {
  // A leap month repeats the number of the month before it and is told apart by 闰. The last two
  // dates lie one day beyond either end of the range and must give a plain date.
  const struct {
    DateTime date;
    const char* label;
  } cases[] = {
      {DateTime::local(2026, 2, 17), "丙午年正月初一"},   // Chinese New Year 2026
      {DateTime::local(2025, 7, 25), "乙巳年闰六月初一"},  // the leap sixth month of 2025
      {DateTime::local(2023, 3, 22), "癸卯年闰二月初一"},
      {DateTime::local(1900, 1, 31), "庚子年正月初一"},
      {DateTime::local(1899, 12, 31), "12月31日"},      // outside 1900-2100: the Chinese month and day
      {DateTime::local(2101, 1, 1), "1月1日"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::lunarOrMonthDayLabel(c.date), c.label) << c.date.toString();
}

TEST_F(DateLabelsTest, ShortMonthDayFollowsTheDateFormat) {
  const DateTime april3 = DateTime::local(2026, 4, 3);
  const auto en = cards("en");
  const auto zh = cards("zh_Hant");
  EXPECT_EQ(shortMonthDayLabel(*en, april3), "Apr 3");
  EXPECT_EQ(shortMonthDayLabel(*zh, april3), "4月3日");
  // The automatic format writes the language's own month and order.
  EXPECT_EQ(shortMonthDayLabel(*cards("de"), april3), "3. Apr.");
  EXPECT_EQ(shortMonthDayLabel(*cards("fr"), april3), "3 avr.");
  const std::pair<AppDateFormat, const char*> cases[] = {
      {AppDateFormat::yyyyMmDdSlash, "04/03"}, {AppDateFormat::yyyyMmDdDash, "04-03"},
      {AppDateFormat::dMmmYyyy, "3 Apr"},      {AppDateFormat::ddMmYyyySlash, "03/04"},
      {AppDateFormat::ddMmYyyyDash, "03-04"},  {AppDateFormat::ddMmYyyyDot, "03.04"},
      {AppDateFormat::mmDdYyyy, "04/03"},      {AppDateFormat::mmmDYyyy, "Apr 3"},
  };
  for (const auto& [format, label] : cases) {
    // The setting is read on each call, so the message objects fetched earlier give a new text as
    // soon as the format changes.
    DisplaySettings::instance().setDateFormat(format);
    EXPECT_EQ(shortMonthDayLabel(*en, april3), label) << common::storedText(format);
    EXPECT_EQ(shortMonthDayLabel(*zh, april3), label) << "fixed layouts in every language";
  }
}

TEST_F(DateLabelsTest, ForecastDaysCountCalendarDays) {
  // The late hour and the clock change defeat counting in blocks of 24 hours. From here to 23:00
  // on the 29th only 23 h 45 min pass, which would still be today, and midnight on the 30th is 24
  // h 45 min away, which would be tomorrow instead of Monday.
  const DateTime now = DateTime::local(2026, 3, 28, 22, 15);  // Saturday, before the spring change
  const auto en = cards("en");
  const auto zh = cards("zh");
  const auto de = cards("de");
  const struct {
    DateTime date;
    const char* english;
    const char* chinese;
  } cases[] = {
      {DateTime::local(2026, 3, 27, 12), "Today", "今天"},  // yesterday counts as today
      {DateTime::local(2026, 3, 28, 0), "Today", "今天"},
      {DateTime::local(2026, 3, 29, 23), "Tomorrow", "明天"},  // a day of 23 hours
      {DateTime::local(2026, 3, 30, 0), "Mon", "周一"},
      {DateTime::local(2026, 4, 3, 6), "Fri", "周五"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::forecastDayLabel(*en, c.date, now), c.english) << c.date.toString();
    EXPECT_EQ(common::forecastDayLabel(*zh, c.date, now), c.chinese) << c.date.toString();
  }
  EXPECT_EQ(common::forecastDayLabel(*de, DateTime::local(2026, 3, 29), now), "Morgen");
  EXPECT_EQ(common::forecastDayLabel(*de, DateTime::local(2026, 3, 31), now), "Tue") << "short weekdays are English";
}

TEST_F(DateLabelsTest, TheHilalMarkOnlyOnTheCrescentsDay) {
  const DateTime day = DateTime::local(2026, 6, 16);
  const auto en = cards("en");
  // This has to come before the port is filled: with no search to ask, the label is left out
  // rather than guessed.
  EXPECT_EQ(common::hilalLabel(*en, day, 21.4, 39.8), std::nullopt) << "without the sky-event searches";
  orvane::testing::ScopedPortFill<common::FormatsSkyEventsPort> searches(common::formatsSkyEventsPort, [](common::FormatsSkyEventsPort& p) {
    p.isHilalDay = [](const DateTime& date, double latitude, double) { return date.day() == 16 && latitude > 0; };
  });
  EXPECT_EQ(common::hilalLabel(*en, day, 21.4, 39.8), "Hilāl");
  EXPECT_EQ(common::hilalLabel(*cards("ar"), day, 21.4, 39.8), "هلال");
  EXPECT_EQ(common::hilalLabel(*en, day, -33.9, 18.4), std::nullopt);
  EXPECT_EQ(common::hilalLabel(*en, day.add(base::Duration::days(1)), 21.4, 39.8), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
