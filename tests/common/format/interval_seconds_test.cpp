#include "common/format/interval_seconds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common {
namespace {

TEST(IntervalSecondsTest, TenthsBelowAMinuteElseHoursMinutesSeconds) {
  const struct {
    const char* locale;
    double seconds;
    const char* text;
  } cases[] = {
      {"en", 2.5, "2.5s"},   {"en", 2.04, "2s"},     {"en", 2.06, "2.1s"},    {"en", 0.3, "0.3s"},
      {"en", 59.94, "59.9s"}, {"en", 59.96, "1m 00s"}, {"en", 90, "1m 30s"},   {"en", 3725.4, "1h 02m 05s"},
      {"zh", 1.5, "1.5秒"},  {"zh", 75, "1分15秒"},  {"en", -0.1, "—"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatIntervalSeconds(c.locale, c.seconds), c.text) << c.seconds;
  EXPECT_EQ(formatIntervalSeconds("en", std::nan("")), "—");
  EXPECT_EQ(formatIntervalSeconds("en", std::numeric_limits<double>::infinity()), "—");
}

}  // namespace
}  // namespace orvane::common
