/*
 * Checks how an ascent track is turned into drawing coordinates for a given width and height. The
 * samples set the altitude and downrange scales, each sample becomes a point, and neighbouring
 * points become segments marked as sunlit or not. The expected numbers imply margins of 4 at each
 * side, 8 above and 16 below, so a 308 by 124 drawing has a plot area of 300 by 100.
 */
#include "aerospace/rockets/core/ascent_profile_geometry.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

// The default elevation is above the horizon, so a test passes one only where visibility matters.
AscentTrackSample sample(double downrange, double altitude, bool sunlit, double elevation = 5) {
  AscentTrackSample s;
  s.downrangeKm = downrange;
  s.altitudeKm = altitude;
  s.sunlit = sunlit;
  s.elevationDeg = elevation;
  return s;
}

TEST(AscentProfileGeometry, EmptyTrackDrawsOnlyTheBase) {
  const AscentProfileLayout layout = layoutAscentProfile({}, 300, 110);
  EXPECT_TRUE(layout.segments.empty());
  EXPECT_FALSE(layout.lastPoint);
  EXPECT_FALSE(layout.firstVisibleLitPoint);
}

TEST(AscentProfileGeometry, ScalesAndPoints) {
  RocketAscentTrack track;
  track.samples = {sample(0, 0, false), sample(50, 40, false, -2), sample(100, 80, true, -1),
                   sample(200, 160, true, 3)};
  const AscentProfileLayout layout = layoutAscentProfile(track, 308, 124);
  EXPECT_EQ(layout.altitudeScaleKm, 160);
  EXPECT_EQ(layout.downrangeScaleKm, 200);
  EXPECT_EQ(layout.baseFrom, (ProfilePoint{4, 108}));
  EXPECT_EQ(layout.baseTo, (ProfilePoint{304, 108}));
  ASSERT_EQ(layout.segments.size(), 3u);
  EXPECT_EQ(layout.segments[0].from, (ProfilePoint{4, 108}));
  // The sample at 50 km downrange and 40 km altitude lands at x = 4 + 50/200 * 300 = 79 and y =
  // 108 - 40/160 * 100 = 83.
  EXPECT_EQ(layout.segments[0].to, (ProfilePoint{79, 83}));
  EXPECT_FALSE(layout.segments[0].sunlit);
  EXPECT_FALSE(layout.segments[1].sunlit) << "one end in shadow";
  EXPECT_TRUE(layout.segments[2].sunlit);
  EXPECT_EQ(layout.lastPoint, (ProfilePoint{304, 8}));
  // The sample at 100 km is lit but below the horizon; the visible one is the last.
  EXPECT_EQ(layout.firstVisibleLitPoint, (ProfilePoint{304, 8}));
}

TEST(AscentProfileGeometry, DegenerateScales) {
  RocketAscentTrack track;
  track.samples = {sample(0, 0.2, false), sample(0, 0.5, false)};
  const AscentProfileLayout layout = layoutAscentProfile(track, 108, 124);
  EXPECT_EQ(layout.altitudeScaleKm, 1) << "all below 1 km";
  // Both scales fall back to 1, which keeps the division by the scale defined when the track has
  // no downrange extent.
  EXPECT_EQ(layout.downrangeScaleKm, 1) << "last downrange 0";
  EXPECT_FALSE(layout.firstVisibleLitPoint) << "no sunlit sample";
  EXPECT_FALSE(layout.segments[0].sunlit);
}

TEST(AscentProfileGeometry, SingleSampleGetsItsDotAndMarkerButNoSegments) {
  RocketAscentTrack track;
  track.samples = {sample(0, 0.4, true, 2)};
  const AscentProfileLayout layout = layoutAscentProfile(track, 208, 110);
  EXPECT_TRUE(layout.segments.empty());
  // The plot area is 110 - 8 - 16 = 86 high and the altitude scale is 1 km, so 0.4 km lies at y =
  // 59.6.
  EXPECT_EQ(layout.lastPoint, (ProfilePoint{4, 8 + (1 - 0.4) * 86}));
  EXPECT_EQ(layout.firstVisibleLitPoint, layout.lastPoint) << "sunlit and above the horizon";
  track.samples = {sample(0, 0.4, true, -0.5)};
  EXPECT_FALSE(layoutAscentProfile(track, 208, 110).firstVisibleLitPoint) << "lit but below the horizon";
}

}  // namespace
}  // namespace orvane::aerospace
