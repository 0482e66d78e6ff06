#include "planning/deep_sky/core/sky_target_ref.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(SkyTargetRef, EachKindCarriesItsPrefixAndPosition) {
  const SkyTargetRef saturn = bodyTargetRef(astro::Body::Saturn);
  EXPECT_EQ(saturn.id, "body:Saturn");
  EXPECT_EQ(saturn.body, astro::Body::Saturn);
  EXPECT_EQ(saturn.raDegrees, 0);
  EXPECT_EQ(saturn.decDegrees, 0);

  const SkyTargetRef orion = constellationTargetRef("Ori", 5.2423, -8.2016);
  EXPECT_EQ(orion.id, "con:Ori");
  EXPECT_FALSE(orion.body);
  EXPECT_DOUBLE_EQ(orion.raDegrees, 5.2423 * 15);
  EXPECT_DOUBLE_EQ(orion.decDegrees, -8.2016);
}

}  // namespace
}  // namespace orvane::planning
