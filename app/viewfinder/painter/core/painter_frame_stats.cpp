/*
 * Builds the statistics record of one paint from the previous record, the timings and the
 * counters. Times and rates are smoothed exponentially, while counters are copied as they are.
 */
#include "viewfinder/painter/core/painter_frame_stats.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

PainterFrameStats nextPainterFrameStats(const std::optional<PainterFrameStats>& previous, std::int64_t elapsedMicros,
                                        std::int64_t nowMicros, const PainterFrameCounters& counters) {
  constexpr double keep = 1.0 - kPainterFrameSmoothing;
  PainterFrameStats next;
  next.lastPaintMs = static_cast<double>(elapsedMicros) / 1000.0;
  next.smoothedPaintMs = previous ? keep * previous->smoothedPaintMs + kPainterFrameSmoothing * next.lastPaintMs
                                  : next.lastPaintMs;
  double fps = previous ? previous->smoothedFps : 0.0;
  if (previous) {
    const double sinceMs = static_cast<double>(nowMicros - previous->timestamp) / 1000.0;
    // The wall clock can step backwards; the old rate is then kept.
    if (sinceMs > 0) {
      const double raw = std::clamp(1000.0 / sinceMs, 0.0, kPainterMaxFps);
      // The first rate is taken unsmoothed, so it need not climb from 0. Later, 60 fps followed by
      // a 20 ms gap gives 0.82 × 60 + 0.18 × 50 = 58.2.
      fps = (fps > 0 || std::isnan(fps)) ? keep * fps + kPainterFrameSmoothing * raw : raw;
    }
  }
  next.smoothedFps = fps;
  next.modelCount = counters.modelCount;
  next.modelsDrawn = counters.modelsDrawn;
  next.trianglesProcessed = counters.trianglesProcessed;
  next.clippedTriangles = counters.clippedTriangles;
  next.timestamp = nowMicros;
  return next;
}

}  // namespace orvane::viewfinder
