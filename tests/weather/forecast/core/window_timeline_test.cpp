/*
 * Checks the strip that shows a weather window over time: the sky colour for a Sun altitude, the
 * horizontal position of a time, and the altitude between two hourly values.
 */
#include "weather/forecast/core/window_timeline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "weather/forecast/core/forecast_hour_fixtures.h"

namespace orvane::weather {
namespace {

using testing::at;
using testing::hourAt;

// Blends are made per channel and halves round up: at -3 the red channel is the mean of 0x7F and
// 0x3C, 93.5, which gives 0x5E. NaN must end in the night colour.
TEST(SunAltitudeColourTest, RampStopsAndBlends) {
  struct Case {
    double altitude;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {45, 0xFF7FB2E6},  {0, 0xFF7FB2E6},   {-6, 0xFF3C5A86},  {-12, 0xFF1E2D4D}, {-18, 0xFF0B1326},
      {-18.01, 0xFF0B1326}, {-60, 0xFF0B1326}, {NAN, 0xFF0B1326},
      // Half way through civil twilight: the mean of day and #3C5A86.
      {-3, 0xFF5E86B6},
      // Half way through nautical and astronomical twilight.
      {-9, 0xFF2D446A}, {-15, 0xFF15203A},
  };
  for (const Case& c : cases) EXPECT_EQ(sunAltitudeColour(c.altitude), c.colour) << c.altitude;
}

WeatherWindow windowOf(std::vector<ForecastHour> hours) {
  WeatherWindow window;
  // The bounds are read before the hours are moved away below. Without hours, both bounds are the
  // same time.
  window.start = hours.empty() ? at(0) : hours.front().localTime;
  window.end = hours.empty() ? at(0) : hours.back().localTime;
  window.hours = std::move(hours);
  return window;
}

TEST(WindowTimeXTest, ClampsToTheStripAndSurvivesAZeroSpan) {
  const WeatherWindow window = windowOf({hourAt(20, -5), hourAt(22, -15)});
  // 21:00 is halfway from 20:00 to 22:00, hence 100 of 200.
  EXPECT_DOUBLE_EQ(windowTimeX(window, at(21), 200), 100);
  EXPECT_DOUBLE_EQ(windowTimeX(window, at(19), 200), 0);
  EXPECT_DOUBLE_EQ(windowTimeX(window, at(23), 200), 200);
  WeatherWindow point = windowOf({hourAt(20, -5)});
  EXPECT_DOUBLE_EQ(windowTimeX(point, at(20), 200), 0);
  // One millisecond past a zero span is the full width, not a division by zero.
  EXPECT_DOUBLE_EQ(windowTimeX(point, at(20).add(base::Duration::milliseconds(1)), 200), 200);
}

TEST(WindowSunAltitudeTest, InterpolatesBetweenHoursAndHoldsTheEnds) {
  // A window without hours answers -90, the Sun at its lowest.
  EXPECT_EQ(windowSunAltitudeAt(WeatherWindow{}, at(20)), -90);
  const WeatherWindow window = windowOf({hourAt(20, -4), hourAt(21, -10), hourAt(22, -16)});
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(19)), -4);
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(23)), -16);
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(20)), -4);
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(21)), -10);
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(20, 30)), -7);
  // A quarter of the way from -10 to -16 is -10 - 0.25 * 6 = -11.5.
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(21, 15)), -11.5);
  EXPECT_DOUBLE_EQ(windowSunAltitudeAt(window, at(22)), -16);
}

}  // namespace
}  // namespace orvane::weather
