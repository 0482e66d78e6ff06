#include "planning/sky_events/core/hilal_day.h"

#include <gtest/gtest.h>

#include "planning/sky_events/core/test_zones.h"

namespace orvane::planning {
namespace {

using testing::fixedZone;

TEST(HilalDayTest, KeyRoundsThePlaceAndNamesTheZone) {
  EXPECT_EQ(hilalDayKey(2025, 3, 1, 21.4225, 39.8262, fixedZone(180)), "2025-3-1|21.42|39.83|null|180");
  EXPECT_EQ(hilalDayKey(2025, 3, 1, 21.4225, 39.8262, EphemerisZoneOverride{}), "2025-3-1|21.42|39.83|null|null");
}

TEST(HilalDayTest, OnlyTheFirstEveningOfTheCrescentIsTheHilalDay) {
  // The new Moon of 29 March 2025, 10:58 UTC; from Mecca the crescent was
  // first seen on the evening of 30 March.
  const EphemerisZoneOverride riyadh = fixedZone(180);
  int hilalDays = 0;
  int hilalDay = 0;
  for (int day = 25; day <= 31; ++day) {
    if (isHilalDay(2025, 3, day, 21.4225, 39.8262, riyadh)) {
      ++hilalDays;
      hilalDay = day;
    }
  }
  EXPECT_EQ(hilalDays, 1);
  EXPECT_EQ(hilalDay, 30);
  // Mid-month no new Moon falls within 12 days from five days before.
  EXPECT_FALSE(isHilalDay(2025, 3, 15, 21.4225, 39.8262, riyadh));
}

TEST(HilalDayTest, APlaceEqualToTwoDecimalsSharesTheAnswerAndAFailingSearchIsNoHilal) {
  const EphemerisZoneOverride riyadh = fixedZone(180);
  EXPECT_EQ(hilalDayKey(2025, 3, 30, 21.4249, 39.8251, riyadh), hilalDayKey(2025, 3, 30, 21.4225, 39.8262, riyadh));
  EXPECT_EQ(isHilalDay(2025, 3, 30, 21.4249, 39.8251, riyadh), isHilalDay(2025, 3, 30, 21.4225, 39.8262, riyadh));
  EXPECT_FALSE(isHilalDay(2025, 3, 30, 95, 0, riyadh));  // no place lies there
}

}  // namespace
}  // namespace orvane::planning
