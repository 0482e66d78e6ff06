/*
 * Converts a rocket's ascent track into timed azimuth and elevation points for a telescope mount,
 * and decides whether enough of them survive cleaning to be followed.
 */
#include "aerospace/rockets/core/rocket_mount_track.h"

#include <vector>

namespace orvane::aerospace {

namespace {

std::vector<equipment::TimedSkyPoint> skyPointsOf(const RocketAscentTrack& track) {
  std::vector<equipment::TimedSkyPoint> points;
  points.reserve(track.samples.size());
  for (const AscentTrackSample& sample : track.samples) {
    points.push_back({.timeS = sample.timeS, .firstDeg = sample.azimuthDeg, .secondDeg = sample.elevationDeg});
  }
  return points;
}

}  // namespace

std::optional<equipment::MountTrack> mountTrackFromRocket(const RocketAscentTrack& track) {
  const auto points = skyPointsOf(track);
  // Only the count of the cleaned points is used; the uncleaned points go on to fromPoints with
  // the same minimum.
  if (equipment::cleanTimedSkyPoints(points, equipment::kAltAzMinimumSecondDeg).size() < 2) return std::nullopt;
  return equipment::MountTrack::fromPoints(points, equipment::kAltAzMinimumSecondDeg);
}

// Repeats the test of mountTrackFromRocket without building a track, so the two conditions must
// stay alike.
bool isTrackableAscent(const RocketAscentTrack& track) {
  return equipment::cleanTimedSkyPoints(skyPointsOf(track), equipment::kAltAzMinimumSecondDeg).size() >= 2;
}

}  // namespace orvane::aerospace
