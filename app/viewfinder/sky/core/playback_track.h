#pragma once

#include <cstdint>
#include <vector>

#include "common/context/core/play_range.h"

namespace orvane::viewfinder {

// One position of the played body, degrees.
struct PlaybackTrackPoint {
  double azimuth = 0;
  double altitude = 0;

  friend bool operator==(const PlaybackTrackPoint&, const PlaybackTrackPoint&) = default;
};

// The track of the Sun or the Moon that a range playback draws, point by
// point as its steps are reached. Every change moves the revision on, which
// the sky drawing compares to know when to redraw.
class PlaybackBodyTrack {
 public:
  common::PlayRangeBody body() const { return body_; }
  const std::vector<PlaybackTrackPoint>& points() const { return points_; }
  std::int64_t revision() const { return revision_; }

  // Forgets the body and the points; no change (and no new revision) when
  // the track is already empty.
  void clear();
  // Sets the body and appends its position.
  void add(common::PlayRangeBody body, double azimuth, double altitude);

 private:
  common::PlayRangeBody body_ = common::PlayRangeBody::none;
  std::vector<PlaybackTrackPoint> points_;
  std::int64_t revision_ = 0;
};

}  // namespace orvane::viewfinder
