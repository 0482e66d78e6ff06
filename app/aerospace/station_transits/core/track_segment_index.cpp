/*
 * Files the pieces of a ground track under cubes of space, so that those near a point are found
 * without scanning the whole track. trackSegments samples the track into pieces and
 * buildSegmentIndex lists each one under the cells that segmentCells gives it. nearestPassTime
 * looks up a point's cells through segmentCandidates, then narrows the time within each piece. The
 * same StationSearchContext should serve sampling and narrowing, since both take ground points
 * from it.
 */
#include "aerospace/station_transits/core/track_segment_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aerospace/station_transits/core/transit_plane_geometry.h"

namespace orvane::aerospace {

namespace {

constexpr double kCellKm = 200;
constexpr double kCellMarginKm = 20;
constexpr double kSphereRadiusKm = 6371;
constexpr std::int64_t kTrackStepMs = 20'000;
constexpr double kMaxPieceKm = 400;

// Working in three dimensions avoids the longitude seam: 179.9 and -179.9 degrees land close
// together.
std::array<double, 3> vivizCentredPositionKm(const LatLngPair& point) {
  const double lat = point[0] * M_PI / 180;
  const double lng = point[1] * M_PI / 180;
  return {kSphereRadiusKm * std::cos(lat) * std::cos(lng), kSphereRadiusKm * std::cos(lat) * std::sin(lng),
          kSphereRadiusKm * std::sin(lat)};
}

}  // namespace

std::vector<TrackCell> segmentCells(const TrackSegment& segment) {
  const auto a = vivizCentredPositionKm(segment.start);
  const auto b = vivizCentredPositionKm(segment.end);
  std::array<std::int64_t, 3> low{};
  std::array<std::int64_t, 3> high{};
  for (int axis = 0; axis < 3; ++axis) {
    // Floor keeps the cells around zero equal in size: -30 km falls in cell -1, not 0. Pieces and
    // queries are both widened by 20 km, so boxes up to 40 km apart on each axis still share a
    // cell.
    low[axis] = static_cast<std::int64_t>(std::floor((std::min(a[axis], b[axis]) - kCellMarginKm) / kCellKm));
    high[axis] = static_cast<std::int64_t>(std::floor((std::max(a[axis], b[axis]) + kCellMarginKm) / kCellKm));
  }
  std::vector<TrackCell> cells;
  for (std::int64_t i = low[0]; i <= high[0]; ++i) {
    for (std::int64_t j = low[1]; j <= high[1]; ++j) {
      for (std::int64_t k = low[2]; k <= high[2]; ++k) cells.push_back({i, j, k});
    }
  }
  return cells;
}

TrackSegmentIndex buildSegmentIndex(std::vector<TrackSegment> segments) {
  TrackSegmentIndex index{.segments = std::move(segments), .cells = {}};
  for (std::size_t s = 0; s < index.segments.size(); ++s) {
    // Cells hold positions in index.segments, so that vector must not be reordered or shortened
    // afterwards.
    for (const TrackCell& cell : segmentCells(index.segments[s])) index.cells[cell].push_back(s);
  }
  return index;
}

std::vector<std::size_t> segmentCandidates(const TrackSegmentIndex& index, const TrackSegment& segment) {
  std::vector<std::size_t> found;
  // A piece is listed in each cell it touches, so without these flags it would be returned
  // repeatedly.
  std::vector<bool> seen(index.segments.size(), false);
  for (const TrackCell& cell : segmentCells(segment)) {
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
    // A missing point does not clear the previous one, so a piece can bridge the gap and last 40 s
    // or more if its ends are near enough.
    if (!point) continue;
    if (previous && haversineDistanceKm(previous->first[0], previous->first[1], (*point)[0], (*point)[1]) < kMaxPieceKm) {
      segments.push_back({previous->first, *point, previous->second, t});
    }
    // Updated even when the jump was too long, so the track resumes from the new point.
    previous = std::make_pair(*point, t);
  }
  return segments;
}

std::optional<base::DateTime> nearestPassTime(StationSearchContext& context, TransitTarget target,
                                              const TrackSegmentIndex& index, const LatLngPair& point,
                                              const std::vector<base::DateTime>& timesSoFar, base::Duration window) {
  LocalTangentProjection projection;
  initLocalTangentProjection(projection, point[0], point[1]);
  // Midpoints are compared, not the pass itself; 20 s more than covers the 10 s between the middle
  // and either end of a normal piece.
  const double spreadMs = static_cast<double>(window.inMilliseconds()) + 20'000;
  const auto distanceAt = [&](double ms) {
    const auto ground = cachedGroundPoint(context, target, instantAtMs(std::round(ms)));
    // Infinity steers the search away from instants without a ground point and can never become
    // the best distance.
    if (!ground) return std::numeric_limits<double>::infinity();
    const common::PlanePoint p = latLonToPlane(projection, *ground);
    return std::hypot(p.x, p.y);
  };
  std::optional<double> bestMs;
  double bestDistance = std::numeric_limits<double>::infinity();
  // A piece of zero length lets a single point use the same cell lookup.
  for (const std::size_t s : segmentCandidates(index, TrackSegment{point, point, 0, 0})) {
    const TrackSegment& candidate = index.segments[s];
    // With no times found so far this holds for every piece, so the first search is unrestricted.
    const bool near = std::all_of(timesSoFar.begin(), timesSoFar.end(), [&](const base::DateTime& time) {
      return std::abs(static_cast<double>(time.millisecondsSinceEpoch()) - candidate.midpointMs()) <= spreadMs;
    });
    if (!near) continue;
    double lo = static_cast<double>(candidate.startMs);
    double hi = static_cast<double>(candidate.endMs);
    // Each step drops a third of the interval, assuming one dip in distance. A 20 s piece gets
    // below 1 ms in 25 steps; the limit of 26 bounds longer ones.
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
    // The strict test leaves a tie with the piece met first.
    if (distance < bestDistance) {
      bestDistance = distance;
      bestMs = ms;
    }
  }
  if (!bestMs) return std::nullopt;
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(*bestMs), true);
}

}  // namespace orvane::aerospace
