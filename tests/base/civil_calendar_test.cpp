#include "base/civil_calendar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane::base {
namespace {

TEST(CivilCalendar, DaysFromCivilCountsFromTheEpoch) {
  struct Case {
    std::int64_t year, month, day;
    std::int64_t days;
  };
  const Case cases[] = {
      {1970, 1, 1, 0},        {1969, 12, 31, -1},   {2000, 1, 1, 10957},  {2000, 3, 1, 11017},  // 2000 is leap
      {1900, 3, 1, -25508},   {1900, 2, 28, -25509},                                           // 1900 is not
      {0, 3, 1, -719468},     {0, 2, 29, -719469},  {-1, 12, 31, -719529},                     // year 0 is leap
      {2024, 13, 1, 20089},   {2025, 1, 1, 20089},                                             // month 13 carries
      {2024, 0, 1, 19692},    {2023, 12, 1, 19692},                                            // month 0 is December
      {2024, 3, 0, 19782},    {2024, 2, 29, 19782},                                            // day 0 is the day before
      {2024, -11, 1, 19358},  {2022, 13, 1, 19358},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(daysFromCivil<__int128>(c.year, c.month, c.day), c.days) << "wide, " << c.year;
  }
}

TEST(CivilCalendar, WideArithmeticCountsPastSixtyFourBits) {
  // Every 400 years hold 146,097 days; 4e17 years make a count past 2^63.
  constexpr std::int64_t kCycles = 1'000'000'000'000'000;
  const __int128 days = daysFromCivil<__int128>(400 * kCycles, 1, 1);
  EXPECT_EQ(days, __int128{146097} * kCycles + daysFromCivil(0, 1, 1));
  EXPECT_EQ(daysFromCivil<__int128>(0, 12 * kCycles + 1, 1), daysFromCivil<__int128>(kCycles, 1, 1));
}

TEST(CivilCalendar, FloorDivisionRoundsDown) {
  EXPECT_EQ(floorDivide(7, 2), 3);
  EXPECT_EQ(floorDivide(-7, 2), -4);
  EXPECT_EQ(floorDivide(-8, 2), -4);
  EXPECT_EQ(floorDivide(7, -2), -4);
  EXPECT_EQ(floorDivide(-1, 1000), -1);
}

}  // namespace
}  // namespace orvane::base
