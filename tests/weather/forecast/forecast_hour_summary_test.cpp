/*
 * Checks how a forecast selection becomes the bar's title and value texts, using a fixed list of
 * six hours. The tests pass that list, sometimes edited, through one helper, which fixes the
 * 24-hour clock and km/h. They cover a single focused hour, a time range, and the fallbacks from
 * range to focus and from focus to the empty bar.
 */
#include "weather/forecast/ui/forecast_hour_summary.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using base::DateTime;
using Kind = WeatherSelectionSummary::Kind;

const common::FormatContext kFormat{.localeName = "en_US", .alwaysUse24HourFormat = true};

// Hour h stands at 10:00 plus h, and most values grow with h, so an expected text can be worked
// out: h = 1 gives 11:00, 11.4 degrees, 10% cloud, 5% rain probability and AQI 41.
std::vector<ForecastHour> hours() {
  std::vector<ForecastHour> out;
  for (int h = 0; h < 6; ++h) {
    ForecastHour hour;
    hour.localTime = DateTime::local(2024, 6, 15, 10 + h);
    hour.temperature = 10.4 + h;
    hour.windSpeed = 18;
    hour.cloudTotal = 10.0 * h;
    hour.precipitationProbability = 5.0 * h;
    hour.usAqi = 40 + h;
    out.push_back(hour);
  }
  return out;
}

WeatherSelectionSummary summarize(const std::vector<ForecastHour>& rows, std::optional<std::size_t> focus,
                                  std::optional<DateTime> start = {}, std::optional<DateTime> end = {}) {
  return summarizeSelection(kFormat, common::WindSpeedUnit::kmh, rows, focus, start, end);
}

TEST(WeatherSelectionSummaryTest, FocusedHourShowsTimeTemperatureWindAndAqi) {
  const WeatherSelectionSummary s = summarize(hours(), 1);
  EXPECT_EQ(s.kind, Kind::focusedHour);
  EXPECT_EQ(s.title, "11:00");
  ASSERT_TRUE(s.iconHour.has_value());
  ASSERT_EQ(s.values.size(), 3u);
  EXPECT_EQ(s.values[0], "11°");
  EXPECT_NE(s.values[1], "--");
  EXPECT_EQ(s.values[2], "AQI 41");
  // Without AQI only "--", without the prefix; without temperature or wind "--".
  auto rows = hours();
  rows[1].usAqi.reset();
  rows[1].temperature.reset();
  rows[1].windSpeed.reset();
  EXPECT_EQ(summarize(rows, 1).values, (std::vector<std::string>{"--", "--", "--"}));
  // An index at the end of the hours gives the empty bar.
  EXPECT_EQ(summarize(rows, 6).kind, Kind::empty);
  EXPECT_EQ(summarize(rows, std::nullopt).kind, Kind::empty);
}

TEST(WeatherSelectionSummaryTest, RangeOfHoursFromItsStartUpToItsEnd) {
  const auto rows = hours();
  // The focus is hour 0, outside the range, so the range must win over it. Hours 1 to 3 have 11.4
  // to 13.4 degrees, cloud of 10, 20 and 30 averaging 20, and a highest rain probability of 15.
  const WeatherSelectionSummary s = summarize(rows, 0, rows[1].localTime, rows[4].localTime);
  EXPECT_EQ(s.kind, Kind::range);
  EXPECT_EQ(s.title, "11:00–14:00");
  EXPECT_FALSE(s.iconHour.has_value());
  // Hours 11, 12 and 13: the end hour is outside.
  EXPECT_EQ(s.values, (std::vector<std::string>{"11°–13°", "Cloud 20%", "Rain 15%"}));
}

TEST(WeatherSelectionSummaryTest, RangeWithoutTemperaturesOrProbabilitiesAndEmptyRangesFallBack) {
  auto rows = hours();
  for (ForecastHour& hour : rows) {
    hour.temperature.reset();
    hour.precipitationProbability.reset();
  }
  // The range holds hours 0 and 1: cloud of 0 and 10 averages to 5, and with no probability set
  // rain reads 0%, not "--".
  EXPECT_EQ(summarize(rows, 0, rows[0].localTime, rows[2].localTime).values,
            (std::vector<std::string>{"--", "Cloud 5%", "Rain 0%"}));
  // An end equal to the start, or a range with no hour inside, shows the focused hour.
  EXPECT_EQ(summarize(rows, 2, rows[1].localTime, rows[1].localTime).kind, Kind::focusedHour);
  EXPECT_EQ(summarize(rows, 2, DateTime::local(2024, 6, 16, 1), DateTime::local(2024, 6, 16, 3)).title, "12:00");
}

}  // namespace
}  // namespace orvane::weather
