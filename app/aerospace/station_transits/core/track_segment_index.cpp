#include "aerospace/station_transits/core/track_segment_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aerospace/station_transits/core/transit_plane_geometry.h"

namespace orvane::aerospace {

namespace {

constexpr std::int64_t kTrackStepMs = 20'000;
constexpr double kMaxSegmentKm = 400;

}  // namespace

SegmentCells segmentCells(const TrackSegment& segment) {
  return segmentCells(common::GeoPoint{segment.start[0], segment.start[1]},
                      common::GeoPoint{segment.end[0], segment.end[1]});
}

TrackSegmentIndex buildSegmentIndex(std::vector<TrackSegment> segments) {
  TrackSegmentIndex index{.segments = std::move(segments), .cells = {}};
  for (std::size_t s = 0; s < index.segments.size(); ++s) {
    for (const SegmentCell& cell : segmentCells(index.segments[s])) index.cells[cell].push_back(s);
  }
  return index;
}

std::vector<std::size_t> segmentCandidates(const TrackSegmentIndex& index, const TrackSegment& segment) {
  std::vector<std::size_t> found;
  std::vector<bool> seen(index.segments.size(), false);
  for (const SegmentCell& cell : segmentCells(segment)) {
    const auto members = index.cells.find(cell);
    if (members == index.cells.end()) continue;
    for (const std::size_t s : members->second) {
      if (seen[s]) continue;
      seen[s] = true;
      found.push_back(s);
    }
  }
  return found;
}

std::vector<TrackSegment> trackSegments(StationSearchContext& context, TransitTarget target, std::int64_t startMs,
                                        std::int64_t endMs) {
  std::vector<TrackSegment> segments;
  std::optional<std::pair<LatLngPair, std::int64_t>> previous;
  for (std::int64_t t = startMs; t <= endMs; t += kTrackStepMs) {
    const auto point = cachedGroundPoint(context, target, base::DateTime::fromMillisecondsSinceEpoch(t, true));
    if (!point) continue;
    if (previous && haversineDistanceKm(previous->first[0], previous->first[1], (*point)[0], (*point)[1]) < kMaxSegmentKm) {
      segments.push_back({previous->first, *point, previous->second, t});
    }
    previous = std::make_pair(*point, t);
  }
  return segments;
}

std::optional<base::DateTime> nearestPassTime(StationSearchContext& context, TransitTarget target,
                                              const TrackSegmentIndex& index, const LatLngPair& point,
                                              const std::vector<base::DateTime>& timesSoFar, base::Duration window) {
  LocalTangentProjection projection;
  initLocalTangentProjection(projection, point[0], point[1]);
  const double spreadMs = static_cast<double>(window.inMilliseconds()) + 20'000;
  const auto distanceAt = [&](double ms) {
    const auto ground = cachedGroundPoint(context, target, instantAtMs(std::round(ms)));
    if (!ground) return std::numeric_limits<double>::infinity();
    const common::PlanePoint p = latLonToPlane(projection, *ground);
    return std::hypot(p.x, p.y);
  };
  std::optional<double> bestMs;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::size_t s : segmentCandidates(index, TrackSegment{point, point, 0, 0})) {
    const TrackSegment& candidate = index.segments[s];
    const bool near = std::all_of(timesSoFar.begin(), timesSoFar.end(), [&](const base::DateTime& time) {
      return std::abs(static_cast<double>(time.millisecondsSinceEpoch()) - candidate.midpointMs()) <= spreadMs;
    });
    if (!near) continue;
    double lo = static_cast<double>(candidate.startMs);
    double hi = static_cast<double>(candidate.endMs);
    for (int step = 0; step < 26 && hi - lo > 1; ++step) {
      const double third = (hi - lo) / 3;
      if (distanceAt(lo + third) <= distanceAt(hi - third)) {
        hi -= third;
      } else {
        lo += third;
      }
    }
    const double ms = std::round((lo + hi) / 2);
    const double distance = distanceAt(ms);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestMs = ms;
    }
  }
  if (!bestMs) return std::nullopt;
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(*bestMs), true);
}

}  // namespace orvane::aerospace
