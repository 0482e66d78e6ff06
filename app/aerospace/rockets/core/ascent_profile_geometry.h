#pragma once

#include <optional>
#include <vector>

#include "aerospace/rockets/core/rocket_ascent_track.h"

namespace orvane::aerospace {

struct ProfilePoint {
  double x = 0, y = 0;
  bool operator==(const ProfilePoint&) const = default;
};

struct ProfileSegment {
  ProfilePoint from, to;
  bool sunlit = false;  // both ends sunlit
  bool operator==(const ProfileSegment&) const = default;
};

// The altitude-over-downrange chart of an ascent track laid out in a box of
// width × height: the base line, one segment per pair of samples, the last
// sample and the first sample the observer sees lit (sunlit and above the
// horizon). An empty track gives no segments and no points.
struct AscentProfileLayout {
  double altitudeScaleKm = 1;  // the largest of 1 and every altitude
  double downrangeScaleKm = 1;  // the last downrange when above 0, else 1
  ProfilePoint baseFrom, baseTo;
  std::vector<ProfileSegment> segments;
  std::optional<ProfilePoint> lastPoint;
  std::optional<ProfilePoint> firstVisibleLitPoint;
};

AscentProfileLayout layoutAscentProfile(const RocketAscentTrack& track, double width, double height);

}  // namespace orvane::aerospace
