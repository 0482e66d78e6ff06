/*
 * Checks how a launch's judged figures turn into the text keys and sentence choices shown to the
 * user. Reasons come from the Sun's altitude at the observer and the pad and from the distance,
 * while hints and visibility sentences also depend on which optional values are set. Where several
 * reasons apply, one is picked in a fixed order, so the cases include rows that break more than
 * one limit.
 */
#include "aerospace/rockets/core/launch_photo_reasons.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orvane::aerospace {
namespace {

// Fills only the three inputs the reason functions are tested on; the other fields keep their
// defaults.
LaunchShootability shootability(double here, double pad, double distance) {
  LaunchShootability s;
  s.sunAltitudeHere = here;
  s.sunAltitudePad = pad;
  s.distanceKm = distance;
  return s;
}

TEST(LaunchPhotoReasons, TwilightReasonsInOrder) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double here, pad, distance;
    std::string key;
  };
  // The limits themselves still pass: -14 at the pad, 6 here and 1950 km. The second row breaks
  // all three, and the dark plume wins. Comparisons with NaN are false, so unknown altitudes raise
  // no objection and the distance alone decides.
  const std::vector<Case> cases{
      {-5, -14.01, 300, "rocket_reason_too_dark_plume"},
      {8, -14.01, 3000, "rocket_reason_too_dark_plume"},
      {-5, -14, 300, "rocket_reason_twilight_good"},
      {6.01, -5, 300, "rocket_reason_too_bright"},
      {6, -5, 300, "rocket_reason_twilight_good"},
      {-5, -10, 2000, "rocket_reason_below_horizon"},
      {-5, -10, 1950, "rocket_reason_twilight_good"},
      {nan, nan, 300, "rocket_reason_twilight_good"},
      {nan, nan, 2000, "rocket_reason_below_horizon"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(twilightReasonKey(shootability(c.here, c.pad, c.distance)), c.key) << c.here << " " << c.distance;
  }
}

// Darkness is judged before distance. Exactly -10 degrees and exactly 1100 km are still good.
TEST(LaunchPhotoReasons, TrailReasonsInOrder) {
  EXPECT_STREQ(trailReasonKey(shootability(-9.99, -20, 100)), "rocket_reason_not_dark");
  EXPECT_STREQ(trailReasonKey(shootability(-10, -20, 1100.5)), "rocket_reason_too_far");
  EXPECT_STREQ(trailReasonKey(shootability(-10, -20, 1100)), "rocket_reason_trail_good");
}

TEST(LaunchPhotoReasons, Labels) {
  // No body in transit means no label, which callers receive as a null pointer instead of a key.
  EXPECT_EQ(transitLabelKey(LaunchTransitBodies::none), nullptr);
  EXPECT_STREQ(transitLabelKey(LaunchTransitBodies::sun), "rocket_transit_sun");
  EXPECT_STREQ(transitLabelKey(LaunchTransitBodies::moon), "rocket_transit_moon");
  EXPECT_STREQ(transitLabelKey(LaunchTransitBodies::both), "rocket_transit_both");
  EXPECT_STREQ(verdictLabelKey(PhotoVerdict::likely), "rocket_verdict_likely");
  EXPECT_STREQ(verdictLabelKey(PhotoVerdict::marginal), "rocket_verdict_marginal");
  EXPECT_STREQ(verdictLabelKey(PhotoVerdict::no), "rocket_verdict_no");
}

// A marginal verdict brings the darkness hint at -1 degrees but not at -3. Once a travel distance
// and direction are set, the travel hint appears even though the verdict is no.
TEST(LaunchPhotoReasons, TwilightHint) {
  LaunchShootability s = shootability(-1, -5, 300);
  s.twilightVerdict = PhotoVerdict::marginal;
  EXPECT_EQ(twilightHint(s), TwilightHint::notFullyDark);
  s.sunAltitudeHere = -3;
  EXPECT_EQ(twilightHint(s), TwilightHint::none);
  s.sunAltitudeHere = -1;
  s.twilightVerdict = PhotoVerdict::no;
  EXPECT_EQ(twilightHint(s), TwilightHint::none);
  s.travelKm = 555;
  s.travelAzimuthDeg = 70;
  EXPECT_EQ(twilightHint(s), TwilightHint::travel);
}

TEST(LaunchPhotoReasons, VisibilitySentenceAndNote) {
  RocketAscentTrack track;
  track.visible = true;
  track.firstVisibleElevationDeg = 12;
  // The visible flag and an elevation aren't enough to say where to look; that needs the azimuth
  // too. Without it the choice falls to the sunlit altitude, and without that to notLit.
  EXPECT_EQ(trackVisibilitySentence(track), TrackVisibilitySentence::notLit) << "no first visible azimuth";
  track.firstSunlitAltitudeKm = 90;
  EXPECT_EQ(trackVisibilitySentence(track), TrackVisibilitySentence::litBelow);
  track.firstVisibleAzimuthDeg = 100;
  EXPECT_EQ(trackVisibilitySentence(track), TrackVisibilitySentence::look);
  track.visible = false;
  EXPECT_EQ(trackVisibilitySentence(track), TrackVisibilitySentence::litBelow);

  for (const auto confidence : {TrajConfidence::imported, TrajConfidence::mission, TrajConfidence::manual,
                                TrajConfidence::server, TrajConfidence::category}) {
    EXPECT_FALSE(showsProvisionalNote(confidence));
  }
  EXPECT_TRUE(showsProvisionalNote(TrajConfidence::provisional));
  EXPECT_TRUE(showsProvisionalNote(TrajConfidence::numerical));
}

}  // namespace
}  // namespace orvane::aerospace
