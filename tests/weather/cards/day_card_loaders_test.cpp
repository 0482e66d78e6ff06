#include "weather/cards/day_card_loaders.h"

#include <gtest/gtest.h>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "weather/cards/core/moon_day.h"

namespace orvane::weather {
namespace {

TEST(LoadMoonDays, ComputesInTheBackgroundAndZonesTheThinCrescents) {
  const testing::ScopedTimeZone tz("Asia/Riyadh");
  platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  // Around the new moon of 2024-03-10 at Mecca.
  const DayCardDataMap days = testing::runTask(loadMoonDays({2024, 3, 9}, {2024, 3, 14}, 21.4225, 39.8262),
                                               std::chrono::seconds(60));
  ASSERT_EQ(days.size(), 6u);
  for (const auto& [key, data] : days) {
    SCOPED_TRACE(key);
    const auto& moon = dynamic_cast<const MoonDayData&>(*data);
    const base::CalendarDate date{key / 10000, static_cast<int>(key / 100 % 100), static_cast<int>(key % 100)};
    const auto crescent = yallopCrescentVisibility(date, 21.4225, 39.8262, selectedCrescentZoneKey());
    if (moon.illumination <= 0.1) {
      EXPECT_EQ(moon.crescentZone.has_value(), crescent.has_value());
      if (crescent) EXPECT_EQ(*moon.crescentZone, crescent->zone);
    } else {
      EXPECT_FALSE(moon.crescentZone.has_value());
    }
  }
  // The evening of the 11th holds a young crescent above the Sun.
  EXPECT_TRUE(dynamic_cast<const MoonDayData&>(*days.at(20240311)).crescentZone.has_value());
}

TEST(LoadNightDarkness, ComputesEachNightInTheBackground) {
  const testing::ScopedTimeZone tz("UTC");
  const DayCardDataMap nights =
      testing::runTask(loadNightDarkness({{2024, 3, 9}, {2024, 3, 10}, 45, 7}), std::chrono::seconds(60));
  ASSERT_EQ(nights.size(), 2u);
  EXPECT_TRUE(dynamic_cast<const NightDarknessData&>(*nights.at(20240310)).darkStart.has_value());
}

TEST(DayCardLoadGenerations, OnlyTheLatestLoadOfASlotIsCurrent) {
  DayCardLoadGenerations generations;
  const auto first = generations.begin("2024-03");
  EXPECT_TRUE(generations.isCurrent("2024-03", first));
  const auto other = generations.begin("2024-04");
  const auto second = generations.begin("2024-03");
  EXPECT_FALSE(generations.isCurrent("2024-03", first));
  EXPECT_TRUE(generations.isCurrent("2024-03", second));
  EXPECT_TRUE(generations.isCurrent("2024-04", other));
  EXPECT_FALSE(generations.isCurrent("2024-05", 1));
}

}  // namespace
}  // namespace orvane::weather
