/*
 * Walks each queued segment across the screen, tests its samples against the depth plane and joins
 * neighbouring visible samples into runs that are drawn in batches at the end. drawEdgeLines hands
 * each run to a VisibleRunCollector, which writes default-style runs into the shared visibleRuns
 * buffer and keeps coloured ones in its own groups. That buffer is sized for capacity, so
 * runValues() tells how much of it belongs to this flush.
 */
#include "viewfinder/models/core/edge_line_pass.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace orvane::viewfinder {

namespace {

// A sample shows where its depth is at most about 1.0015 times what is stored.
constexpr double kEdgeDepthTolerance = 0.9985;
// In pixels along the longer axis; applies to colour 0 only, so coloured segments are tried
// however short.
constexpr double kMinDefaultEdgeLength = 1.5;

}  // namespace

void VisibleRunCollector::collectVisibleRun(std::int32_t color, float xa, float ya, float xb, float yb) {
  if (color != 0) {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.first == color; });
    if (it == groups_.end()) it = groups_.insert(groups_.end(), {color, {}});
    it->second.insert(it->second.end(), {xa, ya, xb, yb});
    return;
  }
  // Must come before the data pointer is taken, since growing the buffer may move it.
  if (buffers_.visibleRuns.size() < runValues_ + 4) buffers_.ensureRunCapacity(2 * buffers_.visibleRuns.size());
  float* v = buffers_.visibleRuns.data() + runValues_;
  v[0] = xa, v[1] = ya, v[2] = xb, v[3] = yb;
  runValues_ += 4;
}

void drawEdgeLines(RasterBuffers& buffers, RasterCanvas& canvas) {
  if (buffers.segmentCount == 0) return;
  buffers.ensureRunCapacity(8 * static_cast<std::size_t>(buffers.segmentCount));
  VisibleRunCollector runs(buffers);
  for (int s = 0; s < buffers.segmentCount; ++s) {
    const float* v = buffers.segmentVertices.data() + 6 * static_cast<std::size_t>(s);
    const std::int32_t color = buffers.segmentColors[s];
    const double x0 = v[0], y0 = v[1], x1 = v[3], y1 = v[4];
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::max(std::abs(dx), std::abs(dy));
    if (color == 0 && length < kMinDefaultEdgeLength) continue;
    // A length of 3.2 gives 4 steps and 5 samples, never more than a pixel apart; below one pixel
    // just the two ends are sampled.
    const int steps = length >= 1 ? static_cast<int>(std::ceil(length)) : 1;
    // The reciprocal of depth changes linearly across the screen while depth does not, so this is
    // what gets interpolated; larger means nearer.
    const double q0 = 1.0 / v[2], q1 = 1.0 / v[5];
    bool open = false;
    float startX = 0, startY = 0, lastX = 0, lastY = 0;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const auto x = static_cast<float>(x0 + dx * t), y = static_cast<float>(y0 + dy * t);
      const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
      bool visible = column >= buffers.regionLeft && column < buffers.regionLeft + buffers.regionWidth &&
                     row >= buffers.regionTop && row < buffers.regionTop + buffers.regionHeight;
      // The depth plane is read only for samples inside the region, so pixelIndex never gets a
      // pixel beyond it.
      if (visible) {
        const double q = q0 + t * (q1 - q0);
        visible = q >= kEdgeDepthTolerance * buffers.depth[buffers.pixelIndex(column, row)];
      }
      if (visible) {
        if (!open) startX = x, startY = y, open = true;
        lastX = x, lastY = y;
      } else if (open) {
        runs.collectVisibleRun(color, startX, startY, lastX, lastY);
        open = false;
      }
    }
    // A run that is still visible at the segment's last sample has met no hidden one to close it.
    if (open) runs.collectVisibleRun(color, startX, startY, lastX, lastY);
  }
  if (runs.runValues() > 0) {
    canvas.drawLinePairs(std::span<const float>(buffers.visibleRuns.data(), runs.runValues()), kDefaultEdgeColour);
  }
  for (const auto& [color, values] : runs.colourGroups()) {
    canvas.drawLinePairs(values, static_cast<std::uint32_t>(color));
  }
}

}  // namespace orvane::viewfinder
