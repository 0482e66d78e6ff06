#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "astronomy/engine/crossing_second_search.h"
#include "astronomy/engine/sky_point.h"

namespace orvane::astro {
namespace {

TEST(CrossingSecondSearch, RisingAndFallingAltitudesThroughTheTarget) {
  struct Case {
    const char* name;
    double slope;  // degrees per second
    bool rising;
  };
  // Zero lies between seconds 1799 and 1800: one of them is found, whichever
  // the halving tries first within the tolerance.
  for (const Case& c : {Case{"gentle rise", 0.001, true}, Case{"steep rise", 0.008, true},
                        Case{"gentle fall", -0.001, false}, Case{"steep fall", -0.008, false}}) {
    const AltitudeAtSecond altitude = [&](int s) { return (s - 1799.5) * c.slope; };
    const int second = searchCrossingSecond(altitude, 0, 3600, c.rising, altitude(0), altitude(3600), 0.0);
    EXPECT_TRUE(second == 1799 || second == 1800) << c.name << " " << second;
  }
  // Too steep for any whole second to come within the tolerance: the
  // bisection's miss (its last lower bound, 1800) comes back.
  const AltitudeAtSecond steep = [](int s) { return (s - 1799.5) * 0.02; };
  EXPECT_EQ(searchCrossingSecond(steep, 0, 3600, true, steep(0), steep(3600), 0.0), -1801);
  // The wrong direction: a falling altitude searched as a rise.
  const AltitudeAtSecond falling = [](int s) { return (1799.5 - s) * 0.02; };
  EXPECT_EQ(searchCrossingSecond(falling, 0, 3600, true, falling(0), falling(3600), 0.0), -1);
  // A span too short to halve.
  EXPECT_EQ(searchCrossingSecond(falling, 7, 8, false, 1.0, -1.0, 0.0), -8);
}

TEST(CrossingSecondSearch, BisectionsReturnTheLastLowerBoundWhenTheyMiss) {
  const AltitudeAtSecond rising = [](int s) { return s * 1.0; };
  EXPECT_EQ(searchAscendingSecond(rising, 0, 100, 42.0), 42);
  EXPECT_EQ(searchAscendingSecond(rising, 0, 100, 42.5), -44) << "lower bound 43";
  EXPECT_EQ(searchAscendingSecond(rising, 0, 100, 500.0), -101) << "end excluded";
  const AltitudeAtSecond falling = [](int s) { return -s * 1.0; };
  EXPECT_EQ(searchDescendingSecond(falling, 0, 100, -42.0), 42);
  EXPECT_EQ(searchDescendingSecond(falling, 0, 100, -42.5), -44);
  EXPECT_EQ(searchDescendingSecond(falling, 10, 100, 5.0), -11);
}

// A right ascension (hours) between lowRa and highRa at which the point
// (declination dec) stands on the horizon at the given local time, found by
// bisection on the altitude.
double raOnHorizonAt(double lowRa, double highRa, double dec, int hour, int minute, double seconds) {
  const auto altitude = [&](double ra) {
    SkyPoint point(ra, dec);
    return skyPointAltAzAt(point, 2024, 3, 10, hour, minute, 46.0, 8.0, seconds, 1.0).altitude;
  };
  double aLow = altitude(lowRa);
  for (int i = 0; i < 80; ++i) {
    const double mid = (lowRa + highRa) / 2.0;
    const double aMid = altitude(mid);
    if ((aLow < 0) == (aMid < 0)) {
      lowRa = mid;
      aLow = aMid;
    } else {
      highRa = mid;
    }
  }
  return (lowRa + highRa) / 2.0;
}

TEST(SkyPointRiseSet, ExactHoursAndHalfHoursOfTheDate) {
  // Rising in the east at 06:00 (a point ahead of the meridian by ~6 h):
  // the hour itself lies within the tolerance, so it comes back exactly.
  const double atSix = raOnHorizonAt(12.0, 24.0, 0.0, 6, 0, 0.0);
  EXPECT_EQ(skyPointRiseSetDayFraction(2024, 3, 10, true, 46.0, 8.0, atSix, 0.0, 1.0), 6.0 / 24.0);

  // Rising at 05:30:00: the second search pins it within a second.
  const double atHalfPast = raOnHorizonAt(12.0, 24.0, 0.0, 5, 30, 0.0);
  const double fraction = skyPointRiseSetDayFraction(2024, 3, 10, true, 46.0, 8.0, atHalfPast, 0.0, 1.0);
  EXPECT_NEAR(fraction * 86400.0, 5.5 * 3600.0, 1.0);
}

TEST(SkyPointRiseSet, AShortStayAboveTheHorizonInsideOneHalfIsFoundByTheHourlyScan) {
  // At 60 N a point at −25° is up for about four hours. Every right ascension
  // whose stay falls inside one half of the day (down at 00:00, 12:00 and
  // 24:00) must still give its rise and set.
  int checked = 0;
  for (double ra = 0.0; ra < 24.0; ra += 0.5) {
    SkyPoint point(ra, -25.0);
    const auto altitudeAt = [&](int hour, double seconds = 0.0) {
      return skyPointAltAzAt(point, 2024, 3, 10, hour, 0, 60.0, 10.0, seconds, 1.0).altitude;
    };
    if (altitudeAt(0) >= 0 || altitudeAt(12) >= 0 || altitudeAt(24) >= 0) continue;
    ++checked;
    for (bool rise : {true, false}) {
      const double f = skyPointRiseSetDayFraction(2024, 3, 10, rise, 60.0, 10.0, ra, -25.0, 1.0);
      ASSERT_GE(f, 0.0) << ra << " " << rise;
      const double seconds = f * 86400.0;
      const int hour = static_cast<int>(seconds / 3600.0);
      EXPECT_LT(std::fabs(altitudeAt(hour, seconds - hour * 3600.0)), kCrossingTolerance) << ra << " " << rise;
      EXPECT_EQ(altitudeAt(hour, seconds - hour * 3600.0 + 300) > altitudeAt(hour, seconds - hour * 3600.0 - 300),
                rise)
          << ra;
    }
  }
  EXPECT_GT(checked, 2);
}

}  // namespace
}  // namespace orvane::astro
