/*
 * Feeds the fixtures and some hand-made lines to the text parsers and compares the days that come
 * back. Observed products turn directly into GeomagneticDay records, while the 3-day and 27-day
 * forecasts first give rows of their own, which breakdownToDay and outlookToDay convert. Damaged
 * input is expected to show up as an absent value, a shorter list or an empty one. The tests share
 * only the constant fixtures and change copies of them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "space_weather_fixtures.h"
#include "weather/space_weather/core/eisn_sunspots.h"
#include "weather/space_weather/core/gfz_kp_texts.h"
#include "weather/space_weather/core/noaa_geomagnetic_products.h"
#include "weather/space_weather/core/noaa_product_header.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {
namespace {

using Kp = std::vector<std::optional<double>>;
using Ap = std::vector<std::optional<int>>;
// One name that fits both Kp and Ap lists, since nullopt converts to an optional of either type.
constexpr auto none = std::nullopt;

TEST(SpaceWeatherValues, DayKeysBartelsDaysAndKpFromAp) {
  // The key is year * 1000 + day of year: 1 February is day 31 + 1 = 32, giving 2026032.
  EXPECT_EQ(dayOfYearKey({2026, 2, 1}), 2026032);
  // In a leap year 31 December is day 366, so the key needs all three of its day digits.
  EXPECT_EQ(dayOfYearKey({2024, 12, 31}), 2024366);
  // The first day of rotation 1, and the day before it is the last of rotation 0.
  EXPECT_EQ(bartelsRotation(SpaceWeatherDate{1832, 2, 8}.millisecondsSinceEpoch()).rotation, 1);
  EXPECT_EQ(bartelsDay(SpaceWeatherDate{1832, 2, 8}.millisecondsSinceEpoch()), 1);
  EXPECT_EQ(bartelsDay(SpaceWeatherDate{1832, 2, 7}.millisecondsSinceEpoch()), 27);
  // 1832 is a leap year: 27 days after 8 February is 6 March.
  EXPECT_EQ(bartelsDay(SpaceWeatherDate{1832, 3, 6}.millisecondsSinceEpoch()), 1);
  EXPECT_EQ(bartelsRotation(SpaceWeatherDate{1832, 3, 6}.millisecondsSinceEpoch()).rotation, 2);

  // Kp is interpolated between table points: ap 2 lies two thirds of the way from 0 to 3, hence
  // 2/3. Negative ap gives 0, and the large values from 331 to 1000 all give 9.
  const std::vector<std::pair<int, double>> cases = {
      {-5, 0}, {0, 0}, {2, 2.0 / 3}, {3, 1}, {15, 3 + 5.0 / 11}, {400, 9}, {401, 9}, {331, 9}, {1000, 9}};
  for (const auto& [ap, kp] : cases) EXPECT_NEAR(kpFromAp(ap), kp, 1e-12) << ap;
}

TEST(SpaceWeatherValues, LenientNumbersAndMonthNames) {
  // Leading zeros do not make the number octal; the 45-day product pads its ap values this way.
  EXPECT_EQ(lenientInt("005"), 5);
  EXPECT_EQ(lenientInt("-1"), -1);
  EXPECT_EQ(lenientInt("+7"), 7);
  EXPECT_EQ(lenientInt("2.5"), none);
  EXPECT_EQ(lenientInt("++7"), none);
  // A number too large for a 32-bit int counts as unreadable and is neither wrapped nor clamped.
  EXPECT_EQ(lenientInt("99999999999"), none);
  EXPECT_EQ(lenientDouble("2.33"), 2.33);
  EXPECT_EQ(lenientDouble("-1.00"), -1.0);
  // Common number parsers accept "nan" as a value. Here it has to be none, because a NaN would
  // compare unequal even to itself.
  EXPECT_EQ(lenientDouble("nan"), none);
  EXPECT_EQ(lenientDouble(""), none);
  EXPECT_EQ(monthFromName("DEC"), 12);
  EXPECT_EQ(monthFromName("sept"), 9);
  EXPECT_EQ(monthFromName("Xyz"), none);
}

// The title loses its trailing file name, the word "Table" before it and the spaces between. Title
// and issue time are read independently, so a bad date keeps the title and a missing title keeps
// the time, but a header of one line gives neither.
TEST(ProductHeader, TitleSuffixesAndIssueTime) {
  struct Case {
    std::vector<std::string_view> lines;
    std::string title;
    std::optional<std::int64_t> issued;
  };
  // Issue times are hhmm in UTC, counted from this midnight: 1205 adds 12 hours and 5 minutes.
  const std::int64_t dec16 = SpaceWeatherDate{2026, 12, 16}.millisecondsSinceEpoch();
  const std::vector<Case> cases = {
      {{":Product: 3-Day Forecast", ":Issued: 2026 Dec 16 0030 UTC"}, "3-Day Forecast", dec16 + 30 * 60'000},
      {{":Product: 27-day Space Weather Outlook Table 27DO.txt", ":Issued: 2026 Dec 16 1205 UTC"},
       "27-day Space Weather Outlook", dec16 + 12 * 3'600'000 + 5 * 60'000},
      {{":Product: 45 Day AP Forecast  45DF.txt", "junk"}, "45 Day AP Forecast", none},
      {{":Product: Daily Geomagnetic Data          DGD.txt", ":Issued: 2026 Xyz 16 0030 UTC"},
       "Daily Geomagnetic Data", none},
      {{"Daily report", ":Issued: 2026 Dec 16 0030 UTC"}, "", dec16 + 30 * 60'000},
      {{":Product: One line only"}, "", none},
  };
  for (const auto& c : cases) {
    const auto header = parseProductHeader(c.lines);
    EXPECT_EQ(header.title, c.title) << c.lines[0];
    EXPECT_EQ(header.issued, c.issued) << c.lines[0];
  }
}

// Rows are grouped by date, and the start hour divided by 3 picks the slot, so 3.0 goes to index 1
// and 21.0 to index 7. A day has eight slots however few rows it got.
TEST(GfzNowcast, SlotsDaysAndDailyAp) {
  const auto days = parseGfzNowcast(fixtures::kNowcast);
  ASSERT_EQ(days.size(), 2u);
  const GeomagneticDay& first = days[0];
  EXPECT_EQ(first.year, 2026);
  // 16 December of a common year: 334 days up to the end of November, plus 16.
  EXPECT_EQ(first.dayOfYear, 350);
  // Hour 21.0 fills slot 7 (its -1 values stay none); hour 22.5 would be slot 8 and is skipped.
  EXPECT_EQ(first.kp, (Kp{2.333, 3.0, none, none, none, none, none, none}));
  EXPECT_EQ(first.ap, (Ap{9, 15, none, none, none, none, none, none}));
  EXPECT_EQ(first.dailyAp, 12);  // (9 + 15) / 2
  EXPECT_EQ(first.source, "GFZ");
  EXPECT_FALSE(first.isForecast);
  EXPECT_EQ(first.bartelsDay, bartelsDay(SpaceWeatherDate{2026, 12, 16}.millisecondsSinceEpoch()));
  EXPECT_EQ(days[1].dayOfYear, 351);
  // Only one slot is filled, so the mean is that slot's own ap; empty slots do not pull it down.
  EXPECT_EQ(days[1].dailyAp, 6);
}

TEST(GfzNowcast, DamagedLinesAreSkipped) {
  // The second column, 04.50 in all these rows, has no say in the slot: the 06.0 row still lands
  // in index 2. That last row also ends in a bare carriage return and has to be read all the same.
  const std::string text =
      "2026 12 16 03.0 04.50 x x 2.0 7 0\n"   // a later line of the same slot overwrites
      "2026 12 16 03.0 04.50 x x 4.0 27 0\n"
      "2026 12 16 xx 04.50 x x 4.0 27 0\n"    // no hour
      "2026 13 16 03.0 04.50 x x 4.0 27 0\n"  // no month 13
      "2026 12 16 03.0 04.50 x x\n"           // too few fields
      " # an indented comment is a data line that does not read\n"
      "2026 12 16 06.0 04.50 x x 4.0 -3 0\r";
  const auto days = parseGfzNowcast(text);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].kp[1], 4.0);
  EXPECT_EQ(days[0].ap[1], 27);
  EXPECT_EQ(days[0].kp[2], 4.0);
  // Kp and ap of one row are judged separately, so the negative ap becomes none while Kp 4.0 from
  // the same row stays.
  EXPECT_EQ(days[0].ap[2], none);
  EXPECT_EQ(days[0].dailyAp, 27);
  EXPECT_TRUE(parseGfzNowcast("").empty());
}

// Each row holds three stations' worth of A and K values. The expected 6 and 9 come from the last
// group, so reading the first would give 5 and -1 instead.
TEST(DailyGeomagneticIndices, PlanetaryColumnsAndRunTogetherValues) {
  const auto days = parseDailyGeomagneticIndices(fixtures::kDailyIndices);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].dayOfYear, 349);
  EXPECT_EQ(days[0].dailyAp, 6);
  EXPECT_EQ(days[0].kp, (Kp{1.33, 1.67, 1.00, 1.33, 2.00, 1.67, 1.00, 1.33}));
  // The product lists eight Kp values but no three-hour ap, so the list is empty and not eight
  // times none.
  EXPECT_TRUE(days[0].ap.empty());
  EXPECT_EQ(days[0].source, "Daily Geomagnetic Data");
  const std::int64_t issued = SpaceWeatherDate{2026, 12, 17}.millisecondsSinceEpoch() + (2 * 60 + 25) * 60'000;
  EXPECT_EQ(days[0].issuedAt, issued);
  // "2.33-1.00" comes apart and the -1.00 becomes none.
  EXPECT_EQ(days[1].kp, (Kp{2.33, none, 2.33, 1.67, 1.67, 1.33, 1.00, 2.00}));
  EXPECT_EQ(days[1].dailyAp, 9);
  EXPECT_FALSE(days[1].isForecast);
  // The first 14 lines are the header, whatever they hold.
  EXPECT_TRUE(parseDailyGeomagneticIndices(fixtures::kDailyIndices.substr(0, 200)).empty());
}

TEST(ThreeDayForecast, BreakdownTable) {
  // The current year passed in is 2000, yet the dates come out in 2026: a year in the breakdown
  // heading takes precedence.
  const auto days = parseThreeDayForecast(fixtures::kThreeDay, 2000);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].date, (SpaceWeatherDate{2026, 12, 16}));
  EXPECT_EQ(days[2].date, (SpaceWeatherDate{2026, 12, 18}));
  // Days are the columns of the table, so one day's Kp list is read downwards through the eight
  // rows.
  EXPECT_EQ(days[0].kp, (Kp{2.67, 2.33, 1.67, 1.33, 1.67, 2.00, 2.67, 3.33}));
  // The storm-level note after 5.00 is dropped.
  EXPECT_EQ(days[1].kp.front(), 5.00);
  EXPECT_EQ(days[2].kp.front(), 3.00);
  EXPECT_EQ(days[0].productTitle, "3-Day Forecast");
  const GeomagneticDay asDay = breakdownToDay(days[1]);
  EXPECT_TRUE(asDay.isForecast);
  EXPECT_EQ(asDay.dayOfYear, 351);
  EXPECT_TRUE(asDay.ap.empty());
  // The table has Kp only, and no daily ap is worked out from it.
  EXPECT_EQ(asDay.dailyAp, none);
  EXPECT_EQ(asDay.issuedAt, days[1].issued);
}

TEST(ThreeDayForecast, StructureNotFound) {
  std::string shortRow = fixtures::kThreeDay;
  // The replaced piece is 30 characters long, the whole value part of the 03-06UT row.
  shortRow.replace(shortRow.find("2.33         4.33         2.67"), 30, "2.33 4.33 2.67");
  const auto shortened = parseThreeDayForecast(shortRow, 2026);
  ASSERT_EQ(shortened.size(), 3u);
  EXPECT_EQ(shortened[0].kp.size(), 7u);  // the row with one-space gaps adds nothing
  // Nothing holds the lost row's place: 1.67 from 06-09UT moves up to index 1, so an index stands
  // for a fixed time of day only when the list has eight values.
  EXPECT_EQ(shortened[0].kp[1], 1.67);

  std::string negative = fixtures::kThreeDay;
  // The substitute is four characters long like 2.67, so the column spacing does not change and
  // only the sign is tested.
  negative.replace(negative.find("2.67         5.00 (G1)"), 4, "-1.0");
  EXPECT_EQ(parseThreeDayForecast(negative, 2026)[0].kp[0], std::nullopt);

  std::string yearTurn = fixtures::kThreeDay;
  // The one year at the end counts for both dates, which puts 31 December after 2 January, and a
  // range running backwards has no days.
  yearTurn.replace(yearTurn.find("Dec 16-Dec 18 2026"), 18, "Dec 31-Jan 02 2027");
  EXPECT_TRUE(parseThreeDayForecast(yearTurn, 2026).empty());

  // Dropping 60 characters removes the 21-00UT row and the tail of the row before it. A table cut
  // short this way gives no days at all, not days with fewer values.
  EXPECT_TRUE(parseThreeDayForecast(fixtures::kThreeDay.substr(0, fixtures::kThreeDay.size() - 60), 2026).empty());
  EXPECT_TRUE(parseThreeDayForecast(":Product: 3-Day Forecast\n:Issued: x\nnothing", 2026).empty());
}

TEST(ThreeDayForecast, BreakdownDates) {
  struct Case {
    std::string text;
    std::vector<SpaceWeatherDate> dates;
  };
  // A start date without a year takes the year of the end date, and the current year, 2030 here,
  // is used only if neither has one. Anything but two readable dates gives an empty list.
  const std::vector<Case> cases = {
      {"Dec 16-Dec 18 2026", {{2026, 12, 16}, {2026, 12, 17}, {2026, 12, 18}}},
      {"Feb 27-Mar 01", {{2030, 2, 27}, {2030, 2, 28}, {2030, 3, 1}}},  // the current year
      {"Dec 30 2026-Jan 01 2027", {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}}},
      {"Dec 16", {}},
      {"Dec 16-Dec 18-Dec 19", {}},
      {"Xyz 16-Dec 18 2026", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseBreakdownDates(c.text, 2030), c.dates) << c.text;
  // The range spans 59 days, but the list stops at 10, which bounds the work a garbled heading can
  // cause.
  EXPECT_EQ(parseBreakdownDates("Jan 01-Feb 28 2026", 2026).size(), 10u);
}

TEST(TwentySevenDayOutlook, RowsAndForecastDays) {
  const auto days = parseTwentySevenDayOutlook(fixtures::kTwentySevenDay);
  ASSERT_EQ(days.size(), 2u);  // the unknown month is skipped
  EXPECT_EQ(days[0], (OutlookDay{{2026, 12, 18}, 4.0, 12, "27-day Space Weather Outlook",
                                 SpaceWeatherDate{2026, 12, 15}.millisecondsSinceEpoch() + 72 * 60'000}));
  const GeomagneticDay asDay = outlookToDay(days[1]);
  // The outlook has one largest Kp for the whole day, so the list has a single entry and not
  // eight.
  EXPECT_EQ(asDay.kp, (Kp{2.0}));
  EXPECT_EQ(asDay.dailyAp, 5);
  EXPECT_TRUE(asDay.isForecast);
  EXPECT_EQ(asDay.source, "27-day Space Weather Outlook");
  EXPECT_EQ(asDay.bartelsDay, bartelsDay(SpaceWeatherDate{2026, 12, 19}.millisecondsSinceEpoch()));
}

TEST(FortyFiveDayForecast, ApBlockOnly) {
  const auto days = parseFortyFiveDayForecast(fixtures::kFortyFiveDay);
  // Five different dates, 17 to 21 December, remain. 22Dec26 has no ap after it, and the flux
  // pairs belong to another block.
  ASSERT_EQ(days.size(), 5u);
  EXPECT_EQ(days[0].date, (SpaceWeatherDate{2026, 12, 17}));
  EXPECT_EQ(days[0].ap, 7);  // the later pair of the same date wins, the place stays
  EXPECT_EQ(days[1].ap, 10);
  // The text gives only ap; Kp is worked out from it, 0 for ap 0 and 9 for ap 400.
  EXPECT_EQ(days[2].kp, 0.0);
  EXPECT_EQ(days[3].kp, 9.0);
  EXPECT_EQ(days[4].date, (SpaceWeatherDate{2026, 12, 21}));  // the odd last field is ignored
  EXPECT_EQ(days[0].productTitle, "45 Day AP Forecast");
  // Pairs count only after the AP heading, so the same kind of text without it gives nothing.
  EXPECT_TRUE(parseFortyFiveDayForecast("17Dec26 005 18Dec26 010\n").empty());
}

// The form is exactly seven characters: two-digit day, month name in any case, and two-digit year
// added to 2000, so 00 means 2000. A leading space or a four-digit year is refused.
TEST(FortyFiveDayForecast, CompactDates) {
  EXPECT_EQ(parseCompactDate("17Dec26"), (SpaceWeatherDate{2026, 12, 17}));
  EXPECT_EQ(parseCompactDate("01jan00"), (SpaceWeatherDate{2000, 1, 1}));
  for (const char* text : {"17Dec2026", "7Dec26", "17Xyz26", " 17Dec26", ""}) {
    EXPECT_EQ(parseCompactDate(text), none) << text;
  }
}

TEST(Eisn, SunspotNumbersByDay) {
  const auto numbers = parseEisn(fixtures::kEisn);
  // Keys are year * 1000 + day of year. The -1 for 16 December leaves 2026350 out of the map, and
  // the second row for the 17th replaces 118 with 121.
  EXPECT_EQ(numbers, (std::map<int, int>{{2026349, 130}, {2026351, 121}}));
  EXPECT_TRUE(parseEisn("").empty());
}

// A GFZ archive line with the fields at their columns.
std::string archiveLine(const std::string& date, const std::string& bartels, const std::vector<std::string>& kp,
                        const std::vector<std::string>& ap, const std::string& dailyAp, const std::string& sn,
                        std::size_t length = 160) {
  std::string line(length, ' ');
  // Right-aligns a value so that its last character is in column end, counted from 1. The value
  // must not be longer than end, and a field past the end of the line is left out.
  const auto put = [&](std::size_t end, const std::string& value) {
    if (end <= line.size()) line.replace(end - value.size(), value.size(), value);
  };
  put(10, date);
  put(32, bartels);
  // Kp fields end at columns 39, 46 and so on to 88, and the ap fields below at 93, 98 up to 128.
  for (std::size_t j = 0; j < kp.size(); ++j) put(39 + 7 * j, kp[j]);
  for (std::size_t j = 0; j < ap.size(); ++j) put(93 + 5 * j, ap[j]);
  put(134, dailyAp);
  put(138, sn);
  return line;
}

TEST(KpArchive, FixedColumns) {
  const std::vector<std::string> kp = {"0.333", "1.000", "-1.000", "2.667", "2.333", "1.667", "1.000", "0.667"};
  const std::vector<std::string> ap = {"2", "4", "-1", "12", "9", "6", "4", "3"};
  // In the 155-character line every field still fits, as the last ends at column 138, so its
  // length is the only thing wrong with it.
  const std::string text = "#YYY MM DD days\n" + archiveLine("2024 03 01", "14", kp, ap, "5", "87") + "\n" +
                           archiveLine("2024 03 02", "15", kp, ap, "5", "87", 155) + "\n" +
                           archiveLine("20x4 03 03", "16", kp, ap, "5", "87") + "\n" +
                           archiveLine("2024 03 04", "  ", kp, ap, "---", "-1") + "\n";
  const auto days = parseKpArchiveText(text);
  ASSERT_EQ(days.size(), 2u);  // the 155-character line and the damaged year are skipped
  EXPECT_EQ(days[0].year, 2024);
  // 2024 is a leap year: 31 + 29 + 1 = 61.
  EXPECT_EQ(days[0].dayOfYear, 61);
  EXPECT_EQ(days[0].bartelsDay, 14);
  EXPECT_EQ(days[0].kp, (Kp{0.333, 1.0, none, 2.667, 2.333, 1.667, 1.0, 0.667}));
  // Unlike in the nowcast, an ap of -1 is kept as it stands, as is a sunspot number of -1 below;
  // only the Kp of -1.000 turns into none.
  EXPECT_EQ(days[0].ap, (Ap{2, 4, -1, 12, 9, 6, 4, 3}));
  EXPECT_EQ(days[0].dailyAp, 5);
  EXPECT_EQ(days[0].sunspotNumber, 87);
  EXPECT_EQ(days[0].source, "GFZ");
  EXPECT_EQ(days[1].dayOfYear, 64);
  // A blank field and the "---" of the daily ap each become none without costing the rest of the
  // line.
  EXPECT_EQ(days[1].bartelsDay, none);
  EXPECT_EQ(days[1].dailyAp, none);
  EXPECT_EQ(days[1].sunspotNumber, -1);
}

}  // namespace
}  // namespace orvane::weather
