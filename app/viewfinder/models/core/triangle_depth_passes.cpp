/*
 * Turns queued screen triangles into a depth per pixel and then into weighted colour sums. Both
 * passes load a triangle with queuedTriangle, cut its rows with scanlineSpan and step 1/z along a
 * row by a constant gradient. rasterizeDepthPass settles the nearest surface and its slope;
 * rasterizeCoveragePass accepts only surfaces close to that depth, so it has to run second. All
 * results stay in the shared RasterBuffers.
 */
#include "viewfinder/models/core/triangle_depth_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::viewfinder {

std::optional<ScanlineSpan> scanlineSpan(const RasterBuffers& buffers, double y, double x0, double y0, double x1,
                                         double y1, double x2, double y2) {
  const double xs[3] = {x0, x1, x2};
  const double ys[3] = {y0, y1, y2};
  bool any = false;
  double left = 0, right = 0;
  for (int e = 0; e < 3; ++e) {
    const double xa = xs[e], ya = ys[e], xb = xs[(e + 1) % 3], yb = ys[(e + 1) % 3];
    // The half-open test also keeps horizontal edges away from the division by yb − ya below.
    if (!((ya <= y && y < yb) || (yb <= y && y < ya))) continue;
    const double x = xa + (xb - xa) * (y - ya) / (yb - ya);
    if (!any) {
      left = right = x;
      any = true;
    } else {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (!any) return std::nullopt;
  left = std::max(left, static_cast<double>(buffers.regionLeft));
  right = std::min(right, static_cast<double>(buffers.regionLeft + buffers.regionWidth));
  // A line that only touches a corner gives left == right and so no span.
  if (!(left < right)) return std::nullopt;
  return ScanlineSpan{left, right};
}

// Bounds how much 1/z can change over a step of one column and one row; the coverage pass measures
// its tolerance in this unit.
double DepthGradient::slope() const { return std::abs(qx) + std::abs(qy); }

DepthGradient depthGradient(double x0, double y0, double q0, double x1, double y1, double q1, double x2, double y2,
                            double q2) {
  DepthGradient g;
  g.area = (y1 - y2) * (x0 - x2) + (y0 - y2) * (x2 - x1);
  g.q0 = q0;
  // With no area the gradients stay 0 and describe no plane, so callers check area before using
  // them.
  if (g.area == 0) return g;
  // Corners (0,0), (10,0), (0,10) with 1/z of 0.01, 0.02, 0.01 have area 100 and qx = (−0.1 + 0.2)
  // / 100 = 0.001 per column, with qy = 0.
  g.qx = ((y1 - y2) * q0 + (y2 - y0) * q1 + (y0 - y1) * q2) / g.area;
  g.qy = ((x2 - x1) * q0 + (x0 - x2) * q1 + (x1 - x0) * q2) / g.area;
  return g;
}

namespace {

// A triangle unpacked for scanning; when it lies above or below the region, firstRow exceeds
// lastRow and the row loops do not run.
struct QueuedTriangle {
  double x[3];
  double y[3];
  DepthGradient gradient;
  int firstRow = 0;
  int lastRow = -1;

  double depthAt(double px, double py) const {
    return gradient.q0 + (px - x[0]) * gradient.qx + (py - y[0]) * gradient.qy;
  }
};

QueuedTriangle queuedTriangle(const RasterBuffers& buffers, int t) {
  // Nine floats per triangle: x, y and view depth for each corner, so the depths sit at 2, 5 and
  // 8.
  const float* v = buffers.triangleVertices.data() + 9 * static_cast<std::size_t>(t);
  QueuedTriangle q;
  for (int k = 0; k < 3; ++k) {
    q.x[k] = v[3 * k];
    q.y[k] = v[3 * k + 1];
  }
  q.gradient = depthGradient(q.x[0], q.y[0], 1.0 / v[2], q.x[1], q.y[1], 1.0 / v[5], q.x[2], q.y[2], 1.0 / v[8]);
  q.firstRow = std::max(static_cast<int>(std::floor(std::min({q.y[0], q.y[1], q.y[2]}))), buffers.regionTop);
  q.lastRow = std::min(buffers.regionTop + buffers.regionHeight - 1,
                       static_cast<int>(std::ceil(std::max({q.y[0], q.y[1], q.y[2]}))));
  return q;
}

std::optional<ScanlineSpan> spanOf(const RasterBuffers& buffers, const QueuedTriangle& t, double y) {
  return scanlineSpan(buffers, y, t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
}

}  // namespace

void rasterizeDepthPass(RasterBuffers& buffers) {
  // Owner flags are written only when there is an occludable area; otherwise depthOwner is left
  // alone.
  const bool withOwner = !buffers.occludableArea.emptyRows();
  const int lastColumn = buffers.regionLeft + buffers.regionWidth - 1;
  for (int t = 0; t < buffers.triangleCount; ++t) {
    const QueuedTriangle tri = queuedTriangle(buffers, t);
    if (tri.gradient.area == 0) continue;
    const auto slope = static_cast<float>(tri.gradient.slope());
    const std::uint8_t owner = buffers.triangleOccludable[t];
    for (int r = tri.firstRow; r <= tri.lastRow; ++r) {
      const auto span = spanOf(buffers, tri, r + 0.5);
      if (!span) continue;
      int c = static_cast<int>(std::floor(span->left));
      if (c + 0.5 < span->left) ++c;
      // The span may end exactly on the region's right border: with columns 0 to 99, right = 100
      // would give column 100, one too many.
      const int last = std::min(static_cast<int>(std::ceil(span->right)), lastColumn);
      if (last < c) continue;
      double q = tri.depthAt(c + 0.5, r + 0.5);
      std::size_t i = buffers.pixelIndex(c, r);
      for (; c <= last && c + 0.5 <= span->right; ++c, ++i, q += tri.gradient.qx) {
        if (!(q > 0) || !(q > buffers.depth[i])) continue;
        buffers.depth[i] = static_cast<float>(q);
        // The slope must belong to the surface that won the pixel, since the coverage pass widens
        // its tolerance by it.
        buffers.depthSlope[i] = slope;
        if (withOwner) buffers.depthOwner[i] = owner;
      }
    }
  }
}

void rasterizeCoveragePass(RasterBuffers& buffers) {
  const int lastColumn = buffers.regionLeft + buffers.regionWidth - 1;
  for (int t = 0; t < buffers.triangleCount; ++t) {
    const QueuedTriangle tri = queuedTriangle(buffers, t);
    if (tri.gradient.area == 0) continue;
    const auto color = static_cast<std::uint32_t>(buffers.triangleColors[t]);
    const double alpha = static_cast<double>(color >> 24) / 255.0;
    if (alpha <= 0) continue;
    const double red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    const double slope = tri.gradient.slope();
    for (int r = tri.firstRow; r <= tri.lastRow; ++r) {
      // Two sub-scanlines, a quarter and three quarters down the row, each stand for half of the
      // pixel's height.
      const std::optional<ScanlineSpan> sub[2] = {spanOf(buffers, tri, r + 0.25), spanOf(buffers, tri, r + 0.75)};
      if (!sub[0] && !sub[1]) continue;
      double minLeft = 0, maxRight = 0, maxLeft = 0, minRight = 0;
      bool first = true;
      for (const auto& s : sub) {
        if (!s) continue;
        if (first) {
          minLeft = maxLeft = s->left;
          minRight = maxRight = s->right;
          first = false;
        } else {
          minLeft = std::min(minLeft, s->left);
          maxLeft = std::max(maxLeft, s->left);
          minRight = std::min(minRight, s->right);
          maxRight = std::max(maxRight, s->right);
        }
      }
      if (maxRight <= minLeft) continue;
      const int firstColumn = static_cast<int>(std::floor(minLeft));
      const int last = std::min(static_cast<int>(std::ceil(maxRight)), lastColumn);
      if (last < firstColumn) continue;
      const bool bothHit = sub[0] && sub[1];
      // Columns inside both spans need no overlap sum: left ends up to 3.2 and right ends from 9.6
      // give columns 4 to 8. With only one line hit, the range 1 to 0 is empty.
      const int interiorFirst = bothHit ? static_cast<int>(std::ceil(maxLeft)) : 1;
      const int interiorLast = bothHit ? static_cast<int>(std::floor(minRight)) - 1 : 0;
      // The first column's centre can lie outside the triangle, so this may be extrapolated and
      // even fall to 0 or below.
      double q = tri.depthAt(firstColumn + 0.5, r + 0.5);
      std::size_t i = buffers.pixelIndex(firstColumn, r);
      for (int c = firstColumn; c <= last; ++c, ++i, q += tri.gradient.qx) {
        if (q <= 0) continue;
        // The last term absorbs the rounding of depth to float; without it a surface of slope 0
        // could fail against its own stored depth. A hidden pixel at +∞ rejects every surface
        // here.
        const double tolerance =
            buffers.depth[i] - 1.5 * std::max(slope, static_cast<double>(buffers.depthSlope[i])) - 1.2e-7 * std::abs(q);
        if (!(q >= tolerance)) continue;
        double w = 0;
        if (c >= interiorFirst && c <= interiorLast) {
          w = 2;
        } else {
          for (const auto& s : sub) {
            if (!s) continue;
            // The part of the column the line covers: a span from 3.25 to 9 covers 0.75 of column
            // 3.
            const double covered = std::min(s->right, c + 1.0) - std::max(s->left, static_cast<double>(c));
            if (covered > 0) w += covered;
          }
        }
        if (w <= 0) continue;
        // w runs from 0 to 2, so halving it gives the covered share: w = 1.5 at alpha 0.5 makes k
        // = 0.375.
        const double k = w * 0.5 * alpha;
        // The colour is multiplied by alpha before weighting, so colorSum divided by coverage is
        // the weighted mean of alpha-multiplied colours.
        buffers.colorSum[3 * i] += static_cast<float>(red * alpha * k);
        buffers.colorSum[3 * i + 1] += static_cast<float>(green * alpha * k);
        buffers.colorSum[3 * i + 2] += static_cast<float>(blue * alpha * k);
        buffers.coverage[i] += static_cast<float>(k);
      }
    }
  }
}

}  // namespace orvane::viewfinder
