#include "common/format/historical_date_format.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::common {
namespace {

using base::DateTime;

TEST(HistoricalDateFormatTest, YearTextsCarryTheLocalesEra) {
  struct Case {
    std::int64_t year;
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {1582, "en_US", "1582"}, {1, "en_US", "1"},     {0, "en_US", "1 BC"},     {-43, "en_US", "44 BC"},
      {-43, "de_DE", "44 v. Chr."}, {0, "ja_JP", "紀元前1"}, {-43, "ja-JP", "紀元前44"},
  };
  for (const Case& c : cases) EXPECT_EQ(yearTextWithEra(c.year, c.locale), c.text) << c.year << " " << c.locale;
}

TEST(HistoricalDateFormatTest, EraIsAppendedOnlyBeforeYearOne) {
  EXPECT_EQ(appendEraToDateText("15/03/44", -43, "en_US"), "15/03/44 BC");
  EXPECT_EQ(appendEraToDateText("15/03/44", -43, "ja_JP"), "紀元前15/03/44");
  for (const std::int64_t year : {1, 1582, 2024}) {
    EXPECT_EQ(appendEraToDateText("any text", year, "en_US"), "any text") << year;
    EXPECT_EQ(appendEraToDateText("any text", year, "ja_JP"), "any text") << year;
  }
}

TEST(HistoricalDateFormatTest, PatternsAroundTheReform) {
  struct Case {
    DateTime date;
    const char* pattern;
    std::optional<HistoricalCalendar> calendar;
    const char* text;
  };
  const Case cases[] = {
      // The first Gregorian day stays as it is; the day before is Julian 4 October.
      {DateTime::utc(1582, 10, 15), "d MMMM y", std::nullopt, "15 October 1582"},
      {DateTime::utc(1582, 10, 14), "d MMMM y", std::nullopt, "4 October 1582"},
      {DateTime::utc(1582, 10, 14), "d MMMM y", HistoricalCalendar::gregorian, "14 October 1582"},
      // Through the proxy 2000-02-29, with the year from the literal.
      {DateTime::utc(1500, 3, 10), "d MMMM y", std::nullopt, "29 February 1500"},
      // The weekday is that of the real day: Julian 4 October 1582 was a Thursday.
      {DateTime::utc(1582, 10, 14), "EEEE, d MMM y", std::nullopt, "Thursday, 4 Oct 1582"},
      {DateTime::utc(1582, 10, 14), "EEE d", std::nullopt, "Thu 4"},
      // The era run and the space before it go: the year literal carries the era.
      {DateTime::utc(-43, 3, 13), "d MMMM y G", std::nullopt, "15 March 44 BC"},
      {DateTime::utc(0, 1, 1), "d MMM y", std::nullopt, "3 Jan 1 BC"},
      {DateTime::utc(0, 1, 1), "d MMM y", HistoricalCalendar::gregorian, "1 Jan 1 BC"},
      // A quoted word before the year is kept as written.
      {DateTime::utc(1000, 6, 1), "'Year' y", std::nullopt, "Year 1000"},
      // Clock fields come from the date-time itself.
      {DateTime::utc(1500, 3, 10, 21, 5, 7), "d MMM y HH:mm:ss", std::nullopt, "29 Feb 1500 21:05:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatPatternInCalendar(c.date, c.pattern, "en_GB", c.calendar), c.text) << c.pattern;
  }
}

TEST(HistoricalDateFormatTest, OtherLanguages) {
  EXPECT_EQ(formatPatternInCalendar(DateTime::utc(0, 1, 1), "y年M月d日", "ja_JP"), "紀元前1年1月3日");
  EXPECT_EQ(formatPatternInCalendar(DateTime::utc(-43, 3, 13), "d. MMMM y", "de_DE"), "15. März 44 v. Chr.");
}

TEST(HistoricalDateFormatTest, DateFormatsFallBackToTheNumericDate) {
  const DateTime today = DateTime::utc(2024, 1, 5);
  EXPECT_EQ(formatDateInCalendar({"d MMM y", "en_GB"}, today), "5 Jan 2024");
  EXPECT_EQ(formatDateInCalendar({"", "en_US"}, today), "1/5/2024");
  EXPECT_EQ(formatDateInCalendar({"", "en_US"}, DateTime::utc(1500, 3, 10)), "2/29/1500");
  EXPECT_EQ(formatDateInCalendar({"d MMM y", "en_GB"}, DateTime::utc(-43, 3, 13)), "15 Mar 44 BC");
}

}  // namespace
}  // namespace orvane::common
