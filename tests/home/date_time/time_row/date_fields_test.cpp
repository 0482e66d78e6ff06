/*
 * Checks the date fields shown for a wall clock, together with the small helpers for the day
 * period and the day difference. The order and separators of the fields come from the format
 * setting or, when that is automatic, from the locale.
 */
#include "home/date_time/time_row/date_fields.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using F = common::AppDateFormat;
using K = DateFieldKind;

// Flattens the fields so that texts and separators are compared in one string. An empty last
// separator shows as two bars: "01|/|05|/|2024||".
std::string joined(const DateFields& fields) {
  std::string out;
  for (const DateField& field : fields) out += field.text + "|" + field.separator + "|";
  return out;
}

TEST(DateFieldsFor, FollowsTheFormatSettingOrTheLocale) {
  struct Case {
    base::WallClock shown;
    const char* locale;
    F format;
    const char* fields;
  };
  const base::WallClock jan5{2024, 1, 5, 10, 20, 30, 0, 0};
  // With a fixed format the locale affects neither order nor month name: Japanese still gives
  // "Jan".
  const Case cases[] = {
      {jan5, "en_US", F::automatic, "01|/|05|/|2024||"},
      {jan5, "de_DE", F::automatic, "05|.|01|.|2024||"},
      {jan5, "ko_KR", F::automatic, "2024|. |01|. |05|.|"},
      {jan5, "ja_JP", F::dMmmYyyy, "05| |Jan| |2024||"},
      {jan5, "en_US", F::mmmDYyyy, "Jan| |05|, |2024||"},
      {jan5, "fr_FR", F::yyyyMmDdSlash, "2024|/|01|/|05||"},
      {jan5, "en_US", F::yyyyMmDdDash, "2024|-|01|-|05||"},
      {jan5, "en_US", F::ddMmYyyySlash, "05|/|01|/|2024||"},
      {jan5, "en_US", F::ddMmYyyyDash, "05|-|01|-|2024||"},
      {jan5, "en_US", F::ddMmYyyyDot, "05|.|01|.|2024||"},
      {jan5, "en_US", F::mmDdYyyy, "01|/|05|/|2024||"},
      // 1 March 1500 (proleptic Gregorian) is 20 February in the Julian calendar.
      {{1500, 3, 1, 12, 0, 0, 0, 0}, "en_US", F::yyyyMmDdDash, "1500|-|02|-|20||"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(dateFieldsFor(c.shown, c.locale, c.format)), c.fields) << c.locale;
  }
}

TEST(DateFieldsFor, AYearBeforeOneCarriesItsEra) {
  // Year 0 is 1 BC in this numbering, so -43 is 44 BC. The checks only look for both parts and
  // leave their order and spacing open.
  const DateFields fields = dateFieldsFor({-43, 3, 15, 12, 0, 0, 0, 0}, "en_US", F::yyyyMmDdDash);
  EXPECT_EQ(fields[0].kind, K::year);
  EXPECT_NE(fields[0].text.find("44"), std::string::npos) << fields[0].text;
  EXPECT_NE(fields[0].text.find("BC"), std::string::npos) << fields[0].text;
}

TEST(DayPeriodLeads, ByTheLocalePattern) {
  EXPECT_FALSE(dayPeriodLeads("en_US"));
  EXPECT_TRUE(dayPeriodLeads("ko_KR"));
  EXPECT_TRUE(dayPeriodLeads("zh_CN"));
  EXPECT_FALSE(dayPeriodLeads("de_DE"));
}

TEST(SplitDayPeriod, TwoWordsOrTwoLettersStack) {
  struct Case {
    QString text;
    std::optional<std::pair<QString, QString>> parts;
  };
  // A split needs either two letters or two non-empty words. "a.m." has no space, "A1" has a
  // digit, and the outer space in " PM" leaves one word empty, so these stay whole.
  const Case cases[] = {
      {"a.m.", std::nullopt},
      {"AM", std::pair<QString, QString>{"A", "M"}},
      {"午前", std::pair<QString, QString>{"午", "前"}},
      {"오후", std::pair<QString, QString>{"오", "후"}},
      {"p. m.", std::pair<QString, QString>{"p.", "m."}},
      {"vorm.", std::nullopt},
      {"PMX", std::nullopt},
      {" PM", std::nullopt},
      {"A1", std::nullopt},
      {"AM ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(splitDayPeriod(c.text), c.parts) << c.text.toStdString();
}

TEST(DayOffset, CountsCalendarDaysOfTheZone) {
  // Dates are compared, not elapsed time: 00:01 on the next day is two minutes later yet counts as
  // 1, while 00:00 on the same day counts as 0. The last case is -366 because 29 February 2024
  // lies in between.
  const base::WallClock now{2024, 3, 10, 23, 59, 0, 0, 0};
  EXPECT_EQ(dayOffset({2024, 3, 11, 0, 1, 0, 0, 0}, now), 1);
  EXPECT_EQ(dayOffset({2024, 3, 10, 0, 0, 0, 0, 0}, now), 0);
  EXPECT_EQ(dayOffset({2024, 3, 9, 23, 0, 0, 0, 0}, now), -1);
  EXPECT_EQ(dayOffset({2023, 3, 10, 12, 0, 0, 0, 0}, now), -366);
}

}  // namespace
}  // namespace orvane::home
