#include "common/format/short_seconds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common {
namespace {

TEST(ShortSecondsTest, TenthsBelowAMinuteElseHoursMinutesSeconds) {
  const struct {
    const char* locale;
    double seconds;
    const char* text;
  } cases[] = {
      {"en", 2.5, "2.5s"},     {"en", 2.04, "2s"},      {"en", 2.06, "2.1s"},    {"en", 0.3, "0.3s"},
      {"en", 59.94, "59.9s"},  {"en", 59.96, "1m 00s"}, {"en", 90, "1m 30s"},    {"en", 3725.4, "1h 02m 05s"},
      {"zh", 1.5, "1.5秒"},    {"zh", 75, "1分15秒"},   {"en", -0.1, "—"},
      // 12.96 rounds to the whole 13.0, 59.95 to 60.0: both go to the h/m/s text.
      {"en", 12.34, "12.3s"},  {"en", 12.96, "13s"},    {"en", 59.95, "1m 00s"}, {"en", 59.9, "59.9s"},
      {"en", 60, "1m 00s"},    {"en", 0, "0s"},
      // Above a minute the h/m/s text reads the unrounded seconds: 60.45 is one
      // minute, not the 61 s its tenth (60.5) would round to.
      {"en", 60.45, "1m 00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatShortSeconds(c.locale, c.seconds), c.text) << c.seconds;
  EXPECT_EQ(formatShortSeconds("en", std::nan("")), "—");
  EXPECT_EQ(formatShortSeconds("en", std::numeric_limits<double>::infinity()), "—");
  EXPECT_EQ(formatShortSeconds("en", -std::numeric_limits<double>::infinity()), "—");
}

}  // namespace
}  // namespace orvane::common
