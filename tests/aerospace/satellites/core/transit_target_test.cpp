/*
 * Holds the target table to fixed values, so that a changed number, label, radius or astronomy
 * body for one of the nine targets shows up as a failure naming its row.
 */
#include "aerospace/satellites/core/transit_target.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(TransitTarget, TheTableOfTargetsInOrder) {
  const struct {
    TransitTarget target;
    const char* label;
    double radiusAu, radiusKm;
    astro::Body body;
  } rows[] = {
      {TransitTarget::sun, "Sun", 0.0046504672612422675, 695700, astro::Body::Sun},
      {TransitTarget::moon, "Moon", 0.000011618480877914597, 1738.1, astro::Body::Moon},
      {TransitTarget::mercury, "Mercury", 0.000016308387203180625, 2439.7, astro::Body::Mercury},
      {TransitTarget::venus, "Venus", 0.00004045378434898082, 6051.8, astro::Body::Venus},
      {TransitTarget::mars, "Mars", 0.00002265740805229361, 3389.5, astro::Body::Mars},
      {TransitTarget::jupiter, "Jupiter", 0.0004673261703330576, 69911, astro::Body::Jupiter},
      {TransitTarget::saturn, "Saturn", 0.0003892568773273821, 58232, astro::Body::Saturn},
      {TransitTarget::uranus, "Uranus", 0.00016953449860518383, 25362, astro::Body::Uranus},
      {TransitTarget::neptune, "Neptune", 0.00016458790413440724, 24622, astro::Body::Neptune},
  };
  int order = 0;
  for (const auto& r : rows) {
    // The enum values must run without gaps from 0 for the Sun to 8 for Neptune; inserting or
    // moving a target breaks this.
    EXPECT_EQ(static_cast<int>(r.target), order++) << r.label;
    EXPECT_EQ(transitTargetLabel(r.target), r.label);
    // Both radii are compared exactly, which catches a changed last digit that the ratio check
    // below would let through.
    EXPECT_EQ(radiusAu(r.target), r.radiusAu) << r.label;
    EXPECT_EQ(radiusKm(r.target), r.radiusKm) << r.label;
    // The two columns agree through the astronomical unit.
    EXPECT_NEAR(r.radiusKm / 149597870.7 / r.radiusAu, 1, 1e-10) << r.label;
    EXPECT_EQ(astroBodyOf(r.target), r.body) << r.label;
  }
}

}  // namespace
}  // namespace orvane::aerospace
