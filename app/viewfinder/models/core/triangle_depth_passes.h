#pragma once

#include <optional>

#include "viewfinder/models/core/raster_buffers.h"

namespace orvane::viewfinder {

// The part of a horizontal line inside a triangle, in canvas columns.
struct ScanlineSpan {
  double left = 0;
  double right = 0;
};

// The span of the line at height y inside the triangle, clipped to the
// region's columns; none when the line misses it or the clipped span is
// empty. An edge counts at its upper end and not at its lower one, and a
// horizontal edge never counts.
std::optional<ScanlineSpan> scanlineSpan(const RasterBuffers& buffers, double y, double x0, double y0, double x1,
                                         double y1, double x2, double y2);

// The reciprocal-depth plane of a screen triangle with view depths z (m):
// 1/z at (px, py) is q0 + (px − x0)·qx + (py − y0)·qy.
struct DepthGradient {
  double area = 0;  // doubled signed area; 0: degenerate
  double q0 = 0;
  double qx = 0;
  double qy = 0;
  double slope() const;
};
DepthGradient depthGradient(double x0, double y0, double q0, double x1, double y1, double q1, double x2, double y2,
                            double q2);

// For every pixel centre of the region, the nearest queued triangle's 1/z,
// slope and (with an occludable area) owner flag; ties keep the first queued.
void rasterizeDepthPass(RasterBuffers& buffers);

// Every queued triangle adds its colour, weighted by the covered part of two
// sub-scanlines of each pixel, where it is within 1.5 slopes of the nearest
// surface.
void rasterizeCoveragePass(RasterBuffers& buffers);

}  // namespace orvane::viewfinder
