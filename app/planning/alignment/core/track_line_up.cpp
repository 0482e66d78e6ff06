/*
 * Turns a timed path into camera spots by working backwards: points are given heights above sea
 * level and sorted by time, then the span is cut into evenly spaced instants. For each instant the
 * interpolated object position gives a direction from the target's top, and the opposite ray is
 * cast down to the terrain to find a spot. Spacing, steepness and terrain horizon then decide
 * whether the spot is kept. Cancelling ends the loop early but keeps the spots found so far.
 */
#include "planning/alignment/core/track_line_up.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"
#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"
#include "planning/alignment/core/alignment_finder_core.h"
#include "planning/alignment/core/terrain_horizon_probe.h"

namespace orvane::planning {

namespace {

// Instants closer than this add nothing a spot spacing of metres could keep.
constexpr std::int64_t kFinestStepMs = 1000;

// A path point with its height above sea level resolved.
struct PlacedPoint {
  common::GeoPoint point;
  std::int64_t timeMs = 0;
  double altitude = 0;
};

// An altitude above sea level is used as it is, even off the grid. Otherwise the ground is needed,
// and a point without it is dropped, so its neighbours are later joined by a straight line.
std::optional<PlacedPoint> placed(const TrackPathPoint& sample, const common::ElevationGrid& grid) {
  if (sample.altitude && !sample.aboveGround) return PlacedPoint{sample.point, sample.timeMs, *sample.altitude};
  const std::optional<double> ground = grid.elevationAt(sample.point.latitude, sample.point.longitude);
  if (!ground) return std::nullopt;
  return PlacedPoint{sample.point, sample.timeMs, *ground + sample.altitude.value_or(0)};
}

PlacedPoint between(const PlacedPoint& a, const PlacedPoint& b, std::int64_t timeMs) {
  const double span = static_cast<double>(b.timeMs - a.timeMs);
  // Two points with the same time give a fraction of 0, and so the first point, instead of a
  // division by zero.
  const double f = span > 0 ? static_cast<double>(timeMs - a.timeMs) / span : 0.0;
  return {{a.point.latitude + f * (b.point.latitude - a.point.latitude),
           common::interpolateLongitude(a.point.longitude, b.point.longitude, f)},
          timeMs,
          a.altitude + f * (b.altitude - a.altitude)};
}

}  // namespace

std::vector<TrackLineUpSpot> trackLineUpSpots(const common::ElevationGrid& grid, const std::vector<TrackPathPoint>& path,
                                              const TrackLineUpRequest& request,
                                              const std::function<void(double fraction)>& progress,
                                              const std::function<bool()>& cancelled) {
  std::vector<TrackLineUpSpot> spots;
  const std::optional<double> targetGround = grid.elevationAt(request.target.latitude, request.target.longitude);
  if (!targetGround) return spots;
  const double top = *targetGround + std::max(request.targetHeight, 0.0);

  std::vector<PlacedPoint> points;
  for (const TrackPathPoint& sample : path) {
    if (auto point = placed(sample, grid)) points.push_back(*point);
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const PlacedPoint& a, const PlacedPoint& b) { return a.timeMs < b.timeMs; });
  // A limit below 2 would break both the clamp's bounds and the division by instants - 1 below.
  if (points.size() < 2 || request.sampleLimit < 2) return spots;

  const std::int64_t start = points.front().timeMs, end = points.back().timeMs;
  const std::int64_t span = end - start;
  // A 10 s span gives 11 instants, one per second; two hours would give 7201, which a limit of
  // 4000 cuts to one about every 1.8 s.
  const std::int64_t instants =
      std::clamp<std::int64_t>(span / kFinestStepMs + 1, 2, static_cast<std::int64_t>(request.sampleLimit));
  const TerrainHorizonProbe probe{samplerOver(grid), request.eyeHeight, request.reach, grid.highestElevation()};
  map::AlignmentProgressReporter reporter(progress ? progress : [](double) {});

  // Instants ascend, so this index only moves forward; it stops at size - 2 to keep segment + 1
  // valid.
  std::size_t segment = 0;
  for (std::int64_t i = 0; i < instants; ++i) {
    if (cancelled && cancelled()) break;
    reporter.reportProgress(i, instants);
    const std::int64_t timeMs = start + span * i / (instants - 1);
    while (segment + 2 < points.size() && points[segment + 1].timeMs < timeMs) ++segment;
    const PlacedPoint object = between(points[segment], points[segment + 1], timeMs);

    // The object seen from the target's top: the camera looks along the same
    // straight line from the far side, so the line is cast back from the top.
    const SightDirection fromTop = sightDirection(request.target, top, object.point, object.altitude);
    // An object at azimuth 250 sends the ray towards 70, falling as steeply as the object stands
    // above the top.
    const std::optional<SightProfile> profile = castSightLine(
        probe, request.target, fromTop.elevation, std::fmod(fromTop.azimuth + 180.0, 360.0), request.targetHeight);
    if (!profile || !profile->spot) continue;
    const common::GeoPoint spot = *profile->spot;
    // Compared with the last kept spot only, so a path that returns can yield spots close to
    // earlier ones.
    if (!spots.empty() && common::distanceBetween(spots.back().point, spot) < request.spotSpacingMetres) continue;

    const double eye = grid.elevationAt(spot.latitude, spot.longitude).value_or(0) + request.eyeHeight;
    const SightDirection toObject = sightDirection(spot, eye, object.point, object.altitude);
    if (toObject.elevation > request.maxElevation) continue;
    if (request.requireClearView) {
      // Only the terrain between the spot and the object can hide it.
      TerrainHorizonProbe behind = probe;
      behind.reach = std::min(request.reach, common::distanceBetween(spot, object.point));
      const std::optional<double> horizon = horizonElevationAngle(behind, spot, toObject.azimuth);
      // No horizon within the shortened reach counts as a clear view.
      if (horizon && *horizon > toObject.elevation) continue;
    }
    spots.push_back({spot, profile->spotDistance, timeMs, common::bearingBetween(spot, request.target),
                     toObject.elevation});
  }
  if (!(cancelled && cancelled())) reporter.reportProgress(instants, instants);
  return spots;
}

}  // namespace orvane::planning
