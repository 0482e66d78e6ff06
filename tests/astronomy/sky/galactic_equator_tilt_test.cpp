#include "astronomy/sky/galactic_equator_tilt.h"

#include <gtest/gtest.h>

namespace orvane::astro::sky {
namespace {

SkyArcPoint at(double altitude, double azimuth) { return SkyArcPoint{0, altitude, azimuth}; }

TEST(GalacticEquatorTilt, IsTheSlantOfTheLineThroughTheCoresNeighbours) {
  struct Case {
    const char* what;
    SkyArcPoint core, before, after;
    double tilt;
  };
  const Case cases[] = {
      {"level band", at(20, 180), at(20, 170), at(20, 190), 0},
      {"rising to the east side", at(20, 180), at(30, 170), at(10, 190), 135},
      {"rising to the west side", at(20, 180), at(10, 170), at(30, 190), 45},
      {"standing upright", at(20, 180), at(10, 180), at(30, 180), 90},
      // Across north: 350° is 10° west of north, so the line climbs to the east.
      {"straddling north, first west", at(20, 0), at(10, 350), at(30, 10), 45},
      {"straddling north, first east", at(20, 0), at(30, 10), at(10, 350), 45},
  };
  for (const Case& c : cases) EXPECT_NEAR(galacticEquatorTilt(c.core, c.before, c.after), c.tilt, 1e-9) << c.what;
}

}  // namespace
}  // namespace orvane::astro::sky
