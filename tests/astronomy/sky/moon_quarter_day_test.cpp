#include "astronomy/sky/moon_quarter_day.h"

#include <gtest/gtest.h>

#include "astronomy/engine/moon_phase_search.h"
#include "base/date_time.h"

namespace orvane::astro::sky {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t utcMidnight(int year, int month, int day) {
  return base::DateTime::utc(year, month, day).millisecondsSinceEpoch();
}

// The instant of the first principal phase after a time, to the millisecond.
std::int64_t nextQuarterMs(std::int64_t fromMs) {
  return astroTimeToEpochMillis(searchMoonQuarter(astroTimeFromEpochMillis(fromMs)).time);
}

// Quarters of January 2024 (UTC): new moon 11th 11:57, first quarter 18th
// 03:53, full moon 25th 17:54; last quarter 4th 03:30.
TEST(MoonQuarterDay, MarksTheDaysOfTheFourQuarters) {
  struct Case {
    int day;
    bool principal;
  };
  const Case cases[] = {{4, true},  {5, false}, {10, false}, {11, true}, {12, false},
                        {18, true}, {17, false}, {25, true},  {26, false}, {24, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(hasMoonQuarterOn(utcMidnight(2024, 1, c.day), utcMidnight(2024, 1, c.day + 1)), c.principal)
        << c.day;
  }
}

TEST(MoonQuarterDay, TheDayBoundsFollowTheLocalMidnights) {
  // The full moon of 25 January 17:54 UTC is on the 26th at UTC+9 (02:54).
  const auto tokyoMidnight = [](int day) { return base::DateTime::utc(2024, 1, day, -9).millisecondsSinceEpoch(); };
  EXPECT_FALSE(hasMoonQuarterOn(tokyoMidnight(25), tokyoMidnight(26)));
  EXPECT_TRUE(hasMoonQuarterOn(tokyoMidnight(26), tokyoMidnight(27)));
}

TEST(MoonQuarterDay, APhaseJustAfterMidnightMarksThatDayNotTheDayBefore) {
  const std::int64_t full = nextQuarterMs(utcMidnight(2024, 1, 20));
  const std::int64_t dayStart = full - 10 * 60 * 1000;  // the phase at 00:10
  EXPECT_TRUE(hasMoonQuarterOn(dayStart, dayStart + kDayMs));
  EXPECT_FALSE(hasMoonQuarterOn(dayStart - kDayMs, dayStart));
}

TEST(MoonQuarterDay, APhaseAtTheClosingMidnightBelongsToTheNextDay) {
  const std::int64_t phase = nextQuarterMs(utcMidnight(2024, 1, 20));
  EXPECT_FALSE(hasMoonQuarterOn(phase - kDayMs, phase));
  EXPECT_TRUE(hasMoonQuarterOn(phase, phase + kDayMs));
  EXPECT_TRUE(hasMoonQuarterOn(phase - kDayMs + 1, phase + 1));
}

}  // namespace
}  // namespace orvane::astro::sky
