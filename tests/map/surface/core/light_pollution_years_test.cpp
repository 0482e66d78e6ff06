/*
 * Checks which year of light pollution data is used. An offered choice wins; otherwise the
 * planning year decides, held within the offered range.
 */
#include "map/surface/core/light_pollution_years.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

TEST(LightPollutionYears, TheDataYearIsTheChosenOneElseTheNewestNotAfterThePlanningYear) {
  struct Case {
    std::optional<int> chosen;
    std::optional<int> planningYear;
    int expected;
  };
  // 2026 is not offered, so 2005 decides and is raised to the oldest year, 2012. With no choice,
  // 2030 is lowered to the newest, 2025. A valid choice such as 2019 ignores the planning year.
  const Case cases[] = {
      {2019, 2030, 2019},
      {2011, 2022, 2022},  // not offered: automatic
      {2026, 2005, 2012},
      {std::nullopt, 2030, 2025},
      {std::nullopt, std::nullopt, 2025},
      {std::nullopt, 2018, 2018},
      {2012, 2000, 2012},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lightPollutionDataYear(c.chosen, c.planningYear), c.expected)
        << c.chosen.value_or(0) << " " << c.planningYear.value_or(0);
  }
}

TEST(LightPollutionYears, OnlyThePublishedYearsAreOffered) {
  for (const int year : {2011, 2026, 0, -2025}) EXPECT_FALSE(isLightPollutionYear(year)) << year;
  for (const int year : kLightPollutionYears) EXPECT_TRUE(isLightPollutionYear(year)) << year;
}

}  // namespace
}  // namespace orvane::map
