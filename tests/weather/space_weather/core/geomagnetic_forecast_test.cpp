/*
 * Checks the readers that turn the 3-day forecast text and the 27-day outlook text into
 * probabilities, dates and Kp points. parseGeomagneticForecast() is tested whole on the shared
 * fixture, and its parts, the probability row, day label and issue line readers, are tested alone
 * on short texts. The tests separate what makes a text unusable, which throws
 * GeomagneticForecastError, from what may be absent, which leaves an empty optional. The current
 * time is passed in, so year choice and observed flags do not depend on the day of the run.
 */
#include "weather/space_weather/core/geomagnetic_forecast.h"

#include <gtest/gtest.h>

#include <string>

#include "weather/space_weather/core/geomagnetic_forecast_fixtures.h"

namespace orvane::weather {
namespace {

using base::CalendarDate;
using base::DateTime;
using Row = std::array<int, 3>;

TEST(GeomagneticForecast, TheMonthTableIsExactAndCaseSensitive) {
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(monthOfAbbreviation(months[i]), i + 1) << months[i];
  // Near misses: other case, longer or shorter forms, empty text and a leading blank. The lookup
  // neither trims nor takes a prefix.
  for (const char* other : {"jan", "JAN", "January", "Ja", "Sept", "", " Jan"}) {
    EXPECT_EQ(monthOfAbbreviation(other), std::nullopt) << other;
  }
}

TEST(GeomagneticForecast, TheForecastTextIsReadWhole) {
  const GeomagneticForecast forecast =
      parseGeomagneticForecast(fixtures::kGeomagneticForecast, DateTime::local(2024, 1, 15, 23));
  // Values with a leading zero are decimal: "05" reads as 5 and "01" as 1.
  EXPECT_EQ(forecast.active, (Row{15, 10, 5}));
  EXPECT_EQ(forecast.minorStorm, (Row{10, 5, 1}));
  EXPECT_EQ(forecast.moderateStorm, (Row{1, 1, 1}));
  EXPECT_EQ(forecast.strongExtremeStorm, (Row{1, 1, 0})) << "found despite the hyphen";
  EXPECT_EQ(forecast.dayDates[0], (CalendarDate{2024, 1, 16}));
  EXPECT_EQ(forecast.dayDates[1], (CalendarDate{2024, 1, 17}));
  EXPECT_EQ(forecast.dayDates[2], (CalendarDate{2024, 1, 18}));
  EXPECT_EQ(forecast.issuedAt, DateTime::utc(2024, 1, 15, 22, 5));
}

TEST(GeomagneticForecast, AnyMissingProbabilityRowRefusesTheText) {
  for (const std::string label : {"Active ", "Minor storm ", "Moderate storm ", "Strong-Extreme storm "}) {
    std::string text = fixtures::kGeomagneticForecast;
    // Only the row's name changes and its numbers stay, so the refusal must come from the missing
    // label.
    text.replace(text.find(label), label.size(), "Quiet ");
    EXPECT_THROW(parseGeomagneticForecast(text, DateTime::local(2024, 1, 15)), GeomagneticForecastError) << label;
  }
  // The row matches but its first number does not fit an int. That throws, while a row that does
  // not match at all gives nullopt.
  EXPECT_THROW(findProbabilityRow("Active 99999999999/1/1", "Active"), GeomagneticForecastError);
}

TEST(GeomagneticForecast, AProbabilityRowIsFoundAcrossTheText) {
  EXPECT_EQ(findProbabilityRow("x\nActive    15/10/05\n", "Active"), (Row{15, 10, 5}));
  EXPECT_EQ(findProbabilityRow("Active\n  1/2/3", "Active"), (Row{1, 2, 3})) << "white space spans lines";
  EXPECT_EQ(findProbabilityRow("Active 1/2", "Active"), std::nullopt);
  EXPECT_EQ(findProbabilityRow("active 1/2/3", "Active"), std::nullopt) << "case-sensitive";
  EXPECT_EQ(findProbabilityRow("Active1/2/3", "Active"), std::nullopt) << "white space required";
  // The first "Active" is not followed by numbers, so the search has to go on to the next one
  // instead of giving up.
  EXPECT_EQ(findProbabilityRow("Active x\nActive 4/5/6", "Active"), (Row{4, 5, 6})) << "the first that matches";
  // Long runs, as a broken or hostile reply may hold, are read without deep recursion.
  const std::string spaces(300'000, ' ');
  EXPECT_EQ(findProbabilityRow("Active" + spaces + "1/2/3", "Active"), (Row{1, 2, 3}));
  EXPECT_EQ(parseIssuedTime(":Issued:" + spaces + "2024 Jan 15 2205 UTC"), DateTime::utc(2024, 1, 15, 22, 5));
  // The digits match the pattern at any length; it is the conversion to int that fails.
  EXPECT_THROW(findProbabilityRow("Active 1/2/" + std::string(300'000, '1'), "Active"), GeomagneticForecastError);
}

TEST(GeomagneticForecast, MissingDayLabelsAndIssueLineLeaveNone) {
  const DateTime now = DateTime::local(2024, 1, 15);
  std::string twoLabels = fixtures::kGeomagneticForecast;
  // Takes out ten characters, the four blanks and "Jan 18", so the label line ends after its
  // second day.
  twoLabels.replace(twoLabels.find("    Jan 18"), 10, "");
  const GeomagneticForecast two = parseGeomagneticForecast(twoLabels, now);
  EXPECT_EQ(two.dayDates[1], (CalendarDate{2024, 1, 17}));
  EXPECT_EQ(two.dayDates[2], std::nullopt);

  const std::string rows = "Active 1/2/3\nMinor storm 1/2/3\nModerate storm 1/2/3\nStrong-Extreme storm 1/2/3\n";
  // The first text has no Kp heading, and the second ends right after it with no label line below.
  // Both still parse, since only the four probability rows are required.
  for (const std::string& text : {rows, rows + "NOAA Kp index forecast"}) {
    const GeomagneticForecast none = parseGeomagneticForecast(text, now);
    EXPECT_EQ(none.dayDates, (std::array<std::optional<CalendarDate>, 3>{})) << text;
    EXPECT_EQ(none.issuedAt, std::nullopt);
  }
}

// The label carries no year. It gets the year of now, or the next one if that date would lie more
// than 60 days back: "Jan 1" read on 30 December 2024 becomes 2025. The year is not moved back, so
// "Dec 30" read on 1 January 2025 stays in December 2025.
TEST(GeomagneticForecast, ADayLabelTakesTheYearThatKeepsItNearNow) {
  const struct {
    const char* label;
    DateTime now;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"Jan 16", DateTime::local(2024, 1, 15, 12), CalendarDate{2024, 1, 16}},
      {"Jan 1", DateTime::local(2024, 12, 30, 12), CalendarDate{2025, 1, 1}},
      {"Dec 30", DateTime::local(2025, 1, 1, 12), CalendarDate{2025, 12, 30}},
      {"Nov 20", DateTime::local(2025, 1, 15, 12), CalendarDate{2025, 11, 20}},
      // 60 days before 1 March 2024 12:00 is 1 January 12:00: 2 January is not before it.
      {"Jan 2", DateTime::local(2024, 3, 1, 12), CalendarDate{2024, 1, 2}},
      {"Jan 1", DateTime::local(2024, 3, 1, 12), CalendarDate{2025, 1, 1}},
      {"Jan  16", DateTime::local(2024, 1, 15), CalendarDate{2024, 1, 16}},
      {"jan 16", DateTime::local(2024, 1, 15), std::nullopt},
      {"Jan", DateTime::local(2024, 1, 15), std::nullopt},
      {"Jan x", DateTime::local(2024, 1, 15), std::nullopt},
      {"Foo 16", DateTime::local(2024, 1, 15), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseForecastDayLabel(c.label, c.now), c.date) << c.label;
}

TEST(GeomagneticForecast, TheIssueLineNeedsItsLayoutAndAKnownMonth) {
  EXPECT_EQ(parseIssuedTime(":Issued: 2024 Jan 15 2205 UTC"), DateTime::utc(2024, 1, 15, 22, 5));
  // The line may stand anywhere in the text and may have several blanks after the colon.
  EXPECT_EQ(parseIssuedTime("x\n:Issued:   2026 Dec 1 0030 UTC\n"), DateTime::utc(2026, 12, 1, 0, 30));
  // In turn: an unknown month, a colon within the time, no closing "UTC", no leading colon, and
  // empty text.
  for (const char* text : {":Issued: 2024 Foo 15 2205 UTC", ":Issued: 2024 Jan 15 22:05 UTC",
                           ":Issued: 2024 Jan 15 2205", "Issued: 2024 Jan 15 2205 UTC", ""}) {
    EXPECT_EQ(parseIssuedTime(text), std::nullopt) << text;
  }
}

TEST(KpOutlook27Day, DayLinesBecomeNoonPointsInTheirOrder) {
  // Now is midnight at the start of the 16th: the noon of the 15th has passed, so that point is
  // observed, while the noon of the 16th is still ahead.
  const std::vector<KpPoint> points = parseKpOutlook27Day(fixtures::kKpOutlook27Day, DateTime::utc(2024, 1, 16));
  const std::vector<KpPoint> expected = {{DateTime::utc(2024, 1, 15, 12), 4, true},
                                         {DateTime::utc(2024, 1, 16, 12), 3.33, false},
                                         {DateTime::utc(2024, 1, 19, 12), 5, false}};
  EXPECT_EQ(points, expected) << "headers, comments, headings, a lower-case month and a short line are skipped";
}

// The limit itself counts as observed: 11:59 gives false and 12:00 gives true.
TEST(KpOutlook27Day, ADayIsObservedFromItsNoon) {
  const std::string line = "2024 Jan 16 160 8 3\n";
  EXPECT_FALSE(parseKpOutlook27Day(line, DateTime::utc(2024, 1, 16, 11, 59)).at(0).observed);
  EXPECT_TRUE(parseKpOutlook27Day(line, DateTime::utc(2024, 1, 16, 12)).at(0).observed);
}

// A text without one usable day line throws rather than giving an empty list. The last three cases
// look like day lines but have a Kp that is no number, a five-digit year and a day 40.
TEST(KpOutlook27Day, ATextWithoutADayLineIsRefused) {
  for (const char* text : {"", ":Product: x\n# comment\nYear Mon Day Flux Ap Kp\n", "2024 Jan 16 160 8 x\n",
                           "99999 Jan 16 160 8 3\n", "2024 Jan 40 160 8 3\n"}) {
    EXPECT_THROW(parseKpOutlook27Day(text, DateTime::utc(2024, 1, 1)), GeomagneticForecastError) << text;
  }
}

}  // namespace
}  // namespace orvane::weather
