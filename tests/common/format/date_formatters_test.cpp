/*
 * Checks the texts for dates and times of day under the date layouts and clock formats. The
 * formatters read both choices from the shared DisplaySettings when they are called, so a test
 * sets the format first and formats afterwards. A fixed layout overrides the locale's field order;
 * under the automatic one the preference functions return nothing and the locale's patterns
 * decide. Displayed dates before 15 October 1582 are converted to Julian fields, whereas ISO dates
 * keep the fields of the DateTime.
 */
#include "common/format/date_formatters.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>

#include "common/format/historical_date_format.h"
#include "common/settings/display_settings.h"
#include "common/settings/settings_test_support.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;

// ICU writes English day periods after a narrow no-break space.
const std::string kNnbsp = "\u202F";

class DateFormattersTest : public testing::FreshSettingsTest {
 protected:
  // This refers to the one shared instance, so a format set through it is the one the formatters
  // see.
  DisplaySettings& settings = DisplaySettings::instance();
};

TEST_F(DateFormattersTest, FixedLayoutsWriteCalendarFields) {
  // A one-digit day and month show which layouts pad: the numeric ones write 05 and 01, those with
  // a month name write a bare 5. The month-day text is the same layout without its year, in the
  // same order.
  const DateTime date = DateTime::utc(2024, 1, 5, 13, 4);
  struct Case {
    AppDateFormat format;
    const char* date;
    const char* monthDay;
  };
  const Case cases[] = {
      {AppDateFormat::yyyyMmDdSlash, "2024/01/05", "01/05"}, {AppDateFormat::yyyyMmDdDash, "2024-01-05", "01-05"},
      {AppDateFormat::dMmmYyyy, "5 Jan 2024", "5 Jan"},      {AppDateFormat::ddMmYyyySlash, "05/01/2024", "05/01"},
      {AppDateFormat::ddMmYyyyDash, "05-01-2024", "05-01"},  {AppDateFormat::ddMmYyyyDot, "05.01.2024", "05.01"},
      {AppDateFormat::mmDdYyyy, "01/05/2024", "01/05"},      {AppDateFormat::mmmDYyyy, "Jan 5, 2024", "Jan 5"},
  };
  for (const auto& c : cases) {
    settings.setDateFormat(c.format);
    EXPECT_EQ(formatDateByPreference(date), c.date);
    EXPECT_EQ(formatMonthDayByPreference(date), c.monthDay);
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
      EXPECT_EQ(formatDisplayDate({locale}, date), c.date) << "fixed layouts are the same in " << locale;
      EXPECT_EQ(formatShortMonthDay({locale}, date), c.monthDay);
    }
  }
}

TEST_F(DateFormattersTest, AutomaticFormatUsesTheLocalesSkeletons) {
  const DateTime date = DateTime::utc(2024, 1, 5);
  // An empty result tells the caller that no fixed layout is chosen and that the locale has to
  // supply the pattern.
  EXPECT_EQ(formatDateByPreference(date), std::nullopt);
  EXPECT_EQ(formatMonthDayByPreference(date), std::nullopt);
  struct Case {
    const char* locale;
    const char* display;
    const char* longDate;
    const char* shortMonthDay;
    const char* monthDay;
    const char* withWeekday;
  };
  const Case cases[] = {
      {"en_US", "Jan 5, 2024", "January 5, 2024", "Jan 5", "January 5", "Fri, Jan 5, 2024"},
      {"de_DE", "5. Jan. 2024", "5. Januar 2024", "5. Jan.", "5. Januar", "Fr., 5. Jan. 2024"},
      {"ja_JP", "2024年1月5日", "2024年1月5日", "1月5日", "1月5日", "2024年1月5日(金)"},
  };
  for (const auto& c : cases) {
    const FormatContext context{c.locale};
    EXPECT_EQ(formatDisplayDate(context, date), c.display);
    EXPECT_EQ(formatLongDate(context, date), c.longDate);
    EXPECT_EQ(formatShortMonthDay(context, date), c.shortMonthDay);
    EXPECT_EQ(formatMonthDay(context, date), c.monthDay);
    EXPECT_EQ(formatDateWithWeekday(context, date), c.withWeekday);
  }
  // Once a layout is fixed, the long forms lose their month names as well, and the weekday is put
  // in front with a space and no comma.
  settings.setDateFormat(AppDateFormat::ddMmYyyyDot);
  EXPECT_EQ(formatDateWithWeekday({"en_US"}, date), "Fri 05.01.2024");
  EXPECT_EQ(formatLongDate({"en_US"}, date), "05.01.2024");
  EXPECT_EQ(formatMonthDay({"en_US"}, date), "05.01");
}

