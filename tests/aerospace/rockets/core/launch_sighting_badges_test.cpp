/*
 * Tests the badges that tell, from the sky at the pad alone, what a launch may offer to see.
 * launchPadSky works out the Sun and Moon at liftoff, padTwilightVerdict and padTrailVerdict judge
 * them, and launchSightingBadges gathers the results in a fixed order. No observer is known here,
 * so the verdicts ask what could be seen from somewhere within a given distance.
 */
#include "aerospace/rockets/core/launch_sighting_badges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::aerospace {
namespace {

// Sets the flags from the altitudes so that they agree with each other. A body exactly on the
// horizon doesn't count as up.
PadSkyConditions skyWithSun(double sunAltitude, double moonAltitude = -30) {
  PadSkyConditions sky;
  sky.sunAltitude = sunAltitude;
  sky.moonAltitude = moonAltitude;
  sky.sunAboveMinus14 = sunAltitude > -14;
  const bool sunUp = sunAltitude > 0, moonUp = moonAltitude > 0;
  sky.bodiesUp = sunUp && moonUp ? LaunchTransitBodies::both : sunUp ? LaunchTransitBodies::sun : moonUp ? LaunchTransitBodies::moon
                                                                                             : LaunchTransitBodies::none;
  return sky;
}

// Converts kilometres on the ground to degrees of arc on a sphere of radius 6371 km: 700 / 6371 ×
// 180 / pi is about 6.295.
TEST(LaunchSightingBadges, ArcAnglesOfTheVerdictDistances) {
  EXPECT_DOUBLE_EQ(arcDegrees(700), 6.295251241431114);
  EXPECT_DOUBLE_EQ(arcDegrees(1000), 8.993216059187306);
  EXPECT_DOUBLE_EQ(arcDegrees(1100), 9.892537665106035);
  EXPECT_DOUBLE_EQ(arcDegrees(1950), 17.536771315415244);
}

TEST(LaunchSightingBadges, VerdictsOnBothSidesOfTheirLimits) {
  struct Case {
    double sunAltitude;
    PhotoVerdict twilight, trail;
  };
  // Travelling an arc can lower the Sun by at most that many degrees, so each limit is a darkness
  // limit plus an arc. Twilight is likely up to 0 + 8.993 (1000 km) and marginal up to 17.537
  // (1950 km). The trail is likely up to -10 + 6.295 = -3.705 and marginal up to -10 + 9.893 =
  // -0.107.
  const std::vector<Case> cases{
      {-20, PhotoVerdict::no, PhotoVerdict::likely},
      {-14, PhotoVerdict::no, PhotoVerdict::likely},
      {-13.9, PhotoVerdict::likely, PhotoVerdict::likely},
      {-3.7047487585688863, PhotoVerdict::likely, PhotoVerdict::likely},
      {-3.70, PhotoVerdict::likely, PhotoVerdict::marginal},
      {-1, PhotoVerdict::likely, PhotoVerdict::marginal},
      {-0.10746233489396495, PhotoVerdict::likely, PhotoVerdict::marginal},
      {0, PhotoVerdict::likely, PhotoVerdict::no},
      {8.993216059187306, PhotoVerdict::likely, PhotoVerdict::no},
      {9, PhotoVerdict::marginal, PhotoVerdict::no},
      {17.536771315415244, PhotoVerdict::marginal, PhotoVerdict::no},
      {17.6, PhotoVerdict::no, PhotoVerdict::no},
      {std::numeric_limits<double>::quiet_NaN(), PhotoVerdict::no, PhotoVerdict::no},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sunAltitude);
    PadSkyConditions sky = skyWithSun(c.sunAltitude);
    // NaN > -14 is false, so the helper would clear the flag and that alone would give no for
    // twilight. Setting it shows that the altitude comparisons reject NaN themselves.
    if (std::isnan(c.sunAltitude)) sky.sunAboveMinus14 = true;  // even then the verdict stays no
    EXPECT_EQ(padTwilightVerdict(sky), c.twilight);
    EXPECT_EQ(padTrailVerdict(sky), c.trail);
  }
}

// The order is twilight, trail, transit. A verdict of no, or no body above the horizon, leaves its
// badge out, so a Sun at 30 degrees gives only the transit badge.
TEST(LaunchSightingBadges, BadgesInTheirOrderOnlyWhenTheyHaveSomethingToSay) {
  using B = LaunchSightingBadge;
  EXPECT_EQ(launchSightingBadges(skyWithSun(-8)),
            (std::vector<B>{B::twilightBadge(PhotoVerdict::likely), B::trailBadge(PhotoVerdict::likely)}));
  EXPECT_EQ(launchSightingBadges(skyWithSun(5, -20)),
            (std::vector<B>{B::twilightBadge(PhotoVerdict::likely), B::transitBadge(LaunchTransitBodies::sun)}));
  EXPECT_EQ(launchSightingBadges(skyWithSun(30, 20)), (std::vector<B>{B::transitBadge(LaunchTransitBodies::both)}));
  EXPECT_EQ(launchSightingBadges(skyWithSun(-20, 10)),
            (std::vector<B>{B::trailBadge(PhotoVerdict::likely), B::transitBadge(LaunchTransitBodies::moon)}));
  // A transit badge has no verdict of its own to judge; the Moon's carries marginal.
  EXPECT_EQ(B::transitBadge(LaunchTransitBodies::moon).verdict, PhotoVerdict::marginal);
  EXPECT_EQ(launchSightingBadges(skyWithSun(40)), (std::vector<B>{B::transitBadge(LaunchTransitBodies::sun)}));
  EXPECT_EQ(launchSightingBadges(skyWithSun(-30, -30)), (std::vector<B>{B::trailBadge(PhotoVerdict::likely)}));
}

TEST(LaunchSightingBadges, PadSkyNeedsThePadAndTheLiftoffTime) {
  RocketLaunch launch;
  launch.padLatitude = 28.56;
  launch.padLongitude = -80.58;
  EXPECT_FALSE(launchPadSky(launch));
  // Noon at Cape Canaveral in March: the Sun stands some 55 degrees high.
  launch.net = base::DateTime::utc(2025, 3, 1, 17, 20);
  const auto sky = launchPadSky(launch);
  ASSERT_TRUE(sky);
  EXPECT_NEAR(sky->sunAltitude, 55, 3);
  EXPECT_TRUE(sky->sunAboveMinus14);
  // Only the Sun is certain to be up here. The Moon's place isn't pinned, so both answers are
  // accepted.
  EXPECT_TRUE(sky->bodiesUp == LaunchTransitBodies::sun || sky->bodiesUp == LaunchTransitBodies::both);
  launch.padLongitude.reset();
  EXPECT_FALSE(launchPadSky(launch));
}

// The fraction runs from 0 to 1 and is checked at its two ends, where it changes slowest, so small
// timing errors stay within the tolerance.
TEST(LaunchSightingBadges, MoonIlluminationFromFullToNew) {
  EXPECT_NEAR(moonIlluminatedFraction(base::DateTime::utc(2025, 3, 14, 6, 55)), 1, 1e-3);   // full Moon
  EXPECT_NEAR(moonIlluminatedFraction(base::DateTime::utc(2025, 3, 29, 10, 58)), 0, 1e-3);  // new Moon
}

}  // namespace
}  // namespace orvane::aerospace
