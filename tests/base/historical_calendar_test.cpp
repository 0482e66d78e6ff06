#include "base/historical_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::base {
namespace {

base::DateTime utcDate(std::int64_t year, int month, int day) { return base::DateTime::utc(year, month, day, 12); }

TEST(HistoricalCalendarTest, GregorianDayNumbers) {
  struct Case {
    std::int64_t year, month, day, jdn;
  };
  const Case cases[] = {
      {2000, 1, 1, 2451545}, {1582, 10, 15, 2299161}, {1582, 10, 14, 2299160},
      {1970, 1, 1, 2440588}, {-4713, 11, 24, 0},      {0, 1, 1, 1721060},
      {0, 2, 29, 1721119},   {-1, 12, 31, 1721059},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gregorianJulianDayNumber(c.year, c.month, c.day), c.jdn) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(HistoricalCalendarTest, JulianDatesOfDayNumbers) {
  struct Case {
    std::int64_t jdn;
    HistoricalDate date;
  };
  const Case cases[] = {
      {2299160, {1582, 10, 4, true}},   // the day before the reform
      {2299161, {1582, 10, 5, true}},   // the reform day read as Julian
      {0, {-4712, 1, 1, true}},         // the epoch of day numbers
      {1721060, {0, 1, 3, true}},       // Gregorian 0000-01-01
      {gregorianJulianDayNumber(1500, 3, 10), {1500, 2, 29, true}},
      {gregorianJulianDayNumber(-44, 3, 13), {-44, 3, 15, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(julianCalendarDateOfJdn(c.jdn), c.date) << c.jdn;
}

TEST(HistoricalCalendarTest, JulianRoundTripAcrossCenturies) {
  // Each Julian day number maps to a valid date, and consecutive numbers to
  // consecutive dates.
  HistoricalDate previous = julianCalendarDateOfJdn(1000000);
  for (std::int64_t jdn = 1000001; jdn < 1000000 + 3 * 365 * 400; jdn += 1) {
    const HistoricalDate d = julianCalendarDateOfJdn(jdn);
    const bool nextDay = d.year == previous.year && d.month == previous.month && d.day == previous.day + 1;
    const bool nextMonth = d.year == previous.year && d.month == previous.month + 1 && d.day == 1;
    const bool nextYear = d.year == previous.year + 1 && d.month == 1 && d.day == 1 && previous.month == 12;
    ASSERT_TRUE(nextDay || nextMonth || nextYear) << jdn;
    ASSERT_TRUE(d.day <= 29 || d.month != 2) << jdn;
    previous = d;
  }
}

TEST(HistoricalCalendarTest, DateToShowByCalendar) {
  struct Case {
    base::DateTime date;
    std::optional<HistoricalCalendar> calendar;
    HistoricalDate shown;
    bool needsRewrite;
  };
  const Case cases[] = {
      {utcDate(1582, 10, 15), std::nullopt, {1582, 10, 15, false}, false},
      {utcDate(1582, 10, 14), std::nullopt, {1582, 10, 4, true}, true},
      {utcDate(1582, 10, 14), HistoricalCalendar::julianBeforeReform, {1582, 10, 4, true}, true},
      {utcDate(1582, 10, 14), HistoricalCalendar::gregorian, {1582, 10, 14, false}, false},
      {utcDate(1500, 3, 10), std::nullopt, {1500, 2, 29, true}, true},
      {utcDate(2024, 2, 29), std::nullopt, {2024, 2, 29, false}, false},
      {utcDate(0, 1, 1), std::nullopt, {0, 1, 3, true}, true},
      // Years below 1 always take the rewriting path, also in the Gregorian calendar.
      {utcDate(0, 1, 1), HistoricalCalendar::gregorian, {0, 1, 1, false}, true},
      {utcDate(-43, 6, 1), HistoricalCalendar::gregorian, {-43, 6, 1, false}, true},
      {utcDate(1, 1, 1), HistoricalCalendar::gregorian, {1, 1, 1, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(historicalDateOf(c.date, c.calendar), c.shown) << c.date.toIso8601String();
    EXPECT_EQ(needsHistoricalFormatting(c.date, c.calendar), c.needsRewrite) << c.date.toIso8601String();
  }
}

TEST(HistoricalCalendarTest, DateFieldsAreReadInTheDateTimesOwnZone) {
  // 23:30 UTC on the day before the reform stays on that day whatever the device zone.
  const base::DateTime late = base::DateTime::utc(1582, 10, 14, 23, 30);
  EXPECT_EQ(historicalDateOf(late), (HistoricalDate{1582, 10, 4, true}));
}

TEST(HistoricalCalendarTest, YearTextsAndEraPlacement) {
  struct Case {
    std::int64_t year;
    const char* era;
    const char* locale;
    const char* yearText;
    const char* appended;  // appendEraText of "D"
  };
  const Case cases[] = {
      {2024, "BC", "en_US", "2024", "D"},
      {1, "BC", "en", "1", "D"},
      {0, "BC", "en_US", "1 BC", "D BC"},
      {-43, "BC", "en-GB", "44 BC", "D BC"},
      {-43, "av. J.-C.", "fr_FR", "44 av. J.-C.", "D av. J.-C."},
      {0, "紀元前", "ja_JP", "紀元前1", "紀元前D"},
      {-43, "公元前", "zh_Hant_TW", "公元前44", "公元前D"},
      {-9, "BC", "ko", "BC10", "BCD"},
      // Only the language counts: "kok" (Konkani) is not Korean.
      {-9, "BC", "kok_IN", "10 BC", "D BC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yearTextWithEraText(c.year, c.era, c.locale), c.yearText) << c.year << " " << c.locale;
    EXPECT_EQ(appendEraText("D", c.year, c.era, c.locale), c.appended) << c.year << " " << c.locale;
  }
}

TEST(HistoricalCalendarTest, QuotedLiterals) {
  EXPECT_EQ(quotedPatternLiteral("1500"), "'1500'");
  EXPECT_EQ(quotedPatternLiteral("44 v. Chr."), "'44 v. Chr.'");
  EXPECT_EQ(quotedPatternLiteral("it's"), "'it''s'");
  EXPECT_EQ(quotedPatternLiteral(""), "''");
}

TEST(HistoricalCalendarTest, PatternRewriting) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Year literal 'Y', short weekday 'S', long weekday 'L'.
  const Case cases[] = {
      {"d MMMM y G", "d MMMM 'Y'"},            // the era and its space go, the year literal has it
      {"d MMMM yyyy", "d MMMM 'Y'"},
      {"G y", " 'Y'"},                         // a space after the era stays
      {"y  G", "'Y' "},                        // only one space is removed
      {"EEE, MMM d, y", "'S', MMM d, 'Y'"},
      {"E d", "'S' d"},
      {"EEEE d", "'L' d"},
      {"EEEEE d", "'L' d"},
      {"'Year' y", "'Year' 'Y'"},              // a quoted word stays as written
      {"'y''s' y", "'y''s' 'Y'"},              // a doubled quote inside a literal is kept
      {"h 'o''clock' a", "h 'o''clock' a"},
      {"'unterminated y", "'unterminated y"},  // an open literal runs to the end
      {"y年M月d日", "'Y'年M月d日"},
      {"", ""},
      {"HH:mm:ss.SSS", "HH:mm:ss.SSS"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rewriteHistoricalPattern(c.pattern, "'Y'", "'S'", "'L'"), c.expected) << c.pattern;
  }
}

TEST(HistoricalCalendarTest, DatesAreEqualWhenAllFourFieldsAre) {
  const HistoricalDate julian{1582, 10, 4, true};
  EXPECT_EQ(julian, (HistoricalDate{1582, 10, 4, true}));
  EXPECT_NE(julian, (HistoricalDate{1582, 10, 4, false})) << "the same day in the other calendar";
  EXPECT_NE(julian, (HistoricalDate{1583, 10, 4, true}));
  EXPECT_NE(julian, (HistoricalDate{1582, 11, 4, true}));
  EXPECT_NE(julian, (HistoricalDate{1582, 10, 5, true}));
}

}  // namespace
}  // namespace orvane::base
