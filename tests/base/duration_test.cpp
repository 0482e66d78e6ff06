/*
 * Checks the arithmetic, unit conversions and text form of Duration, a signed span held as a
 * 64-bit count of microseconds. Values are built from named parts or from the unit factories, then
 * compared with each other or read back through the coarser units and toString. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/duration.h"

namespace orvane::base {
namespace {

TEST(Duration, PartsAreSummedAndReadBackTruncatedTowardZero) {
  const Duration d({.days = 1, .hours = 2, .minutes = 3, .seconds = 4, .milliseconds = 5, .microseconds = 6});
  // 86'400 + 7'200 + 180 + 4 gives 93'784 seconds, and 5 ms with 6 us fill the last six digits.
  // Coarser units drop the rest: 93'784 / 60 is 1'563.07, read as 1'563.
  EXPECT_EQ(d.inMicroseconds(), 93'784'005'006);
  EXPECT_EQ(d.inMilliseconds(), 93'784'005);
  EXPECT_EQ(d.inSeconds(), 93'784);
  EXPECT_EQ(d.inMinutes(), 1'563);
  EXPECT_EQ(d.inHours(), 26);
  EXPECT_EQ(d.inDays(), 1);

  const Duration minusHalfHour({.hours = 1, .minutes = -90});
  // Parts may differ in sign: 60 - 90 leaves -30 minutes, which reads as 0 hours because -0.5 is
  // cut toward zero.
  EXPECT_EQ(minusHalfHour, Duration::minutes(-30));
  EXPECT_EQ(minusHalfHour.inHours(), 0);
  EXPECT_EQ(Duration::minutes(-90).inHours(), -1) << "truncates toward zero, not down";
  EXPECT_EQ(Duration::microseconds(-1'500).inMilliseconds(), -1);
  EXPECT_EQ(Duration::days(2), Duration::hours(48));
  EXPECT_EQ(Duration::seconds(1), Duration::milliseconds(1'000));
}

TEST(Duration, Arithmetic) {
  const Duration a = Duration::seconds(90);
  EXPECT_EQ(a + Duration::seconds(30), Duration::minutes(2));
  EXPECT_EQ(a - Duration::minutes(2), Duration::seconds(-30));
  EXPECT_EQ(-a, Duration::seconds(-90));
  EXPECT_EQ(a * 2, Duration::minutes(3));
  EXPECT_EQ(3 * a, Duration::seconds(270));
  EXPECT_EQ(a / 4, Duration::microseconds(22'500'000));
  // -3.5 becomes -3 here, while multiplying by a double rounds halves away from zero.
  EXPECT_EQ(Duration::microseconds(-7) / 2, Duration::microseconds(-3)) << "division truncates toward zero";
  // Integer division by zero is undefined in C++, so the operator has to throw before it divides.
  EXPECT_THROW(a / 0, std::domain_error);

  Duration sum;
  sum += Duration::hours(1);
  sum -= Duration::minutes(15);
  EXPECT_EQ(sum, Duration::minutes(45));

  EXPECT_TRUE(Duration::seconds(-1).isNegative());
  EXPECT_FALSE(Duration().isNegative());
  EXPECT_EQ(Duration::seconds(-5).abs(), Duration::seconds(5));
  EXPECT_LT(Duration::seconds(-5), Duration());
  EXPECT_GT(Duration::days(1), Duration::hours(23));
}

TEST(Duration, RealFactorsRoundToTheNearestMicrosecondHalvesAwayFromZero) {
  struct Case {
    std::int64_t micros;
    double factor;
    std::int64_t expected;
  };
  const Case cases[] = {
      {3, 1.5, 5},          // 4.5 rounds up
      {-3, 1.5, -5},        // -4.5 rounds away from zero
      {1, 0.5, 1},
      {10, 0.24, 2},
      {10, -0.26, -3},
      {1'000'000, 1.0 / 3.0, 333'333},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((Duration::microseconds(c.micros) * c.factor).inMicroseconds(), c.expected)
        << c.micros << " * " << c.factor;
  }
  EXPECT_EQ((0.5 * Duration::seconds(3)).inMilliseconds(), 1'500);
  // 8.64e16 microseconds times 1e300 exceeds even the range of a double. NaN compares false with
  // every bound, so a range check must be written to refuse it as well.
  EXPECT_THROW(Duration::days(1'000'000) * 1e300, std::out_of_range);
  EXPECT_THROW(Duration::seconds(1) * std::numeric_limits<double>::quiet_NaN(), std::out_of_range);
}

TEST(Duration, ToStringIsHoursMinutesSecondsAndSixFractionDigits) {
  struct Case {
    Duration duration;
    const char* expected;
  };
  // Days fold into the hours (24 + 2 = 26) and one leading minus covers the whole text. The last
  // row is the lowest 64-bit value, which has no positive counterpart, so its digits cannot come
  // from simply negating the count.
  const Case cases[] = {
      {Duration({.hours = 1, .minutes = 2, .seconds = 3, .microseconds = 4}), "1:02:03.000004"},
      {Duration(), "0:00:00.000000"},
      {Duration::microseconds(-1), "-0:00:00.000001"},
      {Duration({.days = 1, .hours = 2}), "26:00:00.000000"},
      {Duration({.minutes = -61, .milliseconds = -500}), "-1:01:00.500000"},
      {Duration::microseconds(std::numeric_limits<std::int64_t>::min()), "-2562047788:00:54.775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.duration.toString(), c.expected);
}

}  // namespace
}  // namespace orvane::base
