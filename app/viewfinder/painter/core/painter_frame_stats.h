#pragma once

#include <cstdint>
#include <optional>

namespace orvane::viewfinder {

// What one paint of the viewfinder scene cost: its time, the smoothed time
// and frame rate over earlier paints, the models given and drawn, and the
// triangles processed and made by clipping.
struct PainterFrameStats {
  double lastPaintMs = 0;
  double smoothedPaintMs = 0;
  double smoothedFps = 0;
  int modelCount = 0;
  int modelsDrawn = 0;
  std::int64_t trianglesProcessed = 0;
  std::int64_t clippedTriangles = 0;
  std::int64_t timestamp = 0;  // microseconds since the epoch, wall clock

  friend bool operator==(const PainterFrameStats&, const PainterFrameStats&) = default;
};

// The counters of one paint.
struct PainterFrameCounters {
  int modelCount = 0;
  int modelsDrawn = 0;
  std::int64_t trianglesProcessed = 0;
  std::int64_t clippedTriangles = 0;
};

// Smoothing weight of the newest paint; the older record keeps 0.82.
inline constexpr double kPainterFrameSmoothing = 0.18;
inline constexpr double kPainterMaxFps = 240;

// The record after a paint that took `elapsedMicros` and ended at `nowMicros`:
// the paint time smoothed over `previous`, and the frame rate from the time
// since the previous record, clamped to 0..240 and smoothed once a rate
// exists. A paint in the same microsecond as the previous keeps its rate.
PainterFrameStats nextPainterFrameStats(const std::optional<PainterFrameStats>& previous, std::int64_t elapsedMicros,
                                        std::int64_t nowMicros, const PainterFrameCounters& counters);

}  // namespace orvane::viewfinder
