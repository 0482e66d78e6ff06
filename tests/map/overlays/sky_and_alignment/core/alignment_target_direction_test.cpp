#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// 2026-06-21 10:00 UTC; the Sun culminates at Munich (11.6 E) at about 11:15 UTC.
constexpr std::int64_t kMiddayMs = 1'782'036'000'000;
const common::GeoPoint kMunich{48.14, 11.58};

TEST(AlignmentTargetDirectionTest, TheMidsummerSunStandsHighInTheSouthWithItsDisc) {
  const TargetDirection sun = targetDirectionAt({AlignmentTarget::sun, 2, {}}, kMunich, kMiddayMs + 4'500'000);
  EXPECT_NEAR(sun.altitude, 65.3, 1.0);  // 90 - 48.14 + 23.44
  EXPECT_NEAR(sun.azimuth, 180, 8);
  EXPECT_NEAR(sun.angularRadius, 0.262, 0.005);
  const TargetDirection moon = targetDirectionAt({AlignmentTarget::moon, 2, {}}, kMunich, kMiddayMs);
  EXPECT_GT(moon.angularRadius, 0.24);
  EXPECT_LT(moon.angularRadius, 0.28);
}

TEST(AlignmentTargetDirectionTest, FixedObjectsKeepTheirDeclinationAtTheMeridian) {
  // Polaris stands at about the observer's latitude, due north.
  const SkyObjectEntry polaris{AlignmentSkyObjectKind::star, "Polaris", 2.53, 89.26, 1.98};
  const TargetDirection north = targetDirectionAt({AlignmentTarget::sky, 2, polaris}, kMunich, kMiddayMs);
  EXPECT_NEAR(north.altitude, 48.14, 1.2);
  EXPECT_EQ(north.angularRadius, 0);
  const bool nearNorth = north.azimuth < 3 || north.azimuth > 357;
  EXPECT_TRUE(nearNorth) << north.azimuth;
}

TEST(AlignmentTargetDirectionTest, TracksAndMissingObjectsHaveNoDirection) {
  EXPECT_THROW(targetDirectionAt({AlignmentTarget::track, 0, {}}, kMunich, kMiddayMs), UnsupportedTargetError);
  EXPECT_THROW(targetDirectionAt({AlignmentTarget::sky, 0, {}}, kMunich, kMiddayMs), UnsupportedTargetError);
  const SkyObjectEntry vulcan{AlignmentSkyObjectKind::planet, "Vulcan", 0, 0, {}};
  EXPECT_THROW(targetDirectionAt({AlignmentTarget::sky, 0, vulcan}, kMunich, kMiddayMs), UnsupportedTargetError);
  const SkyObjectEntry jupiter{AlignmentSkyObjectKind::planet, "Jupiter", 0, 0, {}};
  EXPECT_NO_THROW(targetDirectionAt({AlignmentTarget::sky, 0, jupiter}, kMunich, kMiddayMs));
}

}  // namespace
}  // namespace orvane::map
