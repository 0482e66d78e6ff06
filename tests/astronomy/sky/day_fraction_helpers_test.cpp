#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/sky/day_fraction_search.h"

namespace orvane::astro::sky {
namespace {

// A day of 145 samples whose Moon altitude on the hour is given; the other numbers are 0.
std::vector<double> samplesWithHourlyMoon(const std::vector<double>& moonAtHour) {
  std::vector<double> samples(145 * 4, 0.0);
  for (std::size_t h = 0; h < moonAtHour.size(); ++h) samples[h * 24 + 2] = moonAtHour[h];
  return samples;
}

TEST(LowestMoonHour, TheFirstStrictlyLowestHourWins) {
  std::vector<double> moon(24, 10.0);
  moon[3] = -40;
  moon[15] = -40;
  EXPECT_EQ(lowestMoonAltitudeHour(samplesWithHourlyMoon(moon)), 3);
  moon[0] = NAN;
  moon[20] = -41;
  EXPECT_EQ(lowestMoonAltitudeHour(samplesWithHourlyMoon(moon)), 20);
  EXPECT_EQ(lowestMoonAltitudeHour({}), 0);
  EXPECT_EQ(lowestMoonAltitudeHour(std::vector<double>(24 * 4, NAN)), 0);
  // A short list reads only the hours it holds.
  EXPECT_EQ(lowestMoonAltitudeHour({1, 1, 5, 1}), 0);
}

TEST(EventDayOffset, WholeCalendarDaysBetweenTheDates) {
  const base::WallClock panel{2025, 3, 1, 12};
  EXPECT_EQ(eventDayOffset({2025, 3, 2, 0, 30}, panel), 1);
  EXPECT_EQ(eventDayOffset({2025, 2, 28, 23, 30}, panel), -1);
  EXPECT_EQ(eventDayOffset({2025, 3, 1, 23, 59}, panel), 0);
  EXPECT_EQ(eventDayOffset({2025, 3, 3, 0, 0}, {2025, 3, 1, 23, 59}), 2);
  EXPECT_EQ(eventDayOffset({2024, 12, 31, 1}, {2025, 1, 1, 0}), -1);
}

}  // namespace
}  // namespace orvane::astro::sky
