/*
 * Turns the horizon crossings of the Sun and Moon into coloured screen polylines. Each crossing
 * with contributing days is walked clockwise in azimuth, projected at altitude 0, shifted off the
 * horizon line, and cut where the projector gives no point or neighbouring points jump apart.
 */
#include "viewfinder/scene/core/sweep_paths.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

// The horizon line's upward direction is sampled half a degree above it.
constexpr double kUpSampleAltitude = 0.5;
constexpr double kArcOffsetPx = 3;

SweepArcKind kindOf(const SweepCrossing& crossing) {
  const bool rising = crossing.direction == SweepDirection::rising;
  if (crossing.body == SweepBody::sun) return rising ? SweepArcKind::sunrise : SweepArcKind::sunset;
  return rising ? SweepArcKind::moonrise : SweepArcKind::moonset;
}

double distance(common::PlanePoint a, common::PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::uint32_t riseSetColour(SweepArcKind kind) {
  switch (kind) {
    case SweepArcKind::sunrise:
      return 0xFFFFB71D;
    case SweepArcKind::sunset:
      return 0xFFE67903;
    case SweepArcKind::moonrise:
      return 0xFF7EBCFC;
    case SweepArcKind::moonset:
      return 0xFF0071FC;
  }
  return 0xFFFFB71D;
}

std::vector<RiseSetArc> buildSweepPaths(const SweepProjector& projector, const std::vector<SweepTrack>& tracks,
                                        double width, double height) {
  // On a 1200 by 900 screen the limit is 300 px.
  const double jumpLimit = std::min(std::abs(width), std::abs(height)) / 3;
  std::vector<RiseSetArc> arcs;
  for (const SweepTrack& track : tracks) {
    const double side = track.body == SweepBody::sun ? 1 : -1;
    for (const SweepCrossing& crossing : track.crossings) {
      if (crossing.count == 0) continue;
      // The second fmod brings negative differences into 0..360: from 350° to 10° is -340, which
      // becomes 20. Equal azimuths give 0, so a full turn cannot be expressed.
      const double span = std::fmod(std::fmod(crossing.endAzimuth - crossing.startAzimuth, 360) + 360, 360);
      const int steps = std::max(static_cast<int>(std::ceil(span)), 2);
      RiseSetArc arc{.kind = kindOf(crossing), .colour = riseSetColour(kindOf(crossing)), .polylines = {}};
      std::vector<common::PlanePoint> line;
      std::optional<common::PlanePoint> previous;
      // Ends the current polyline; a lone point is discarded because it draws no line.
      const auto close = [&] {
        if (line.size() >= 2) arc.polylines.push_back(line);
        line.clear();
      };
      for (int step = 0; step <= steps; ++step) {
        const double azimuth = crossing.startAzimuth + step * span / steps;
        const std::optional<common::PlanePoint> point = projector(azimuth, 0);
        // The jump is measured between unshifted horizon points. After a cut the current point
        // still starts the next polyline.
        if (!point || (previous && distance(*point, *previous) > jumpLimit)) close();
        if (!point) {
          previous.reset();
          continue;
        }
        // Screen y grows downwards, so this fallback points straight up; it stays when the sample
        // above is missing or coincides with the point.
        common::PlanePoint up{0, -1};
        if (const std::optional<common::PlanePoint> above = projector(azimuth, kUpSampleAltitude)) {
          const double length = distance(*above, *point);
          if (length > 1e-6) up = {(above->x - point->x) / length, (above->y - point->y) / length};
        }
        // Shifting along the local up direction keeps the arc parallel to a tilted or curved
        // horizon.
        line.push_back({point->x + up.x * kArcOffsetPx * side, point->y + up.y * kArcOffsetPx * side});
        previous = point;
      }
      close();
      if (!arc.polylines.empty()) arcs.push_back(std::move(arc));
    }
  }
  return arcs;
}

}  // namespace orvane::viewfinder
