#include "aerospace/station_transits/local_time_at_place.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::aerospace {
namespace {

TEST(LocalTimeAtPlace, TheClockOfThePlace) {
  const auto noon = base::DateTime::utc(2024, 7, 1, 12, 0, 5, 250);
  const base::DateTime paris = localTimeAtPlace(noon, 48.85, 2.35);
  EXPECT_EQ(paris.hour(), 14) << "summer time in Paris";
  EXPECT_EQ(paris.second(), 5);
  EXPECT_EQ(paris.millisecond(), 250);
  EXPECT_EQ(localTimeAtPlace(noon, 35.68, 139.69).hour(), 21) << "Tokyo";
  EXPECT_EQ(localTimeAtPlace(base::DateTime::utc(2024, 1, 15, 12), 40.71, -74.0).hour(), 7) << "New York in winter";
  // Without a zone for the place the instant is kept as it is.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(localTimeAtPlace(noon, nan, 2.35), noon);
}

}  // namespace
}  // namespace orvane::aerospace