TEST_F(DateFormattersTest, DatesBeforeTheReformAreJulian) {
  settings.setDateFormat(AppDateFormat::yyyyMmDdDash);
  // In October 1582 the calendars are ten days apart, so Gregorian 10 October is Julian 30
  // September.
  EXPECT_EQ(formatDateByPreference(DateTime::utc(1582, 10, 10)), "1582-09-30");
  EXPECT_EQ(formatDateByPreference(DateTime::utc(1582, 10, 15)), "1582-10-15") << "the first Gregorian day";
  EXPECT_EQ(formatIsoDate(DateTime::utc(1582, 10, 10)), "1582-10-10") << "ISO dates keep their own fields";

  settings.setDateFormat(AppDateFormat::automatic);
  // Thursday 4 October 1582 (Julian) was followed by Friday 15 October.
  EXPECT_EQ(formatDateWithWeekday({"en_US"}, DateTime::utc(1582, 10, 14)), "Thu, Oct 4, 1582");
  // The gap is only four days in the year 800, enough to move 1 January back into the previous
  // year.
  EXPECT_EQ(formatDisplayDate({"en_US"}, DateTime::utc(800, 1, 1)), "Dec 28, 799") << "Julian fields of that day";
}

TEST_F(DateFormattersTest, YearsBeforeOneCarryTheEra) {
  // 13 March -43 (proleptic Gregorian) is the Ides of March, 15 March 44 BC.
  const DateTime ides = DateTime::utc(-43, 3, 13);
  // Years are counted with a year zero, so -43 is 1 − (−43) = 44 BC. Here the Julian date runs two
  // days ahead of the Gregorian one, the other way round from 1582.
  EXPECT_EQ(base::historicalDateOf(ides), (HistoricalDate{-43, 3, 15, true}));
  // Naming a calendar overrides the choice by date, so even this day keeps its Gregorian fields.
  EXPECT_FALSE(base::historicalDateOf(ides, HistoricalCalendar::gregorian).isJulian);

  settings.setDateFormat(AppDateFormat::ddMmYyyySlash);
  EXPECT_EQ(formatDateByPreference(ides, "en_US"), "15/03/44 BC");
  // The era's place depends on the language: Japanese puts it before the whole date, English and
  // German after it.
  EXPECT_EQ(formatDateByPreference(ides, "ja_JP"), "紀元前15/03/44");
  EXPECT_EQ(formatDateByPreference(ides, "de_DE"), "15/03/44 v. Chr.");

  settings.setDateFormat(AppDateFormat::automatic);
  EXPECT_EQ(formatDisplayDate({"en_US"}, ides), "Mar 15, 44 BC");
  EXPECT_EQ(formatDisplayDate({"ja_JP"}, ides), "紀元前44年3月15日");
  // The ISO form keeps the signed year, padded to four digits after the minus, and writes no era.
  EXPECT_EQ(formatIsoDate(ides), "-0043-03-13");
}

TEST_F(DateFormattersTest, YearsArePaddedOnlyInIsoDates) {
  settings.setDateFormat(AppDateFormat::yyyyMmDdSlash);
  EXPECT_EQ(formatIsoDate(DateTime::utc(2024, 3, 3)), "2024-03-03");
  EXPECT_EQ(formatIsoDate(DateTime::utc(800, 1, 5)), "0800-01-05");
  // 1 January 800 in the Julian calendar is 5 January in the proleptic one.
  EXPECT_EQ(formatDateByPreference(DateTime::utc(800, 1, 5)), "800/01/01");
  EXPECT_EQ(twoDigits(7), "07");
  // Two is a minimum width: longer numbers are written in full, not cut.
  EXPECT_EQ(twoDigits(123), "123");
}

