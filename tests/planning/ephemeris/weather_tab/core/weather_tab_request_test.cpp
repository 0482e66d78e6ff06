/*
 * Checks how the weather tab picks the forecast hour for a time, names a request, decides between
 * forecast and archive, and writes temperatures. The functions work on wall clock values passed
 * in, with no clock or network, so the limits can be tested to the minute.
 */
#include "planning/ephemeris/weather_tab/core/weather_tab_request.h"

#include <gtest/gtest.h>

namespace orvane::planning::ephemeris {
namespace {

base::WallClock at(int day, int hour, int minute = 0) { return {2026, 7, day, hour, minute}; }

TabForecast hoursAt(std::initializer_list<base::WallClock> times) {
  TabForecast forecast;
  for (const auto& time : times) {
    TabForecastHour hour;
    hour.time = time;
    hour.cloudCover = static_cast<double>(time.hour);  // tells the hours apart
    forecast.hours.push_back(hour);
  }
  return forecast;
}

TEST(WeatherTabRequestTest, NearestHourWithinNinetyMinutes) {
  struct Case {
    base::WallClock time;
    TabForecast forecast;
    std::optional<int> hour;
  };
  // 20:40 is 40 minutes from 20:00 but 20 from 21:00, so 21 is taken. The distance counts in both
  // directions and across dates.
  const Case cases[] = {
      {at(4, 20, 40), hoursAt({at(4, 20), at(4, 21)}), 21},
      {at(4, 20, 40), hoursAt({at(4, 19)}), std::nullopt},  // 100 minutes away
      {at(4, 20, 30), hoursAt({at(4, 20), at(4, 21)}), 20},  // a tie keeps the earlier hour
      {at(4, 21, 30), hoursAt({at(4, 20)}), 20},             // 90 minutes still counts
      {at(4, 21, 31), hoursAt({at(4, 20)}), std::nullopt},
      {at(5, 0, 10), hoursAt({at(4, 23), at(5, 0)}), 0},  // across midnight
      {at(4, 12), TabForecast{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto hour = nearestForecastHour(c.forecast, c.time);
    // Both must agree on having an hour before either is read; the assertion ends the test
    // otherwise, so *c.hour below is never empty.
    ASSERT_EQ(hour.has_value(), c.hour.has_value()) << c.time.hour << ":" << c.time.minute;
    if (hour) {
      EXPECT_EQ(hour->time.hour, *c.hour);
    }
  }
  EXPECT_EQ(nearestForecastHour(std::nullopt, at(4, 12)), std::nullopt);
}

TEST(WeatherTabRequestTest, KeyNamesSourceRoundedPlaceAndDay) {
  // Coordinates are counted in steps of 0.05°: 51.8 / 0.05 = 1036 and -122.9 / 0.05 = -2458.
  // Below, 0.024 rounds to step 0 and 0.026 to step 1.
  EXPECT_EQ(weatherRequestKey(false, 51.8, -122.9, at(4, 20, 40)), "forecast|1036|-2458|2026-7-4");
  EXPECT_EQ(weatherRequestKey(true, 0.024, 0.026, {2026, 12, 31, 23}), "archive|0|1|2026-12-31");
  // Any hour of the same day and place rounded to 0.05° gives the same key.
  EXPECT_EQ(weatherRequestKey(false, 51.801, -122.901, at(4, 3)), weatherRequestKey(false, 51.8, -122.9, at(4, 23)));
}

TEST(WeatherTabRequestTest, ArchiveOnlyBeyondSixDaysBack) {
  const base::WallClock now{2026, 7, 14, 12};
  // Six days before now is 8 July 12:00. That minute itself still uses the forecast; one minute
  // earlier needs the archive.
  EXPECT_TRUE(needsForecastArchive({2026, 7, 7, 12}, now));
  EXPECT_FALSE(needsForecastArchive({2026, 7, 8, 12}, now));
  EXPECT_TRUE(needsForecastArchive({2026, 7, 8, 11, 59}, now));
  EXPECT_FALSE(needsForecastArchive({2026, 7, 20}, now));
}

TEST(WeatherTabRequestTest, TemperatureInTheDisplayUnit) {
  // -3 × 9 / 5 + 32 = 26.6, rounded to 27. Halves round away from zero, so 21.5 gives 22 and -2.5
  // gives -3.
  EXPECT_EQ(temperatureText(-3, true), "27°F");
  EXPECT_EQ(temperatureText(-3, false), "-3°C");
  EXPECT_EQ(temperatureText(21.5, false), "22°C");
  EXPECT_EQ(temperatureText(-2.5, false), "-3°C");
}

}  // namespace
}  // namespace orvane::planning::ephemeris
