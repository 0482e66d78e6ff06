/*
 * Checks the Chinese lunar date text with its plain month-and-day fallback, weekday names by
 * locale, and the test for a Chinese interface.
 */
#include "planning/sky_events/lunar_date_texts.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(LunarDateTexts, TheLunarDateOrTheChineseMonthAndDay) {
  EXPECT_EQ(lunarOrMonthDayText(2025, 1, 29), "乙巳年正月初一");
  // The years 1899 and 2101 give the ordinary month and day instead of a lunar date.
  EXPECT_EQ(lunarOrMonthDayText(1899, 3, 14), "3月14日");
  EXPECT_EQ(lunarOrMonthDayText(2101, 12, 1), "12月1日");
}

TEST(LunarDateTexts, WeekdaysInTheInterfaceLocale) {
  EXPECT_EQ(weekdayName("en_US", 2025, 3, 14), "Friday");
  EXPECT_EQ(weekdayName("zh_Hans_CN", 2025, 3, 14), "星期五");
  EXPECT_EQ(weekdayName("de", 2025, 3, 16), "Sonntag");
}

TEST(LunarDateTexts, ChineseInAnyScriptOrRegionAndNothingElse) {
  // Both "_" and "-" may separate the parts, and an empty locale is not Chinese.
  const struct {
    const char* locale;
    bool chinese;
  } cases[] = {{"zh", true},    {"zh_Hant_TW", true}, {"zh-Hans", true}, {"zh_HK", true}, {"ja", false},
               {"en_US", false}, {"iw", false},      {"in_ID", false},  {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isChineseUi(c.locale), c.chinese) << c.locale;
}

}  // namespace
}  // namespace orvane::planning
