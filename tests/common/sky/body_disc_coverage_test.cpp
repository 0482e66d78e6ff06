/*
 * Checks how wide and high the disc of the Sun or Moon appears at the distance of a scene.
 * discCoverageAt works from a geometric centre altitude, a distance in metres and an angular
 * radius in degrees; it refracts the two limbs separately and projects them with tangents.
 * bodyDiscCoverage derives those inputs from a camera, a scene point and body positions, turning
 * the apparent altitude back into a geometric one first. The positions must be filled by
 * applySkyBodyPositions before they are used.
 */
#include "common/sky/body_disc_coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "astronomy/engine/horizon.h"
#include "common/context/sky_body_positions.h"

namespace orvane::common {
namespace {

double tanDeg(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

TEST(DiscCoverage, RefractionFlattensTheDiscOnlyNearTheHorizon) {
  const DiscCoverage high = discCoverageAt(60, 1000, 0.25);
  EXPECT_DOUBLE_EQ(high.diameter, 0.5);
  EXPECT_NEAR(high.verticalAngle, 0.5, 0.001);
  // The width is taken at the slant distance: 1000 / cos 60° = 2000 m, which gives 2 × 2000 × tan
  // 0.25° or about 17.5 m.
  EXPECT_NEAR(high.width, 1000 / std::cos(60 * std::numbers::pi / 180) * 2 * tanDeg(0.25), 1e-9);
  // The expected height ignores refraction, which is tiny at 60 degrees, hence the looser
  // tolerance of 5 cm on about 35 m.
  EXPECT_NEAR(high.height, 1000 * (tanDeg(60.25) - tanDeg(59.75)), 0.05);

  const DiscCoverage low = discCoverageAt(0, 1000, 0.25);
  EXPECT_LT(low.verticalAngle, 0.45) << "the lower limb is lifted more than the upper";
  EXPECT_GT(low.verticalAngle, 0.3);
  EXPECT_NEAR(low.width, 2 * 1000 * tanDeg(0.25), 1e-9);
}

TEST(DiscCoverage, EachLimbIsRefractedOnceFromItsOwnAltitude) {
  // Geometric limbs at 10 ± 0.25 degrees appear raised by their own refraction only.
  const DiscCoverage c = discCoverageAt(10, 1000, 0.25);
  const double top = 10.25 + astro::refractionAngle(astro::Refraction::Normal, 10.25);
  const double bottom = 9.75 + astro::refractionAngle(astro::Refraction::Normal, 9.75);
  EXPECT_NEAR(c.verticalAngle, top - bottom, 1e-12);
  EXPECT_NEAR(c.height, 1000 * (tanDeg(top) - tanDeg(bottom)), 1e-9);
}

TEST(DiscCoverage, TheSettingSunSeenOnTheHorizonIsSquashedByAboutAFifth) {
  // A Sun whose centre appears on the horizon: its lower limb is lifted about
  // 0.1 degrees more than its upper one, the familiar flattened sunset disc.
  SkyBodyPositions positions(base::DateTime::utc(2024, 6, 1, 19), 46.5, 8.0);
  astro::sky::SkyBodyComputation computed;
  computed.numbers.sunAltitude = 0;  // apparent
  computed.numbers.sunRadius = 0.2665;
  applySkyBodyPositions(positions, computed, false);
  const GeoPoint camera{46.5, 8.0};
  const DiscCoverage sun = bodyDiscCoverage(camera, destinationPoint(camera, 5000, 270), DiscBody::sun, positions);
  const double ratio = sun.verticalAngle / sun.diameter;
  EXPECT_GT(ratio, 0.75);
  EXPECT_LT(ratio, 0.88);
}

// Limbs at 88.75 and 89.25 degrees are both cut to 85, so their difference vanishes. The width
// uses 85 too and stays near 100 m, where the cosine would otherwise push it towards infinity at
// 90.
TEST(DiscCoverage, NearTheZenithBothLimbsStopAt85Degrees) {
  const DiscCoverage c = discCoverageAt(89, 1000, 0.25);
  EXPECT_DOUBLE_EQ(c.verticalAngle, 0);
  EXPECT_DOUBLE_EQ(c.height, 0);
  EXPECT_NEAR(c.width, 1000 / std::cos(85 * std::numbers::pi / 180) * 2 * tanDeg(0.25), 1e-9);
}

TEST(DiscCoverage, TheSunsRadiusFallsBackAndTheMoonsFollowsItsDistance) {
  // The perigee of 17 October 2024 (357,175 km): the distance hardly changes within hours of it.
  SkyBodyPositions positions(base::DateTime::utc(2024, 10, 17, 1), 46.5, 8.0);
  astro::sky::SkyBodyComputation computed;
  computed.numbers.sunAltitude = 30;
  computed.numbers.moonAltitude = 40;
  computed.numbers.sunRadius = 0;  // not computed
  applySkyBodyPositions(positions, computed, false);
  const GeoPoint camera{46.5, 8.0};
  const GeoPoint scene = destinationPoint(camera, 2000, 45);

  const DiscCoverage sun = bodyDiscCoverage(camera, scene, DiscBody::sun, positions);
  EXPECT_DOUBLE_EQ(sun.diameter, 2 * 0.2665);
  // The positions' altitudes are apparent: the coverage is that of the geometric altitude below.
  const auto geometric = [](double apparent) {
    // The inverse refraction is a correction to be added, not the geometric altitude itself.
    return apparent + astro::inverseRefractionAngle(astro::Refraction::Normal, apparent);
  };
  EXPECT_NEAR(sun.width, discCoverageAt(geometric(30), 2000, 0.2665).width, 1e-6);

  const DiscCoverage moon = bodyDiscCoverage(camera, scene, DiscBody::moon, positions);
  // No radius is given for the Moon. Its 1737.4 km seen from 357,175 km give asin(0.004864), about
  // 0.2787 degrees.
  EXPECT_NEAR(moon.diameter / 2, 0.2787, 0.0005);
  EXPECT_NEAR(moon.height, discCoverageAt(geometric(40), 2000, moon.diameter / 2).height, 1e-6);

  computed.numbers.sunRadius = 0.27;
  // The new radius reaches the coverage only once the computation is applied again; 2 × 0.27 =
  // 0.54.
  applySkyBodyPositions(positions, computed, false);
  EXPECT_DOUBLE_EQ(bodyDiscCoverage(camera, scene, DiscBody::sun, positions).diameter, 0.54);
}

}  // namespace
}  // namespace orvane::common
