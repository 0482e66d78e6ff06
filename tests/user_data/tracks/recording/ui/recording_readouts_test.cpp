/*
 * Checks the plain functions that turn recorded numbers into readout texts: elapsed time, speed,
 * pace and average speed. Each takes its input as arguments and keeps no state, so most tests are
 * tables of inputs and expected texts. The rows sit on the edges where the form changes, a limit
 * applies or dashes replace a value.
 */
#include "user_data/tracks/recording/ui/recording_readouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::user_data {
namespace {

// Times are passed in microseconds.
constexpr std::int64_t kSecond = 1'000'000;

TEST(RecordingReadoutsTest, ElapsedBelowAndFromOneHour) {
  struct Case {
    std::int64_t micros;
    const char* text;
  };
  const Case cases[] = {
      {0, "00:00"},
      {999'999, "00:00"},  // whole seconds, truncated
      {(7 * 60 + 5) * kSecond, "07:05"},
      {(59 * 60 + 59) * kSecond, "59:59"},
      {3600 * kSecond, "1:00:00"},
      {(3600 + 2 * 60 + 9) * kSecond, "1:02:09"},
      {(12 * 3600 + 5 * 60 + 3) * kSecond, "12:05:03"},
  };
  // The input is printed on failure, because the rows carry no names.
  for (const Case& c : cases) EXPECT_EQ(formatElapsed(c.micros), c.text) << c.micros;
}

// The limits apply after conversion to the shown unit. 400 km/h is 111.1 m/s and is cut to 99,
// while 352.8 km/h is exactly 98 m/s and passes. A negative speed becomes zero, but a missing, NaN
// or infinite one shows dashes with the unit kept.
TEST(RecordingReadoutsTest, SpeedInEachUnitWithClampsAndMissingValues) {
  struct Case {
    std::optional<double> kmh;
    RecordingSpeedUnit unit;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {std::nullopt, RecordingSpeedUnit::kmh, "-- km/h"},
      {std::nullopt, RecordingSpeedUnit::mph, "-- mph"},
      {std::nullopt, RecordingSpeedUnit::ms, "-- m/s"},
      {nan, RecordingSpeedUnit::kmh, "-- km/h"},
      {inf, RecordingSpeedUnit::ms, "-- m/s"},
      {12.34, RecordingSpeedUnit::kmh, "12.3 km/h"},
      {10, RecordingSpeedUnit::mph, "6.2 mph"},
      {36, RecordingSpeedUnit::ms, "10.0 m/s"},
      {400, RecordingSpeedUnit::ms, "99.0 m/s"},  // clamped to 99 in m/s
      {356.4, RecordingSpeedUnit::ms, "99.0 m/s"},
      {352.8, RecordingSpeedUnit::ms, "98.0 m/s"},
      {1200, RecordingSpeedUnit::kmh, "999.0 km/h"},
      {1700, RecordingSpeedUnit::mph, "999.0 mph"},
      {-5, RecordingSpeedUnit::kmh, "0.0 km/h"},
  };
  for (const Case& c : cases) {
    // A missing speed is printed as -1, since an empty optional has no number to show.
    EXPECT_EQ(formatRecordingSpeed(c.kmh, c.unit), c.text) << (c.kmh ? *c.kmh : -1.0);
  }
}

TEST(RecordingReadoutsTest, UnitWordsAndCycle) {
  EXPECT_EQ(recordingSpeedUnitWord(RecordingSpeedUnit::kmh), "km/h");
  EXPECT_EQ(recordingSpeedUnitWord(RecordingSpeedUnit::mph), "mph");
  EXPECT_EQ(recordingSpeedUnitWord(RecordingSpeedUnit::ms), "m/s");
  EXPECT_EQ(nextRecordingSpeedUnit(RecordingSpeedUnit::kmh), RecordingSpeedUnit::mph);
  EXPECT_EQ(nextRecordingSpeedUnit(RecordingSpeedUnit::mph), RecordingSpeedUnit::ms);
  EXPECT_EQ(nextRecordingSpeedUnit(RecordingSpeedUnit::ms), RecordingSpeedUnit::kmh);
}

// The largest pace shown is 999 minutes. Adding 60'000 microseconds, a thousandth of a minute,
// over the same kilometre already gives dashes.
TEST(RecordingReadoutsTest, PaceWithItsNoPaceCases) {
  struct Case {
    std::int64_t elapsed;
    double metres;
    const char* text;
  };
  const Case cases[] = {
      {kSecond, 0, "--'-- /km"},         // first second, nothing covered
      {600 * kSecond, 0.99, "--'-- /km"},  // under 1 m
      {999, 5, "--'-- /km"},             // no whole millisecond
      {-kSecond, 5, "--'-- /km"},
      {307 * kSecond, 1000, "5'07 /km"},
      {299'940'000, 1000, "4'59 /km"},  // 4.999 min/km: 59.94 s rounds to 60, kept at 59
      {1800 * kSecond, 5000, "6'00 /km"},
      {999 * 60 * kSecond, 1000, "999'00 /km"},  // 999 min/km is still shown
      {999 * 60 * kSecond + 60'000, 1000, "--'-- /km"},  // above 999 min/km
      {1, 1, "--'-- /km"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatPace(c.elapsed, c.metres), c.text) << c.elapsed << " " << c.metres;
}

// A zero or negative time gives 0 instead of a division by zero.
TEST(RecordingReadoutsTest, AverageSpeed) {
  EXPECT_DOUBLE_EQ(averageSpeedKmh(0, kSecond), 0.0);
  EXPECT_DOUBLE_EQ(averageSpeedKmh(5000, 3600 * kSecond), 5.0);
  EXPECT_DOUBLE_EQ(averageSpeedKmh(100, 0), 0.0);
  EXPECT_DOUBLE_EQ(averageSpeedKmh(100, -kSecond), 0.0);
  // A standing start reads as 0.0 and not as dashes, which are kept for a speed that is unknown.
  EXPECT_EQ(formatRecordingSpeed(averageSpeedKmh(0, kSecond), RecordingSpeedUnit::kmh), "0.0 km/h");
}

}  // namespace
}  // namespace orvane::user_data
