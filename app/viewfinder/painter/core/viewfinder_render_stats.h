#pragma once

#include <cstdint>
#include <optional>

namespace orvane::viewfinder {

// What one paint of the viewfinder scene cost: its time, the smoothed time
// and paint rate over earlier paints, the buildings and models handed to the
// painter and those its model pass went through, and the model triangles it
// examined and made by clipping. Terrain triangles are not counted: the page
// reads the model tally when it chooses how models are clipped.
struct ViewfinderRenderStats {
  double paintMs = 0;
  double smoothedPaintMs = 0;
  double smoothedFps = 0;
  int buildingCount = 0;
  int modelsVisited = 0;
  std::int64_t modelTriangles = 0;
  std::int64_t clippedTriangles = 0;
  std::int64_t timestampMicros = 0;  // since the epoch, wall clock

  friend bool operator==(const ViewfinderRenderStats&, const ViewfinderRenderStats&) = default;
};

// The counters of one paint, reset at its start.
struct ViewfinderRenderCounters {
  int buildingCount = 0;
  int modelsVisited = 0;
  std::int64_t modelTriangles = 0;
  std::int64_t clippedTriangles = 0;
};

// Smoothing weight of the newest paint; the older record keeps 0.82.
inline constexpr double kRenderStatsSmoothing = 0.18;
inline constexpr double kRenderStatsMaxFps = 240;

// The record after a paint that took `elapsedMicros` and ended at `nowMicros`:
// the paint time smoothed over `previous` (the first record takes its own),
// and the paint rate from the time since the previous record, held to
// 0..240, smoothed while the previous rate is above 0 and taken as it is
// otherwise. A paint no later than the previous record keeps its rate; the
// first record has rate 0.
ViewfinderRenderStats nextViewfinderRenderStats(const std::optional<ViewfinderRenderStats>& previous,
                                                std::int64_t elapsedMicros, std::int64_t nowMicros,
                                                const ViewfinderRenderCounters& counters);

}  // namespace orvane::viewfinder
