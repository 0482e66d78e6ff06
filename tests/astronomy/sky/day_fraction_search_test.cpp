#include "astronomy/sky/day_fraction_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orvane::astro::sky {
namespace {

// Altitude curves of a made-up body over the local day, by the hour of the day.
struct CrossingCase {
  std::string what;
  std::function<double(double hours)> curve;
  bool rising;
  double target;
  double expectedHours;  // −1 or −2 for no crossing
};

TEST(AltitudeCrossing, BracketsAnHourThenFindsTheSecond) {
  const std::vector<CrossingCase> cases{
      {"rising through the target mid-morning", [](double h) { return 6 * (h - 9.25); }, true, 0, 9.25},
      {"setting through it in the evening", [](double h) { return 6 * (19.6 - h); }, false, 0, 19.6},
      {"on the target at a whole hour", [](double h) { return 4 * (h - 7); }, true, 0, 7},
      {"a rise that halving misses: a dip and climb within the first half",
       [](double h) { return h < 3 ? 10 - 8 * h : (h < 5 ? -14 + 8 * (h - 3) : 2 - 0.01 * (h - 5)); }, true, 0,
       3 + 14.0 / 8},
      {"never as high as the target", [](double h) { return -30 + h; }, true, 0, -2},
      {"above the target all day", [](double h) { return 10 + h; }, false, 0, -1},
      {"rising while the target asks for a setting", [](double h) { return 6 * (h - 9.25); }, false, 0, -2},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    const auto altitudeAt = [&](int hour, double seconds) {
      ++calls;
      return c.curve(hour + seconds / 3600.0);
    };
    const double fraction = searchAltitudeCrossing(altitudeAt, c.rising, c.target);
    if (c.expectedHours < 0) {
      EXPECT_EQ(fraction, c.expectedHours);
      continue;
    }
    // A whole second within the tolerance of the target.
    EXPECT_NEAR(fraction * 24, c.expectedHours, 2.0 / 3600);
    EXPECT_NEAR(c.curve(fraction * 24), c.target, kCrossingAltitudeTolerance);
    EXPECT_LT(calls, 60) << "hourly samples once each and a bisection of the seconds";
  }
}

TEST(AltitudeCrossing, TheSunAndTheMoonSearchTheirOwnAltitudes) {
  // The Sun's search is this search over the Sun's altitude with normal refraction.
  const auto sun = [](int hour, double seconds) {
    return sunAltitudeAtSecond(2025, 3, 20, hour, seconds, 47.37, 8.54, 1, Refraction::Normal);
  };
  for (const bool rising : {true, false}) {
    EXPECT_EQ(searchAltitudeCrossing(sun, rising, 10), searchSunAltitudeOnDate(2025, 3, 20, rising, 47.37, 8.54, 1, 10));
  }
}

TEST(AltitudeCrossing, TheSunIsRefractedForTargetsFromMinusOneDegreeUp) {
  // Near the horizon refraction moves a crossing by minutes, so each target
  // must find the crossing of its own refraction and not of the other one.
  struct Case {
    double target;
    Refraction refraction;
  };
  const Case cases[] = {
      {-0.99, Refraction::Normal},
      {-1, Refraction::Normal},
      {-1.01, Refraction::None},
  };
  const auto searchWith = [](Refraction refraction, bool rising, double target) {
    const auto sun = [refraction](int hour, double seconds) {
      return sunAltitudeAtSecond(2025, 3, 20, hour, seconds, 47.37, 8.54, 1, refraction);
    };
    return searchAltitudeCrossing(sun, rising, target);
  };
  for (const Case& c : cases) {
    for (const bool rising : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.target << (rising ? " rising" : " setting"));
      const double fraction = searchSunAltitudeOnDate(2025, 3, 20, rising, 47.37, 8.54, 1, c.target);
      ASSERT_GE(fraction, 0);
      EXPECT_EQ(fraction, searchWith(c.refraction, rising, c.target));
      const Refraction other = c.refraction == Refraction::Normal ? Refraction::None : Refraction::Normal;
      EXPECT_GT(std::abs(fraction - searchWith(other, rising, c.target)) * 24 * 60, 3) << "minutes apart";
    }
  }
}

}  // namespace
}  // namespace orvane::astro::sky
