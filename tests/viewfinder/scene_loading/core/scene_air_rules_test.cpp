/*
 * Checks the rules that lead from a planning time and hourly weather records to the pressure and
 * temperature at the eye. The planning time picks archive or forecast, and that source goes into a
 * base key, which the request key extends. From a list of hours the nearest one is taken, its
 * values are checked against limits, and its pressure is carried from the ground or sea level to
 * the eye. A last comparison tells whether two resulting states differ enough to matter.
 */
#include "viewfinder/scene_loading/core/scene_air_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvane::viewfinder {
namespace {

using base::WallClock;

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The wall clock `days` (and `minutes`) before 2027-01-10 12:00.
WallClock before(std::int64_t days, std::int64_t minutes = 0) {
  // Fields may leave their usual range: before(6, 1) is day 4, 12:-1, which stands for 11:59.
  return {.year = 2027, .month = 1, .day = 10 - days, .hour = 12, .minute = -minutes};
}

TEST(SceneAirRules, TheArchiveHoldsPlanningTimesMoreThanSixDaysBack) {
  const WallClock now = before(0);
  const struct {
    WallClock planning;
    AirWeatherSource source;
  } cases[] = {
      {before(7), AirWeatherSource::archive},  {before(6, 1), AirWeatherSource::archive},
      {before(6), AirWeatherSource::forecast},  // exactly six days back is not earlier
      {before(5), AirWeatherSource::forecast}, {before(-3), AirWeatherSource::forecast},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(airWeatherSourceFor(c.planning, now), c.source) << c.planning.day << " " << c.planning.minute;
  }
}

TEST(SceneAirRules, KeysNameTheCellTheDayTheHourAndTheEyeAltitude) {
  const WallClock planning{.year = 2027, .month = 1, .day = 4, .hour = 7, .minute = 40};
  // Cells are 0.05 degrees wide: 47.37 x 20 = 947.4 -> 947 and 8.54 x 20 = 170.8 -> 171. A
  // forecast leaves the date empty, so its base key is the same for every planning day; an archive
  // key carries the day.
  EXPECT_EQ(airBaseKey(AirWeatherSource::forecast, 47.37, 8.54, planning), "forecast|947|171|");
  EXPECT_EQ(airBaseKey(AirWeatherSource::archive, 47.37, 8.54, planning), "archive|947|171|2027-1-4");
  // Halves round away from zero.
  EXPECT_EQ(airBaseKey(AirWeatherSource::forecast, -33.875, -0.025, planning), "forecast|-678|-1|");
  // The doubled bar comes from the forecast's empty date followed by the separator. Minutes are
  // dropped, so 7:40 gives 7, and the altitude is rounded to whole metres.
  EXPECT_EQ(airRequestKey("forecast|947|171|", planning, 1100.5), "forecast|947|171||2027-1-4|7|1101");
  EXPECT_EQ(airRequestKey("archive|947|171|2027-1-4", planning, 432.4), "archive|947|171|2027-1-4|2027-1-4|7|432");
  // Places 2 km apart in one cell share the base key.
  EXPECT_EQ(airBaseKey(AirWeatherSource::forecast, 47.33, 8.53, planning),
            airBaseKey(AirWeatherSource::forecast, 47.345, 8.546, planning));
}

TEST(SceneAirRules, PressureFollowsTheStandardAtmosphereToTheEye) {
  // ICAO standard atmosphere: 1013.25 hPa at sea level, 898.76 hPa at
  // 1000 m and 307.42 hPa at 9000 m.
  EXPECT_NEAR(pressureAtEye(1013.25, 0, 1000), 898.76, 0.05);
  EXPECT_NEAR(pressureAtEye(1013.25, 0, 9000), 307.42, 0.05);
  // The second argument is the height the pressure belongs to, the third the eye's, so the
  // conversion also works downwards.
  EXPECT_NEAR(pressureAtEye(898.76, 1000, 0), 1013.25, 0.05);
  // Heights beyond the range count as its ends.
  EXPECT_DOUBLE_EQ(pressureAtEye(1013.25, 0, 12000), pressureAtEye(1013.25, 0, 9000));
  EXPECT_DOUBLE_EQ(pressureAtEye(1013.25, -900, 0), pressureAtEye(1013.25, -500, 0));
  // An unknown starting height leaves the pressure as it was.
  EXPECT_DOUBLE_EQ(pressureAtEye(950, std::numeric_limits<double>::quiet_NaN(), 300), 950);
}

TEST(SceneAirRules, TheNearestHourWithinNinetyMinutesIsRead) {
  const std::int64_t t0 = 1'800'000'000'000;
  const std::vector<AirWeatherHour> hours{{.timeMs = t0}, {.timeMs = t0 + kHour}, {.timeMs = t0 + 2 * kHour}};
  EXPECT_EQ(nearestAirHour(hours, t0 + 20 * kMinute)->timeMs, t0);
  EXPECT_EQ(nearestAirHour(hours, t0 + 40 * kMinute)->timeMs, t0 + kHour);
  EXPECT_EQ(nearestAirHour(hours, t0 + 30 * kMinute)->timeMs, t0) << "a tie takes the earlier hour";
  // With the later hour listed first, the tie still goes to the earlier time, not to the first
  // entry.
  const std::vector<AirWeatherHour> reversed{{.timeMs = t0 + kHour}, {.timeMs = t0}};
  EXPECT_EQ(nearestAirHour(reversed, t0 + 30 * kMinute)->timeMs, t0);
  // The gap counts in whole minutes: 90 min 59.999 s still matches, 91 min does not.
  EXPECT_EQ(nearestAirHour(hours, t0 + 2 * kHour + 90 * kMinute + 59'999)->timeMs, t0 + 2 * kHour);
  EXPECT_EQ(nearestAirHour(hours, t0 + 2 * kHour + 91 * kMinute), std::nullopt);
  EXPECT_EQ(nearestAirHour(hours, t0 - 91 * kMinute), std::nullopt);
  EXPECT_EQ(nearestAirHour({}, t0), std::nullopt);
}

TEST(SceneAirRules, TheAirStateComesFromTheHoursTemperatureAndPressure) {
  const std::int64_t t = 1'800'000'000'000;
  const auto at = [](std::optional<double> temperature, std::optional<double> surface, std::optional<double> msl) {
    return std::vector<AirWeatherHour>{{t, temperature, surface, msl}};
  };
  // 900 hPa at a ground of 1000 m seen from an eye at 1100 m.
  const std::optional<AirState> air = airStateFromWeather(at(4.5, 900, 1010), t, 1000, 1100);
  ASSERT_TRUE(air);
  // The surface pressure takes precedence over the 1010 hPa at sea level. Over the 100 m up to the
  // eye the standard atmosphere gives (281.00 / 281.65)^5.256 = 0.9879, and 900 x 0.9879 = 889.1.
  EXPECT_NEAR(air->pressureHpa, 889.1, 0.05);
  EXPECT_DOUBLE_EQ(air->temperatureC, 4.5);
  // Without the surface pressure the sea-level pressure counts from 0 m.
  EXPECT_NEAR(airStateFromWeather(at(4.5, std::nullopt, 1013.25), t, 1000, 1000)->pressureHpa, 898.76, 0.05);

  // Ground and eye are both at 0 m, so the surface pressure reaches the limits unchanged. -80 to
  // 70 degrees and 500 to 1100 hPa are accepted, ends included. A surface pressure out of range
  // gives no state, even beside a usable sea-level value.
  const struct {
    std::optional<double> temperature, surface, msl;
    bool present;
  } cases[] = {
      {std::nullopt, 950, 1010, false}, {20, std::nullopt, std::nullopt, false},
      {75, 950, 1010, false},           {70, 950, 1010, true},
      {-80, 950, 1010, true},           {-80.5, 950, 1010, false},
      {20, 450, 1010, false},           {20, 500, 1010, true},
      {20, 1100, 1010, true},           {20, 1100.5, 1010, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(airStateFromWeather(at(c.temperature, c.surface, c.msl), t, 0, 0).has_value(), c.present)
        << c.temperature.value_or(-999) << " " << c.surface.value_or(-999);
  }
  EXPECT_EQ(airStateFromWeather(at(20, 950, 1010), t + 2 * kHour, 0, 0), std::nullopt) << "no hour near";
  EXPECT_EQ(airStateFromWeather(at(20, 950, 1010), t + kDay, 0, 0), std::nullopt);
}

TEST(SceneAirRules, NearlyEqualStatesDifferByLessThanFiveHundredths) {
  const AirState a{1000, 10};
  EXPECT_TRUE(airStatesNearlyEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(airStatesNearlyEqual(a, std::nullopt));
  EXPECT_FALSE(airStatesNearlyEqual(std::nullopt, a));
  // Both fields must be close; one that is 0.06 off is enough to make the states differ.
  EXPECT_TRUE(airStatesNearlyEqual(a, AirState{1000.04, 10.04}));
  EXPECT_FALSE(airStatesNearlyEqual(a, AirState{1000.06, 10}));
  EXPECT_FALSE(airStatesNearlyEqual(a, AirState{1000, 9.94}));
}

}  // namespace
}  // namespace orvane::viewfinder
