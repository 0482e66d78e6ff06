#include <gtest/gtest.h>

#include "astronomy/engine/full_moon_names.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

const MidnightOffset kUtc = fixedMidnightOffset(0);

std::optional<FullMoonName> nameOn(int year, int month, int day, std::string_view language = "en") {
  return fullMoonName(language, ZonedDateTime::utc(year, month, day, 21), kUtc);
}

TEST(FullMoonNames, NamedFullMoonsIn2023And2024) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  // Full-moon days are the dates whose midnight is closest to the full moon (UTC here).
  const Case cases[] = {
      {2024, 1, 26, "Wolf Moon"},
      {2023, 8, 2, "Super Sturgeon Moon"},
      {2023, 8, 31, "Super Blue Moon"},      // second full moon of August 2023
      {2024, 9, 18, "Super Harvest Moon"},   // nearest the equinox of 2024-09-22
      {2024, 10, 17, "Super Hunter's Moon"},
      {2024, 12, 15, "Cold Moon"},
  };
  for (const Case& c : cases) {
    const std::optional<FullMoonName> name = nameOn(c.year, c.month, c.day);
    ASSERT_TRUE(name) << c.text;
    EXPECT_EQ(englishFullMoonText(*name), c.text);
  }
  EXPECT_FALSE(nameOn(2024, 1, 20));  // not a full-moon day
  EXPECT_FALSE(nameOn(2024, 1, 26, "fr"));
}

TEST(FullMoonNames, SeasonsEquinoxAndMonthKeys) {
  EXPECT_EQ(seasonQuarterEnteredAfter({2024, 9, 22}, kUtc), 2);
  EXPECT_EQ(seasonQuarterEnteredAfter({2024, 3, 20}, kUtc), 0);
  EXPECT_FALSE(seasonQuarterEnteredAfter({2024, 9, 23}, kUtc));
  EXPECT_EQ(septemberEquinoxDay(2024, kUtc), (LocalDate{2024, 9, 22}));
  EXPECT_EQ(firstFullMoonDayOfMonth(2024, 9, kUtc), (LocalDate{2024, 9, 18}));
  EXPECT_TRUE(isHarvestMoonDay({2024, 9, 18}, kUtc));
  EXPECT_FALSE(isHarvestMoonDay({2024, 10, 17}, kUtc));
  EXPECT_TRUE(isBlueMoonDay({2023, 8, 31}, kUtc));
  EXPECT_FALSE(isBlueMoonDay({2023, 8, 2}, kUtc));
  EXPECT_EQ(fullMoonMonthName(1), "full_moon_wolf");
  EXPECT_EQ(fullMoonMonthName(11), "full_moon_beaver");
  EXPECT_EQ(fullMoonMonthName(12), "full_moon_cold");
  EXPECT_EQ(fullMoonMonthName(13), "full_moon_cold");
  EXPECT_EQ(englishFullMoonText({"full_moon_hunter", false}), "Hunter's Moon");
  // The supermoon limit is 360000 km at the local midnight.
  EXPECT_LT(moonDistanceAtLocalMidnight({2024, 10, 17}, kUtc), 360000.0);
  EXPECT_GT(moonDistanceAtLocalMidnight({2024, 1, 26}, kUtc), 360000.0);
}

TEST(FullMoonNames, TheZoneMovesTheFullMoonDay) {
  // Full moon 2024-01-25 17:54 UTC. In UTC the 26th's midnight is 6 h after
  // it; in UTC+9 the 26th's midnight (15:00 UTC on the 25th) is 3 h before it;
  // in UTC−8 the 25th's midnight (08:00 UTC) is 10 h before, the 26th's 14 h after.
  EXPECT_TRUE(isFullMoonDay({2024, 1, 26}, kUtc));
  EXPECT_TRUE(isFullMoonDay({2024, 1, 26}, fixedMidnightOffset(9 * 3600)));
  EXPECT_TRUE(isFullMoonDay({2024, 1, 25}, fixedMidnightOffset(-8 * 3600)));
  EXPECT_FALSE(isFullMoonDay({2024, 1, 26}, fixedMidnightOffset(-8 * 3600)));
  EXPECT_EQ(localMidnight({2024, 1, 25}, fixedMidnightOffset(-8 * 3600)),
            ZonedDateTime::fromWallClock({2024, 1, 25}, -8 * 3600));
}

}  // namespace
}  // namespace orvane::astro
