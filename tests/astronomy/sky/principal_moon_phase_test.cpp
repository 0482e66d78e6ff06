#include "astronomy/sky/principal_moon_phase.h"

#include <gtest/gtest.h>

#include "base/date_time.h"

namespace orvane::astro::sky {
namespace {

AstroTime utcMidnight(int year, int month, int day) {
  return astroTimeFromEpochMillis(base::DateTime::utc(year, month, day).millisecondsSinceEpoch());
}

// Quarters of January 2024 (UTC): new moon 11th 11:57, first quarter 18th
// 03:53, full moon 25th 17:54; last quarter 4th 03:30.
TEST(PrincipalMoonPhase, MarksTheDaysOfTheFourQuarters) {
  struct Case {
    int day;
    bool principal;
  };
  const Case cases[] = {{4, true},  {5, false}, {10, false}, {11, true}, {12, false},
                        {18, true}, {17, false}, {25, true},  {26, false}, {24, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(principalMoonPhaseOnDay(utcMidnight(2024, 1, c.day), utcMidnight(2024, 1, c.day + 1)), c.principal)
        << c.day;
  }
}

TEST(PrincipalMoonPhase, TheDayBoundsFollowTheLocalMidnights) {
  // The full moon of 25 January 17:54 UTC is on the 26th at UTC+9 (02:54).
  const auto tokyoMidnight = [](int day) {
    return astroTimeFromEpochMillis(base::DateTime::utc(2024, 1, day, -9).millisecondsSinceEpoch());
  };
  EXPECT_FALSE(principalMoonPhaseOnDay(tokyoMidnight(25), tokyoMidnight(26)));
  EXPECT_TRUE(principalMoonPhaseOnDay(tokyoMidnight(26), tokyoMidnight(27)));
}

}  // namespace
}  // namespace orvane::astro::sky