TEST_F(DateFormattersTest, ClockFormatsWriteTheTimeOfDay) {
  const DateTime time = DateTime::utc(2024, 1, 5, 7, 5, 9);
  const DateTime evening = DateTime::utc(2024, 1, 5, 19, 30, 0);
  // The military clock drops the colons but keeps the leading zero, with or without seconds.
  settings.setClockFormat(ClockFormat::military);
  EXPECT_EQ(formatClockTime({"en_US"}, time), "0705");
  EXPECT_EQ(formatTimeWithSeconds({"en_US"}, time), "070509");

  settings.setClockFormat(ClockFormat::hour24);
  EXPECT_EQ(formatClockTime({"en_US"}, evening), "19:30");
  EXPECT_EQ(formatTimeWithSeconds({"de_DE"}, time), "07:05:09");

  settings.setClockFormat(ClockFormat::hour12);
  EXPECT_EQ(formatClockTime({"en_US"}, evening), "7:30" + kNnbsp + "PM");
  EXPECT_EQ(formatTimeWithSeconds({"en_US"}, time), "7:05:09" + kNnbsp + "AM");
  EXPECT_EQ(formatClockTime({"de_DE"}, evening), "7:30 PM") << "a pattern built for a 24-hour locale";
  EXPECT_EQ(formatClockTime({"ja_JP"}, evening), "午後7:30");
  // In the 0-11 count a quarter past noon is 0:15, where an English clock would show 12:15.
  EXPECT_EQ(formatClockTime({"ja_JP"}, DateTime::utc(2024, 1, 5, 12, 15)), "午後0:15") << "K counts 0-11";

  // With the system clock the flag in the context decides, not the locale: en_US with true still
  // writes 19:30.
  settings.setClockFormat(ClockFormat::system);
  EXPECT_EQ(formatClockTime({"en_US", true}, evening), "19:30");
  EXPECT_EQ(formatClockTime({"en_US", false}, evening), "7:30" + kNnbsp + "PM");
  EXPECT_TRUE(uses24HourClock({"en_US", true}));
  EXPECT_FALSE(uses24HourClock({"en_US", false}));
}

// The platform's clock: its own locale's where it has one; where it has none
// (C or POSIX), the interface language's.
TEST_F(DateFormattersTest, ThePlatformClockFallsBackToTheViewsLocale) {
  // ICU's default locale is shared by the whole process, so it is saved here and set back after
  // the loop.
  const icu::Locale saved = icu::Locale::getDefault();
  // ICU functions do nothing when handed a status that already holds a failure, so it has to start
  // as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  struct Case {
    const char* platform;
    const char* view;
    bool uses24Hour;
  };
  // The view's locale counts only under en_US_POSIX: de turns that to 24 hours, but en_US with the
  // same view stays at 12. With neither to go by, the answer is the 12-hour clock.
  const Case cases[] = {
      {"en_US_POSIX", "de", true},  {"en_US_POSIX", "ar", false}, {"en_US_POSIX", "en", false},
      {"en_US_POSIX", "", false},   {"en_US", "de", false},       {"de_DE", "en", true},
      {"fr_FR", "", true},
  };
  for (const auto& c : cases) {
    icu::Locale::setDefault(icu::Locale(c.platform), status);
    EXPECT_EQ(platformUses24HourClock(c.view), c.uses24Hour) << c.platform << " / " << c.view;
  }
  icu::Locale::setDefault(saved, status);
}

TEST_F(DateFormattersTest, TwelveHourPatternsByLanguage) {
  struct Case {
    const char* locale;
    bool seconds;
    std::string pattern;
  };
  // Seconds go directly after the minutes, so the day period stays last in English, German and
  // French and first in Chinese, Japanese and Korean. Only the English patterns have the narrow
  // space.
  const Case cases[] = {
      {"en_US", false, "h:mm" + kNnbsp + "a"}, {"en_US", true, "h:mm:ss" + kNnbsp + "a"}, {"de_DE", false, "h:mm a"},
      {"fr_FR", true, "h:mm:ss a"}, {"zh_CN", false, "ah:mm"},    {"zh_CN", true, "ah:mm:ss"},
      {"ja_JP", false, "aK:mm"},    {"ja_JP", true, "aK:mm:ss"},  {"ko_KR", false, "a h:mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(twelveHourPattern(c.locale, c.seconds), c.pattern) << c.locale;
}

TEST_F(DateFormattersTest, DateTimeIsShownInTheDeviceZone) {
  // Kathmandu is 5:45 ahead of UTC, so 20:00 becomes 01:45 on the next day. Date and time must
  // both come from the converted value, or the text would pair 01:45 with 5 January.
  orvane::testing::ScopedTimeZone zone("Asia/Kathmandu");
  settings.setDateFormat(AppDateFormat::yyyyMmDdDash);
  settings.setClockFormat(ClockFormat::hour24);
  EXPECT_EQ(formatDateTime({"en_US"}, DateTime::utc(2024, 1, 5, 20, 0)), "2024-01-06 01:45");
}

}  // namespace
}  // namespace orvane::common
