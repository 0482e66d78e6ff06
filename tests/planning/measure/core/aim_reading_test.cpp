/*
 * Checks the rolling set of aim samples, each an elevation and a heading, and the reading derived
 * from it: averaged bearing, elevation, spread and steadiness.
 */
#include "planning/measure/core/aim_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace orvane::planning {
namespace {

// Headings are averaged as directions: 359 and 1 give 0, where a plain average would give 180. The
// result must also stay below 360, so rounding just under zero may not turn into 360.
TEST(AimReading, CircularMeanOfHeadings) {
  const struct {
    std::vector<double> headings;
    double bearing;
  } cases[] = {{{359, 1}, 0}, {{350, 20}, 5}, {{90}, 90}, {{270, 280}, 275}};
  for (const auto& c : cases) {
    AimSamples samples;
    for (const double h : c.headings) samples.add(10, h);
    const auto r = samples.reading();
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->bearing, c.bearing, 1e-9) << c.headings.front();
    EXPECT_GE(r->bearing, 0);
    EXPECT_LT(r->bearing, 360);
  }
}

TEST(AimReading, SpreadAndSteadiness) {
  AimSamples samples;
  EXPECT_FALSE(samples.reading());
  samples.add(10, 0);
  samples.add(10.4, 0);
  // Two samples have no spread, so they never count as steady.
  EXPECT_FALSE(samples.reading()->spread);
  EXPECT_FALSE(samples.reading()->steady());
  samples.add(10.2, 0);
  // Spread is the highest elevation minus the lowest, 10.4 - 10, and exists from the third sample
  // on.
  EXPECT_NEAR(*samples.reading()->spread, 0.4, 1e-9);
  EXPECT_NEAR(samples.reading()->elevation, 10.2, 1e-9);
  EXPECT_TRUE((AimReading{0, 0, 0.4}.steady()));
  EXPECT_FALSE((AimReading{0, 0, 0.41}.steady()));
}

TEST(AimReading, KeepsTheLastTwelve) {
  AimSamples samples;
  samples.add(50, 0);  // the outlier that falls out
  for (int i = 0; i < 12; ++i) samples.add(10 + 0.01 * i, 0);
  EXPECT_EQ(samples.elevations().size(), 12u);
  EXPECT_EQ(samples.headings().size(), 12u);
  // Elevations 10 to 10.11 remain; had the 50 stayed, the spread would be 40.
  EXPECT_NEAR(*samples.reading()->spread, 0.11, 1e-9);
}

TEST(AimReading, NonFiniteElevationIsNoSample) {
  AimSamples samples;
  // A refused sample must leave both lists alone, or elevations and headings would no longer pair
  // up.
  EXPECT_FALSE(samples.add(std::numeric_limits<double>::quiet_NaN(), 10));
  EXPECT_FALSE(samples.add(std::numeric_limits<double>::infinity(), 10));
  EXPECT_TRUE(samples.elevations().empty());
  EXPECT_TRUE(samples.headings().empty());
}

}  // namespace
}  // namespace orvane::planning
