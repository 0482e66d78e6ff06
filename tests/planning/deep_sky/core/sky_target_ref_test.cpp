/*
 * Checks how references to sky targets are built and compared: a factory turns a body or a
 * constellation into an id with a kind prefix plus a position in degrees, and equality looks at
 * id, position and body together.
 */
#include "planning/deep_sky/core/sky_target_ref.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(SkyTargetRef, EachKindCarriesItsPrefixAndPosition) {
  const SkyTargetRef saturn = bodyTargetRef(astro::Body::Saturn);
  EXPECT_EQ(saturn.id, "body:Saturn");
  EXPECT_EQ(saturn.body, astro::Body::Saturn);
  // A body reference holds no position of the moment: both coordinates stay 0, and the body field
  // tells what it points at.
  EXPECT_EQ(saturn.raDegrees, 0);
  EXPECT_EQ(saturn.decDegrees, 0);

  // Right ascension goes in as hours and is stored as degrees: 5.2423 h × 15 = 78.6345°. The
  // declination is in degrees already.
  const SkyTargetRef orion = constellationTargetRef("Ori", 5.2423, -8.2016);
  EXPECT_EQ(orion.id, "con:Ori");
  EXPECT_FALSE(orion.body);
  EXPECT_DOUBLE_EQ(orion.raDegrees, 5.2423 * 15);
  EXPECT_DOUBLE_EQ(orion.decDegrees, -8.2016);
}

TEST(SkyTargetRef, EqualWhenIdPositionAndBodyAllAgree) {
  const SkyTargetRef m31{std::nullopt, "dso:M31", 10.6847, 41.2690};
  EXPECT_EQ(m31, (SkyTargetRef{std::nullopt, "dso:M31", 10.6847, 41.2690}));
  EXPECT_NE(m31, (SkyTargetRef{std::nullopt, "dso:M32", 10.6847, 41.2690}));
  EXPECT_NE(m31, (SkyTargetRef{std::nullopt, "dso:M31", 10.6848, 41.2690}));
  EXPECT_NE(m31, (SkyTargetRef{std::nullopt, "dso:M31", 10.6847, 41.2691}));
  // Same id and position, different bodies (or a body against none): different targets.
  EXPECT_NE((SkyTargetRef{astro::Body::Mars, "body:x", 0, 0}), (SkyTargetRef{astro::Body::Venus, "body:x", 0, 0}));
  EXPECT_NE((SkyTargetRef{astro::Body::Mars, "body:x", 0, 0}), (SkyTargetRef{std::nullopt, "body:x", 0, 0}));
  EXPECT_EQ(bodyTargetRef(astro::Body::Saturn), bodyTargetRef(astro::Body::Saturn));
  // Coordinates compare as numbers: 0.0 and -0.0 are the same angle.
  EXPECT_EQ((SkyTargetRef{std::nullopt, "star:Polaris", 0.0, -0.0}),
            (SkyTargetRef{std::nullopt, "star:Polaris", -0.0, 0.0}));
}

}  // namespace
}  // namespace orvane::planning
