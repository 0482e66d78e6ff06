/*
 * Checks the reading of a plain-text 3-day forecast into one entry per day, holding a local date
 * and the R1-R2 and R3 percentages. readFlareForecastDays takes dates from a header line and pairs
 * them by column with the values of the rows below. forecastDayDate turns a label without a year,
 * such as "Jan 01", into a date near a given now. Because the dates are local, the tests run in a
 * fixture that fixes the process time zone.
 */
#include "weather/sun_imagery/core/flare_forecast.h"

#include <gtest/gtest.h>

#include <string>

#include "weather/sun_imagery/core/flare_forecast_fixture.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// TZ belongs to the whole process, so the fixture saves it, sets one zone for each test and puts
// the old state back for tests that run later.
class FlareForecastTest : public ::testing::Test {
 protected:
  // Local dates: the device zone of the test.
  void SetUp() override {
    // The value is copied into a std::string before setenv, because the pointer from getenv may
    // become invalid once the variable changes.
    const char* zone = std::getenv("TZ");
    savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
  }
  void TearDown() override {
    // An unset TZ and an empty one mean different things, so a variable that was not there is
    // removed again, not set to an empty text.
    if (savedZone_) {
      setenv("TZ", savedZone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // Makes the C library take up the restored zone; changing the variable alone need not do so.
    tzset();
  }
  std::optional<std::string> savedZone_;
};

// The full text holds other tables with the same day labels, and its S1 row also has percentages
// (15, 10, 10). Only the R rows may supply values, so the first day is 75 and 30.
TEST_F(FlareForecastTest, ReadsTheBlackoutTableUnderItsOwnHeader) {
  const DateTime now = DateTime::local(2024, 5, 10, 14);
  const auto days = readFlareForecastDays(fixtures::kThreeDayForecast, now);
  ASSERT_TRUE(days);
  ASSERT_EQ(days->size(), 3u);
  EXPECT_EQ((*days)[0], (FlareForecastDay{DateTime::local(2024, 5, 11), 75, 30}));
  EXPECT_EQ((*days)[1], (FlareForecastDay{DateTime::local(2024, 5, 12), 70, 25}));
  EXPECT_EQ((*days)[2], (FlareForecastDay{DateTime::local(2024, 5, 13), 65, 20}));
}

// The first row with percentages wins: 45 and 40 stay although a 99 row follows, and the missing
// third column becomes none. R3 may stand before R1-R2. An unknown month loses only the date of
// its column, not the value, while a missing R1-R2 row makes the whole result none.
TEST_F(FlareForecastTest, RowsAndLabelsByPosition) {
  const DateTime now = DateTime::local(2024, 5, 10, 14);
  const struct {
    std::string text;
    std::optional<std::vector<FlareForecastDay>> days;
  } cases[] = {
      {"              May 11       May 12       May 13\n"
       "R3 or greater   1%           1%           1%\n"
       "R1-R2          45%          40%\n"
       "R1-R2          99%          99%          99%\n"
       "R3              9%           9%           9%\n",
       std::vector<FlareForecastDay>{{DateTime::local(2024, 5, 11), 45, 1},
                                     {DateTime::local(2024, 5, 12), 40, 1},
                                     {DateTime::local(2024, 5, 13), std::nullopt, 1}}},
      // No R3 row: every R3 value none.
      {"  May 11 May 12 Xyz 13\n  R1-R2 10% 20% 30%\n",
       std::vector<FlareForecastDay>{{DateTime::local(2024, 5, 11), 10, std::nullopt},
                                     {DateTime::local(2024, 5, 12), 20, std::nullopt},
                                     {std::nullopt, 30, std::nullopt}}},
      // Labels met only after the R1-R2 row do not count.
      {"R1-R2 10% 20% 30%\nMay 11 May 12 May 13\n", std::nullopt},
      // One date on the issue line, two on the title line: no header.
      {":Issued: 2024 May 10 0030 UTC\nForecast from May 10 to May 12\nR1-R2 10% 20% 30%\n", std::nullopt},
      {"May 11 May 12 May 13\nR3 5% 5% 5%\n", std::nullopt},
      {"", std::nullopt},
      // A row without percentages is not the row yet.
      {"R1-R2 (Minor-Moderate)\nR3 none\n May 11 May 12 May 13\n R1-R2 10% 20% 30%\n R3 1% 2% 3%\n",
       std::vector<FlareForecastDay>{{DateTime::local(2024, 5, 11), 10, 1},
                                     {DateTime::local(2024, 5, 12), 20, 2},
                                     {DateTime::local(2024, 5, 13), 30, 3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(readFlareForecastDays(c.text, now), c.days) << c.text;
}

// The year comes from now: a date more than 60 days past moves to the next year. From Mar 1 to Apr
// 30 is 31 + 29 = 60 days, so one second after that midnight flips the result to 2026. Month names
// must match in case, and Feb 30 is refused, not rolled into March.
TEST_F(FlareForecastTest, DayLabelsAcrossTheTurnOfTheYear) {
  const struct {
    const char* label;
    DateTime now;
    std::optional<DateTime> date;
  } cases[] = {
      {"Dec 30", DateTime::local(2024, 12, 30, 9), DateTime::local(2024, 12, 30)},
      {"Dec 31", DateTime::local(2024, 12, 30, 9), DateTime::local(2024, 12, 31)},
      {"Jan 01", DateTime::local(2024, 12, 30, 9), DateTime::local(2025, 1, 1)},
      {"Jan 01", DateTime::local(2025, 1, 15, 9), DateTime::local(2025, 1, 1)},
      // 60 days back is still this year; a moment more is the next.
      {"Mar 01", DateTime::local(2025, 4, 30), DateTime::local(2025, 3, 1)},
      {"Mar 01", DateTime::local(2025, 4, 30, 0, 0, 1), DateTime::local(2026, 3, 1)},
      {" May  5 ", DateTime::local(2024, 5, 4), DateTime::local(2024, 5, 5)},
      {"Mai 05", DateTime::local(2024, 5, 4), std::nullopt},
      {"MAY 05", DateTime::local(2024, 5, 4), std::nullopt},
      {"Feb 30", DateTime::local(2024, 2, 4), std::nullopt},
      {"Feb 29", DateTime::local(2024, 2, 4), DateTime::local(2024, 2, 29)},
      {"May", DateTime::local(2024, 5, 4), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(forecastDayDate(c.label, c.now), c.date) << c.label << " " << c.now.toString();
}

}  // namespace
}  // namespace orvane::weather
