#include "astronomy/sky/chinese_lunar_date.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::astro::sky {
namespace {

TEST(ChineseLunarDate, KnownDatesConvertToTheirLunarDates) {
  const struct {
    int year, month, day;
    LunarDate lunar;
    const char* text;
  } cases[] = {
      {1900, 1, 31, {1900, 1, 1, false}, "庚子年正月初一"},
      {2024, 2, 10, {2024, 1, 1, false}, "甲辰年正月初一"},
      {2025, 1, 29, {2025, 1, 1, false}, "乙巳年正月初一"},
      {2025, 1, 28, {2024, 12, 29, false}, "甲辰年腊月廿九"},
      // 2020 has a leap month after the fourth: 23 May starts it, and after
      // its 29 days the fifth month begins on 21 June.
      {2020, 5, 22, {2020, 4, 30, false}, "庚子年四月三十"},
      {2020, 5, 23, {2020, 4, 1, true}, "庚子年闰四月初一"},
      {2020, 6, 20, {2020, 4, 29, true}, "庚子年闰四月廿九"},
      {2020, 6, 21, {2020, 5, 1, false}, "庚子年五月初一"},
      {2100, 12, 31, {2100, 12, 1, false}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const auto lunar = lunarDateOf(c.year, c.month, c.day);
    ASSERT_TRUE(lunar);
    if (c.text == nullptr) {
      EXPECT_EQ(lunar->year, 2100);
      continue;
    }
    EXPECT_EQ(*lunar, c.lunar);
    EXPECT_EQ(lunarDateText(c.year, c.month, c.day), c.text);
  }
}

TEST(ChineseLunarDate, DatesOutsideTheTableHaveNone) {
  EXPECT_FALSE(lunarDateOf(1900, 1, 30));
  EXPECT_FALSE(lunarDateOf(1899, 12, 31));
  EXPECT_FALSE(lunarDateOf(2101, 1, 1));
  EXPECT_FALSE(lunarDateText(2101, 6, 1));
  EXPECT_FALSE(lunarYearLength(1899));
  EXPECT_FALSE(lunarYearLength(2101));
}

TEST(ChineseLunarDate, YearLengthsCountTheirMonthsAndLeapMonths) {
  // 1900 has a leap eighth month: 13 months, 384 days.
  EXPECT_EQ(lunarYearLength(1900), 384);
  EXPECT_EQ(lunarYearLength(2020), 384);
  // 10 February 2024 to 29 January 2025.
  EXPECT_EQ(lunarYearLength(2024), 354);
}

TEST(ChineseLunarDate, DayAndYearNames) {
  const struct {
    int day;
    const char* name;
  } days[] = {{1, "初一"}, {9, "初九"}, {10, "初十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
              {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {31, ""},   {0, ""}};
  for (const auto& d : days) EXPECT_EQ(lunarDayName(d.day), d.name) << d.day;
  EXPECT_EQ(lunarYearName(1984), "甲子年");
  EXPECT_EQ(lunarYearName(2043), "癸亥年");
  EXPECT_EQ(lunarMonthName(11), "冬月");
  EXPECT_EQ(lunarMonthName(12), "腊月");
}

}  // namespace
}  // namespace orvane::astro::sky
