/*
 * Checks that an ascent track turns into a mount track only when at least two samples at different
 * times stand at or above the horizon.
 */
#include "aerospace/rockets/core/rocket_mount_track.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orvane::aerospace {
namespace {

RocketAscentTrack trackOf(std::vector<std::array<double, 3>> points) {
  RocketAscentTrack track;
  for (const auto& [t, az, el] : points) {
    AscentTrackSample sample;
    sample.timeS = t;
    sample.azimuthDeg = az;
    sample.elevationDeg = el;
    track.samples.push_back(sample);
  }
  return track;
}

TEST(RocketMountTrack, TakesTimeAzimuthAndElevationOfTheSamples) {
  const auto track = mountTrackFromRocket(trackOf({{0, 355, -2}, {10, 358, 1}, {20, 3, 4}}));
  ASSERT_TRUE(track);
  ASSERT_EQ(track->points().size(), 2u) << "below the horizon is dropped";
  EXPECT_DOUBLE_EQ(track->points()[0].timeS, 10);
  // Azimuth runs on past north instead of jumping back: 358 to 3 becomes 358 to 363, a step of 5
  // degrees, not -355.
  EXPECT_DOUBLE_EQ(track->points()[1].firstDeg, 363);
  EXPECT_DOUBLE_EQ(track->points()[1].secondDeg, 4);
}

TEST(RocketMountTrack, TrackableOnlyWithTwoVisiblePoints) {
  // Elevation 0 still counts as visible. Two points that share one time, as in the third case, do
  // not make a track.
  EXPECT_TRUE(isTrackableAscent(trackOf({{0, 90, 0}, {1, 91, 0.5}})));
  EXPECT_FALSE(isTrackableAscent(trackOf({{0, 90, -1}, {1, 91, 0.5}})));
  EXPECT_FALSE(isTrackableAscent(trackOf({{0, 90, 5}, {0, 91, 6}})));
  EXPECT_FALSE(isTrackableAscent(RocketAscentTrack{}));
  EXPECT_FALSE(mountTrackFromRocket(trackOf({{0, 90, 5}})));
}

}  // namespace
}  // namespace orvane::aerospace
