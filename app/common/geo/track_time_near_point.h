#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// A recorded track as the time-near-point lookup reads it. Times are
// microseconds since the epoch.
struct TimedTrack {
  struct Point {
    GeoPoint position;
    std::optional<std::int64_t> timeMicros;  // the point's own time, when recorded
  };
  std::vector<Point> points;
  std::int64_t startMicros = 0;
  std::int64_t endMicros = 0;
};

// The own time of the first point (in list order) that has one, else the track's start.
std::int64_t firstTrackPointTime(const TimedTrack& track);

// Time of track point `index`: its own time shifted by (track start - the first
// own time on the track), or, without one, the start plus round(i / (n - 1) *
// (end - start)).
std::int64_t trackPointTime(const TimedTrack& track, std::size_t index);

// The time on the track (epoch milliseconds) at its nearest segment to `point`,
// interpolated along that segment; none when no segment comes within 3 km or
// the track has fewer than two points. Segments that jump more than 180 degrees
// of longitude are skipped.
std::optional<std::int64_t> trackTimeNearPoint(const GeoPoint& point, const TimedTrack& track);

}  // namespace orvane::common::geo
