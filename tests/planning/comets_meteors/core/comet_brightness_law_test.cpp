/*
 * Checks the fit of a comet's absolute magnitude H and slope k in m = H + 5 log10(delta) + k
 * log10(r). seen() computes magnitudes from a known law, so the fit has to give that law back
 * unless a limit or a fallback applies. The first test passes sightings directly to
 * cometBrightnessLawFrom; the second lets fitCometMagnitudeParameters work out the distances from
 * an orbit.
 */
#include "planning/comets_meteors/core/comet_brightness_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

// The sighting of a comet of law (h, k) at the distances.
CometMagnitudeSighting seen(double h, double k, double delta, double r) {
  // Both distances must be above 0 for the logarithms. For example, seen(6, 7.5, 1.2, 1.6) is 6 +
  // 0.396 + 1.531 = 7.927.
  return {h + 5 * std::log10(delta) + k * std::log10(r), delta, r};
}

TEST(CometBrightnessLaw, SlopeFromTwoSightingsWithinItsLimits) {
  struct Case {
    std::string label;
    std::optional<CometMagnitudeSighting> first;
    std::optional<CometMagnitudeSighting> second;
    double slope;
    double absolute;
  };
  // The slope is held between 4 and 20, and H is then worked out again from the first sighting, so
  // the law still passes through it. With K 25 held to 20, H becomes 6 + 5 * log10(1.6) = 7.02
  // instead of 6. Where the slope cannot be measured it is 10.
  const Case cases[] = {
      {"a law of K 7.5 is found again", seen(6, 7.5, 1.2, 1.6), seen(6, 7.5, 0.8, 0.9), 7.5, 6},
      {"K 25 is reported as 20", seen(6, 25, 1.2, 1.6), seen(6, 25, 0.8, 0.9), 20,
       seen(6, 25, 1.2, 1.6).magnitude - 5 * std::log10(1.2) - 20 * std::log10(1.6)},
      {"K 2 is reported as 4", seen(6, 2, 1.2, 1.6), seen(6, 2, 0.8, 0.9), 4,
       seen(6, 2, 1.2, 1.6).magnitude - 5 * std::log10(1.2) - 4 * std::log10(1.6)},
      {"r 1.00 and 1.10 AU (0.041 apart in log) keep 10", seen(6, 7.5, 1.2, 1.0), seen(6, 7.5, 0.8, 1.1), 10,
       seen(6, 7.5, 1.2, 1.0).magnitude - 5 * std::log10(1.2)},
      {"no second sighting keeps 10", seen(6, 7.5, 1.2, 1.6), std::nullopt, 10,
       seen(6, 7.5, 1.2, 1.6).magnitude - 5 * std::log10(1.2) - 10 * std::log10(1.6)},
      {"a second sighting at distance 0 keeps 10", seen(6, 7.5, 1.2, 1.6), CometMagnitudeSighting{5, 0, 0.9}, 10,
       seen(6, 7.5, 1.2, 1.6).magnitude - 5 * std::log10(1.2) - 10 * std::log10(1.6)},
      {"no first sighting: the fallback H", std::nullopt, seen(6, 7.5, 0.8, 0.9), 10, 9.5},
      {"a first sighting at distance 0: the fallback H", CometMagnitudeSighting{5, 1.2, 0}, seen(6, 7.5, 0.8, 0.9), 10,
       9.5},
  };
  for (const Case& c : cases) {
    const CometBrightnessLaw law = cometBrightnessLawFrom(c.first, c.second, 9.5);
    EXPECT_NEAR(law.slope, c.slope, 1e-9) << c.label;
    EXPECT_NEAR(law.absoluteMagnitude, c.absolute, 1e-9) << c.label;
  }
}

TEST(CometBrightnessLaw, DistancesComeFromTheOrbit) {
  CometOrbitalElements elements;
  // The values go in by position, and the order differs from the service's table: perihelion
  // distance comes before eccentricity here, and the inclination is last.
  elements.orbit = {2460421.62, 0.7808, 0.9546, 198.99, 255.86, 74.19};
  elements.m1 = 4.9;
  // The two times are 50.5 days apart and the later one is close to perihelion, so the distances
  // from the Sun differ enough to measure a slope.
  const double now = 2460371.0;
  const double later = 2460421.5;
  const MinorBodyEphemerisPoint a = minorBodyEphemeris(elements, now);
  const MinorBodyEphemerisPoint b = minorBodyEphemeris(elements, later);
  // The law used here, H 5.5 and slope 8, differs from the elements' 4.9 and the default 10, so a
  // fallback could not pass for a fit.
  const double m1 = seen(5.5, 8, a.delta, a.r).magnitude;
  const double m2 = seen(5.5, 8, b.delta, b.r).magnitude;
  const CometBrightnessLaw law = fitCometMagnitudeParameters(elements, m1, CometMagnitudeReference{later, m2}, now);
  EXPECT_NEAR(law.slope, 8, 1e-9);
  EXPECT_NEAR(law.absoluteMagnitude, 5.5, 1e-9);
  EXPECT_EQ(fitCometMagnitudeParameters(elements, std::nullopt, CometMagnitudeReference{later, m2}, now),
            (CometBrightnessLaw{10, 4.9}))
      << "without today's magnitude the elements' H stands";
}

}  // namespace
}  // namespace orvane::planning
