/*
 * Checks when a star is visible against a sky of given brightness, and with what radius and
 * opacity. The limiting magnitude falls as the brightness goes from 0 to 1. A star's magnitude,
 * dimmed by the air in its direction, is held against that limit. airMass supplies the same
 * dimming to the expected values.
 */
#include "viewfinder/sky/core/star_appearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astronomy/sky/kasten_young_airmass.h"

namespace orvane::viewfinder {
namespace {

// The Kasten and Young air mass the appearance reads (the horizon's below it).
double airMass(double altitude) { return astro::sky::kastenYoungAirmass(std::max(0.0, altitude)); }

TEST(StarAppearanceTest, TheLimitingMagnitudeFallsFromAboutSixAtNightAndIsClampedAtBothEnds) {
  // Schaefer's limit for a 21.5 mag/arcsec² sky: 7.93 − 5 log10(10^(4.316 − 4.3) + 1).
  EXPECT_NEAR(nakedEyeLimitingMagnitude(0), 6.384, 1e-3);
  // Half way on the magnitude scale, 12.75 mag/arcsec².
  EXPECT_NEAR(nakedEyeLimitingMagnitude(0.5), 7.93 - 5 * std::log10(std::pow(10, 4.316 - 12.75 / 5) + 1), 1e-9);
  // The midpoint 12.75 between 21.5 and 4 puts full brightness at 4 mag/arcsec²: 7.93 − 5 × 3.516
  // is about −9.65, too bright a limit for any star.
  EXPECT_LT(nakedEyeLimitingMagnitude(1), -9);
  EXPECT_DOUBLE_EQ(nakedEyeLimitingMagnitude(-0.5), nakedEyeLimitingMagnitude(0));
  EXPECT_DOUBLE_EQ(nakedEyeLimitingMagnitude(1.5), nakedEyeLimitingMagnitude(1));
  EXPECT_GT(nakedEyeLimitingMagnitude(0.2), nakedEyeLimitingMagnitude(0.3));
}

TEST(StarAppearanceTest, StarsAreSizedByMagnitudeDimmedByTheAirAndFadeAtTheLimit) {
  // Radius is 3 − 0.5 × dimmed magnitude, held between 0.7 and 3.6. Opacity is the limit minus the
  // dimmed magnitude, at most 1, and at or past the limit there is no star.
  const struct {
    const char* what;
    double magnitude;
    double altitude;
    double brightness;
    std::optional<StarAppearance> expected;
  } cases[] = {
      // 3 − 0.5 × (−1.44) is above the largest size.
      {"Sirius overhead at night", -1.44, 90, 0, StarAppearance{3.6, 1}},
      {"magnitude 4 overhead", 4, 90, 0, StarAppearance{1.0, 1}},
      {"magnitude 4 at 30°: 0.2 magnitude fainter", 4, 30, 0,
       StarAppearance{3 - 0.5 * (4 + 0.2 * (airMass(30) - 1)), 1}},
      // 6.384 − 6.3 of the last magnitude's fade; the smallest size.
      {"magnitude 6.3 overhead", 6.3, 90, 0,
       StarAppearance{0.7, nakedEyeLimitingMagnitude(0) - 6.3 - 0.2 * (airMass(90) - 1)}},
      {"magnitude 6 at 10°: 0.9 magnitude of air", 6, 10, 0, std::nullopt},
      {"magnitude 6.5 overhead, past the limit", 6.5, 90, 0, std::nullopt},
      {"Sirius in the day", -1.44, 90, 1, std::nullopt},
      {"Sirius half a magnitude above a bright twilight limit", nakedEyeLimitingMagnitude(0.5) - 0.5, 90, 0.5,
       StarAppearance{3.6, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<StarAppearance> got = starAppearance(c.magnitude, c.altitude, c.brightness);
    // Both sides must agree on presence before either is dereferenced; a mismatch ends the whole
    // test, later cases included.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_NEAR(got->radius, c.expected->radius, 1e-3);
    EXPECT_NEAR(got->opacity, c.expected->opacity, 1e-3);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
