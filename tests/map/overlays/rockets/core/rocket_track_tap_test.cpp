/*
 * Covers tapping a rocket's ascent track: finding the nearest sample, turning 24 pixels into
 * metres, and choosing the confidence text for a source kind.
 */
#include "map/overlays/rockets/core/rocket_track_tap.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// Each sample holds seconds, altitude in km, latitude and longitude, in that order.
const RocketLayerTrack kTrack{.samples = {{0, 0, 28.5, -80.6}, {80, 20, 28.6, -80.2}, {100, 40, 28.7, -79.8}},
                              .sourceKind = "mission"};

TEST(RocketTrackTapTest, TheNearestSampleWithinTheToleranceIsHit) {
  // 0.001 degrees of latitude is about 111 m.
  const auto hit = ascentSampleNear(kTrack, {28.601, -80.2}, 200);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->seconds, 80);
  EXPECT_EQ(hit->altitudeKm, 20);
  EXPECT_FALSE(ascentSampleNear(kTrack, {28.601, -80.2}, 100).has_value()) << "just beyond the tolerance";
  // An empty track gives no hit, however wide the tolerance.
  EXPECT_FALSE(ascentSampleNear({}, {28.6, -80.2}, 1e6).has_value());
  // Between two samples the nearer one wins.
  EXPECT_EQ(ascentSampleNear(kTrack, {28.68, -79.88}, 50'000)->seconds, 100);
}

TEST(RocketTrackTapTest, TheToleranceIs24PixelsOnTheGround) {
  EXPECT_NEAR(rocketTrackTapToleranceMetres(0, 0), 24 * 156543.03392, 1e-6);
  // The cosine of 60 degrees is 0.5 and zoom 10 divides by 2^10 = 1024, which gives about 1834.5
  // m.
  EXPECT_NEAR(rocketTrackTapToleranceMetres(60, 10), 24 * 156543.03392 * 0.5 / 1024, 1e-6);
}

TEST(RocketTrackTapTest, EverySourceKindHasItsConfidenceTextAndOnlyEstimatesAreProvisional) {
  struct Case {
    const char* kind;
    const char* key;
    bool estimated;
  };
  // An empty or unknown kind takes the category text and does not count as estimated.
  for (const Case& c : {Case{"mission", "rocket_traj_conf_mission", false},
                        Case{"category", "rocket_traj_conf_category", false},
                        Case{"imported", "rocket_traj_conf_imported", false},
                        Case{"manual", "rocket_traj_conf_manual", false},
                        Case{"server", "rocket_traj_conf_server", false},
                        Case{"provisional", "rocket_traj_conf_provisional", true},
                        Case{"numerical", "rocket_traj_conf_numerical", true},
                        Case{"", "rocket_traj_conf_category", false},
                        Case{"guess", "rocket_traj_conf_category", false}}) {
    EXPECT_EQ(rocketConfidenceKey(c.kind), c.key) << c.kind;
    EXPECT_EQ(rocketEstimatedProfile(c.kind), c.estimated) << c.kind;
  }
}

}  // namespace
}  // namespace orvane::map
