#pragma once

#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One stretch of a ground track, in time order, and whether the spacecraft
// can be seen along it (sunlit over dark ground).
struct GroundTrackPiece {
  std::vector<LatLngPair> points;
  bool visible = false;
  friend bool operator==(const GroundTrackPiece&, const GroundTrackPiece&) = default;
};

// One sample of a ground track: the sub-satellite point and whether the
// spacecraft is visible from under it.
struct GroundTrackSample {
  LatLngPair point{};
  bool visible = false;
};

// The track from 3000 s before to 3000 s after the instant every 30 s (201
// samples), cut by groundTrackPiecesOf. A sample is visible while the
// spacecraft is sunlit and the Sun's geometric altitude under it is -8
// degrees or lower. Throws Sgp4Error.
std::vector<GroundTrackPiece> groundTrackSegments(SatelliteTracker& tracker, const base::DateTime& instant);

// Samples cut into pieces: at every longitude jump of more than 180 degrees
// (the stretch across it is dropped) and wherever the visibility of the
// stretches between samples changes (the two pieces share the sample there).
// A stretch is visible when both its samples are; pieces of fewer than two
// samples are left out.
std::vector<GroundTrackPiece> groundTrackPiecesOf(const std::vector<GroundTrackSample>& samples);

}  // namespace orvane::aerospace
