/*
 * Checks helpers for loading and playback: gathering distant targets into a group with bounds and
 * margins, building a key that nearby views share, and measuring how far a time lies within a
 * span. The group's margins come from the nearest distance and mean latitude collected by
 * addToDistantGroup, so targets go in before the margins are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewfinder/overlays/core/distant_target_group.h"
#include "viewfinder/overlays/core/playback_progress.h"
#include "viewfinder/overlays/core/view_load_request.h"

namespace orvane::viewfinder {
namespace {

TEST(DistantTargetGroup, StartsEmptyAndTakesEachTargetIn) {
  DistantTargetGroup group;
  // The bounds start inside out, lowest at the maximum and highest at the minimum, so the first
  // target replaces both.
  EXPECT_EQ(group.lowestLatitude, 90);
  EXPECT_EQ(group.highestLatitude, -90);
  EXPECT_EQ(group.lowestLongitude, 180);
  EXPECT_EQ(group.highestLongitude, -180);
  EXPECT_EQ(group.sortRank, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(group.smallestDistance, std::numeric_limits<double>::infinity());
  // The infinite starting distance is clamped to 25,000, which keeps the margin finite.
  EXPECT_EQ(distantGroupLongitudeMargin(group), 25000.0 / 111320) << "an empty group has mean latitude 0";

  addToDistantGroup(group, 90'000, 2400, 46.2, 7.8);
  addToDistantGroup(group, 60'000, 3100, 46.7, 7.1);
  addToDistantGroup(group, 75'000, 1200, 46.4, 7.5);
  EXPECT_EQ(group.lowestLatitude, 46.2);
  EXPECT_EQ(group.highestLatitude, 46.7);
  EXPECT_EQ(group.lowestLongitude, 7.1);
  EXPECT_EQ(group.highestLongitude, 7.8);
  EXPECT_DOUBLE_EQ(group.latitudeSum, 46.2 + 46.7 + 46.4);
  EXPECT_EQ(group.count, 3);
  EXPECT_EQ(group.highestHeight, 3100);
  EXPECT_EQ(group.smallestDistance, 60'000);

  // A NaN enters as the real minimum and maximum pass it on.
  addToDistantGroup(group, std::nan(""), 100, 46.5, 7.4);
  // std::min can drop a NaN depending on the order of its arguments, so this pins that the NaN
  // sticks.
  EXPECT_TRUE(std::isnan(group.smallestDistance));
  EXPECT_EQ(group.highestHeight, 3100);
}

TEST(DistantTargetGroup, KeysAreTheFlooredDegrees) {
  EXPECT_EQ(distantGroupKey(46.5, 7.2), "46_7");
  // Truncation would give -33 here; flooring keeps the cells on both sides of zero one degree
  // wide.
  EXPECT_EQ(distantGroupKey(-33.1, -58.4), "-34_-59");
  EXPECT_EQ(distantGroupKey(0, -0.0), "0_0");
}

TEST(DistantTargetGroup, TheMarginIsTwoPercentOfTheNearestWithinItsBounds) {
  struct Case {
    double distance, latitude, margin, longitudeMargin;
  };
  const Case cases[] = {
      // 2 km clamped up; 6000 / (0.5 x 111,320).
      {100'000, 60, 6000, 0.107797},
      // Both sides of 6,000 and of 25,000.
      {299'000, 0, 6000, 6000 / 111320.0},
      {301'000, 0, 6020, 6020 / 111320.0},
      {1'249'000, 0, 24980, 24980 / 111320.0},
      {1'251'000, 0, 25000, 25000 / 111320.0},
      // 40 km clamped down.
      {2'000'000, 0, 25000, 25000 / 111320.0},
      // Near the pole the cosine stays at 0.05.
      {100'000, 89.9, 6000, 6000 / (0.05 * 111320)},
  };
  for (const Case& c : cases) {
    DistantTargetGroup group;
    // With a single target the mean latitude is that target's own latitude.
    addToDistantGroup(group, c.distance, 0, c.latitude, 10);
    EXPECT_DOUBLE_EQ(distantGroupMargin(group), c.margin) << c.distance;
    EXPECT_NEAR(distantGroupLongitudeMargin(group), c.longitudeMargin, 1e-6) << c.distance;
  }
}

TEST(ViewLoadRequest, KeyAndBoxText) {
  // Latitude and longitude are rounded to hundredths of a degree, the next two values to steps of
  // 2 and the last to steps of 10,000. Halves go away from zero: 271 / 2 = 135.5 gives 136 and -11
  // / 2 = -5.5 gives -6.
  EXPECT_EQ(viewLoadKey(46.123, 7.456, 271, -11, 45'000), "view:4612:746:136:-6:5");
  EXPECT_EQ(viewLoadKey(-0.005, 0.004, 1, 0, 4999), "view:-1:0:1:0:0");
  ViewLoadRequest request;
  EXPECT_EQ(request.nearDistance, 30'000);
  request.south = 46.1234;
  request.north = 46.5678;
  request.west = 7;
  request.east = 7.9;
  EXPECT_EQ(viewLoadBoxText(request), "46.1234..46.5678, 7.0000..7.9000");
  request.south = -33.12345678;
  request.west = -70.5;
  EXPECT_EQ(viewLoadBoxText(request), "-33.1235..46.5678, -70.5000..7.9000");
}

TEST(PlaybackProgress, RunsFromZeroToOneInsideTheSpan) {
  constexpr std::int64_t kStart = 1'800'000'000'000;
  struct Case {
    std::int64_t start, end, now;
    double progress;
  };
  // The span includes its start but not its end, where progress drops back to 0. An empty or
  // reversed span also gives 0 rather than a division by zero or a negative length.
  const Case cases[] = {
      {kStart, kStart + 100'000, kStart, 0},
      {kStart, kStart + 100'000, kStart + 1'000, 0.01},
      {kStart, kStart + 100'000, kStart + 99'999, 0.99999},
      {kStart, kStart + 100'000, kStart + 100'000, 0},
      {kStart, kStart + 100'000, kStart - 1, 0},
      {kStart, kStart, kStart, 0},
      {kStart, kStart - 10, kStart - 5, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(playbackProgress(c.start, c.end, c.now), c.progress) << c.now - c.start;
}

}  // namespace
}  // namespace orvane::viewfinder
