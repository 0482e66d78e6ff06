/*
 * Checks which track sample a tap on the map hits, how far off the tap may be, and what is said
 * about a track's source. The tolerance is a fixed pixel distance turned into metres, so it
 * depends on zoom and latitude. An empty track or a tap too far away hits nothing.
 */
#include "aerospace/rockets/core/rocket_track_tap.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

AscentTrackSample sampleAt(double seconds, double altitudeKm, double latitude, double longitude) {
  return {.altitudeKm = altitudeKm, .latitude = latitude, .longitude = longitude, .timeS = seconds};
}

const RocketAscentTrack kTrack{.confidence = TrajConfidence::mission,
                               .samples = {sampleAt(0, 0, 28.5, -80.6), sampleAt(80, 20, 28.6, -80.2),
                                           sampleAt(100, 40, 28.7, -79.8)}};

TEST(RocketTrackTapTest, TheNearestSampleWithinTheToleranceIsHit) {
  // 0.001 degrees of latitude is about 111 m.
  const auto hit = ascentSampleNear(kTrack, {28.601, -80.2}, 200);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->timeS, 80);
  EXPECT_EQ(hit->altitudeKm, 20);
  EXPECT_FALSE(ascentSampleNear(kTrack, {28.601, -80.2}, 100).has_value()) << "just beyond the tolerance";
  EXPECT_FALSE(ascentSampleNear({}, {28.6, -80.2}, 1e6).has_value());
  // Between two samples the nearer one wins.
  EXPECT_EQ(ascentSampleNear(kTrack, {28.68, -79.88}, 50'000)->timeS, 100);
}

TEST(RocketTrackTapTest, TheToleranceIs24PixelsOnTheGround) {
  // 156543.03392 is the metres per pixel of a Web Mercator map at the equator at zoom 0.
  EXPECT_NEAR(rocketTrackTapToleranceMetres(0, 0), 24 * 156543.03392, 1e-6);
  // Latitude 60 halves the pixel (cosine 0.5) and ten zoom levels divide it by 1024, giving about
  // 1834 m.
  EXPECT_NEAR(rocketTrackTapToleranceMetres(60, 10), 24 * 156543.03392 * 0.5 / 1024, 1e-6);
}

TEST(RocketTrackTapTest, EverySourceKindHasItsConfidenceTextAndOnlyEstimatesAreProvisional) {
  struct Case {
    TrajConfidence kind;
    const char* key;
    bool estimated;
  };
  // The kinds are listed by hand, so a new one is not tested until it gets a case here.
  for (const Case& c : {Case{TrajConfidence::mission, "rocket_traj_conf_mission", false},
                        Case{TrajConfidence::category, "rocket_traj_conf_category", false},
                        Case{TrajConfidence::imported, "rocket_traj_conf_imported", false},
                        Case{TrajConfidence::manual, "rocket_traj_conf_manual", false},
                        Case{TrajConfidence::server, "rocket_traj_conf_server", false},
                        Case{TrajConfidence::provisional, "rocket_traj_conf_provisional", true},
                        Case{TrajConfidence::numerical, "rocket_traj_conf_numerical", true}}) {
    EXPECT_STREQ(trajConfidenceMessageKey(c.kind), c.key) << c.key;
    EXPECT_EQ(rocketEstimatedProfile(c.kind), c.estimated) << c.key;
  }
}

}  // namespace
}  // namespace orvane::aerospace
