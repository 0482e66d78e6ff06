/*
 * Folds the cost of one finished paint into the previous record, giving a new record with smoothed
 * paint time and rate; the counters are copied over unsmoothed.
 */
#include "viewfinder/painter/core/viewfinder_render_stats.h"

#include <algorithm>

namespace orvane::viewfinder {

ViewfinderRenderStats nextViewfinderRenderStats(const std::optional<ViewfinderRenderStats>& previous,
                                                std::int64_t elapsedMicros, std::int64_t nowMicros,
                                                const ViewfinderRenderCounters& counters) {
  constexpr double keep = 1.0 - kRenderStatsSmoothing;
  ViewfinderRenderStats next;
  next.paintMs = static_cast<double>(elapsedMicros) / 1000.0;
  next.smoothedPaintMs =
      previous ? keep * previous->smoothedPaintMs + kRenderStatsSmoothing * next.paintMs : next.paintMs;
  double fps = previous ? previous->smoothedFps : 0.0;
  if (previous) {
    const double intervalMs = static_cast<double>(nowMicros - previous->timestampMicros) / 1000.0;
    // The wall clock can be set back, so the interval may be zero or negative; the division below
    // needs it positive.
    if (intervalMs > 0) {
      // An interval of 20 ms is a rate of 50; after a smoothed rate of 60 the record gets 0.82 *
      // 60 + 0.18 * 50 = 58.2.
      const double rate = std::clamp(1000.0 / intervalMs, 0.0, kRenderStatsMaxFps);
      // A rate that is not above 0 (none yet, or NaN) is replaced, not
      // smoothed, so that one bad record does not stay for good.
      fps = fps > 0 ? keep * fps + kRenderStatsSmoothing * rate : rate;
    }
  }
  next.smoothedFps = fps;
  next.buildingCount = counters.buildingCount;
  next.modelsVisited = counters.modelsVisited;
  next.modelTriangles = counters.modelTriangles;
  next.clippedTriangles = counters.clippedTriangles;
  next.timestampMicros = nowMicros;
  return next;
}

}  // namespace orvane::viewfinder
