/*
 * Checks the small functions that turn comet figures into what is shown: magnitude text and colour
 * class, days to a date, Sun glare, trend and orbital period. They share no state, so each test
 * stands alone and mostly probes the values at and just beyond a bound.
 */
#include "planning/comets_meteors/core/comet_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

TEST(CometValues, MagnitudeTextAndColourClasses) {
  EXPECT_EQ(formatCometMagnitude(std::nullopt), "—");
  EXPECT_EQ(formatCometMagnitude(9.0), "9.0");
  EXPECT_EQ(formatCometMagnitude(12.46), "12.5");
  struct Case {
    std::optional<double> magnitude;
    CometMagnitudeColour colour;
  };
  // Each upper bound belongs to the brighter class: 6.0 is still good and 6.01 is not. NaN is
  // treated like a missing magnitude.
  const Case cases[] = {
      {-1.0, CometMagnitudeColour::good},       {6.0, CometMagnitudeColour::good},
      {6.01, CometMagnitudeColour::lightBlue},  {9.0, CometMagnitudeColour::lightBlue},
      {9.01, CometMagnitudeColour::accent},     {11.0, CometMagnitudeColour::accent},
      {11.01, CometMagnitudeColour::dim},       {std::nullopt, CometMagnitudeColour::dim},
      {std::numeric_limits<double>::quiet_NaN(), CometMagnitudeColour::dim},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cometMagnitudeColour(c.magnitude), c.colour) << c.magnitude.value_or(-99);
  }
}

TEST(CometValues, RelativeDaysCountFromTheReferenceDate) {
  const DateTime reference = DateTime::utc(2026, 3, 5, 15, 30);
  const DateTime midnight = DateTime::utc(2026, 3, 5);
  EXPECT_EQ(cometRelativeDays(midnight + Duration::hours(10), reference), 0);
  // Days count from midnight of the reference date, not from 15:30, and are cut towards zero: -30
  // hours is -1.25 days, which gives -1.
  EXPECT_EQ(cometRelativeDays(midnight - Duration::hours(30), reference), -1);
  EXPECT_EQ(cometRelativeDays(midnight + Duration::hours(49), reference), 2);
}

TEST(CometValues, GlareAndTrendBounds) {
  EXPECT_FALSE(cometInSunGlare(30));
  EXPECT_TRUE(cometInSunGlare(29.9));
  EXPECT_FALSE(cometInSunGlare(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(cometTrend(-0.02), CometTrend::steady);
  EXPECT_EQ(cometTrend(0.02), CometTrend::steady);
  // Smaller magnitudes are brighter, so a negative change means brightening.
  EXPECT_EQ(cometTrend(-0.021), CometTrend::brightening);
  EXPECT_EQ(cometTrend(0.021), CometTrend::fading);
}

TEST(CometValues, OrbitalPeriod) {
  const auto elements = [](double q, double e) {
    CometOrbitalElements out;
    out.orbit.perihelionDistance = q;
    out.orbit.eccentricity = e;
    return out;
  };
  const std::optional<double> twoAu = cometOrbitalPeriodYears(elements(1, 0.5));
  ASSERT_TRUE(twoAu);
  // The semi-major axis is q / (1 - e) = 1 / 0.5 = 2 AU, and 2 to the power 1.5 is 2.828 years.
  EXPECT_NEAR(*twoAu, 2.828, 0.002);
  EXPECT_EQ(cometPeriodNumberText(*twoAu), "2.8");
  EXPECT_FALSE(cometOrbitalPeriodYears(elements(1, 0.99999)));
  EXPECT_FALSE(cometOrbitalPeriodYears(elements(1, 1.2)));
  EXPECT_FALSE(cometOrbitalPeriodYears(elements(0, 0.5)));
  EXPECT_FALSE(cometOrbitalPeriodYears(elements(std::nan(""), 0.5)));
  // The number of decimals is chosen before rounding: 9.96 is below 10 and keeps one decimal.
  EXPECT_EQ(cometPeriodNumberText(9.96), "10.0");
  EXPECT_EQ(cometPeriodNumberText(10.4), "10");
}

}  // namespace
}  // namespace orvane::planning
