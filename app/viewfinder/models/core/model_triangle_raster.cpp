/*
 * Queues a projected model on a SoftwareRasterizer as filled triangles, feature edges and line
 * segments. Triangles wholly in front of the eye and inside the guard band use the canvas points
 * already in the input; those that reach outside are rebuilt from their scene vertices, clipped in
 * camera space and queued as a fan. The edges of a triangle are queued before its fill and do not
 * depend on whether the fill is kept. Line segments take a separate path: they are projected here
 * from scene positions and cut by bisection at the eye.
 */
#include "viewfinder/models/core/model_triangle_raster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "viewfinder/models/core/guard_band_clip.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

namespace {

constexpr double kMinThickness = 2;
constexpr std::uint32_t kHighlightAlpha = 0xCC;
constexpr std::uint32_t kHighlightFloor = 176;
// Bisection steps that find where a segment leaves the visible space.
constexpr int kBoundarySteps = 16;

std::int32_t argb(std::uint32_t colour) { return static_cast<std::int32_t>(colour); }

bool finite(const common::PlanePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

struct ProjectedEnd {
  double x, y, depth;
};

// None for an end that cannot be drawn: not in front of the eye, not finite on the canvas, or
// beyond the rasterizer's coordinate limit in x or y. The depth test is negated so that a NaN
// depth is refused too.
std::optional<ProjectedEnd> projectEnd(const ViewProjection& projection, const CameraPoint& p) {
  const common::PlanePoint s = projectCameraPoint(projection, p);
  if (!(p.z > 0) || !finite(s) || std::abs(s.x) > kMaxRasterCoordinate || std::abs(s.y) > kMaxRasterCoordinate) {
    return std::nullopt;
  }
  return ProjectedEnd{s.x, s.y, p.z};
}

}  // namespace

bool isTriangleThick(std::span<const common::PlanePoint> screenPoints, int first) {
  const common::PlanePoint& p0 = screenPoints[first];
  const common::PlanePoint& p1 = screenPoints[first + 1];
  const common::PlanePoint& p2 = screenPoints[first + 2];
  const double a = std::abs((p2.y - p0.y) * (p1.x - p0.x) - (p2.x - p0.x) * (p1.y - p0.y));
  // Refuses a triangle without area and, because the comparison is negated, one with NaN
  // coordinates.
  if (!(a > 0)) return false;
  const auto squared = [](const common::PlanePoint& u, const common::PlanePoint& v) {
    return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y);
  };
  const double m = std::max({squared(p2, p1), squared(p1, p0), squared(p0, p2)});
  return m > 0 && a / std::sqrt(m) >= kMinThickness;
}

std::uint32_t highlightEdgeColour(std::uint32_t colour) {
  // Lifts one channel to the floor and puts it back in place: 0xFF20C0FF becomes 0xCCB0C0FF, where
  // only red lay below 176 (0xB0).
  const auto lifted = [&](int shift) { return std::max((colour >> shift) & 0xFF, kHighlightFloor) << shift; };
  return kHighlightAlpha << 24 | lifted(16) | lifted(8) | lifted(0);
}

void rasterizeClippedPolygon(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                             const std::vector<CameraClipVertex>& polygon) {
  if (polygon.size() < 3) return;
  std::vector<common::PlanePoint> screen;
  screen.reserve(polygon.size());
  for (const CameraClipVertex& v : polygon) screen.push_back(projectCameraPoint(projection, v.point));
  const std::int32_t color = argb(polygon[0].colour);
  // A fan from corner 0 fits a convex polygon only; n corners give n − 2 triangles.
  for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
    rasterizer.addTriangle(color, screen[0].x, screen[0].y, polygon[0].point.z, screen[k].x, screen[k].y,
                           polygon[k].point.z, screen[k + 1].x, screen[k + 1].y, polygon[k + 1].point.z);
  }
}

ModelRasterCounts rasterizeModelTriangles(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                                          const ModelRasterInput& model, const std::function<bool(int)>& culled,
                                          bool highlightEdges) {
  ModelRasterCounts counts;
  const int vertexCount = static_cast<int>(model.vertices.size() / 3);
  // Canvas points, flags and depths are indexed by vertex without further checks, so a short array
  // ends the call before anything is queued. Colours and edge flags have fallbacks of their own
  // and are not tested here.
  if (static_cast<int>(model.screenPoints.size()) < vertexCount ||
      static_cast<int>(model.inFront.size()) < vertexCount || static_cast<int>(model.viewDepths.size()) < vertexCount) {
    return counts;
  }
  const bool edges = model.edgeFlags.size() >= static_cast<std::size_t>(vertexCount);
  const double left = -kGuardBand, top = -kGuardBand;
  const double right = projection.viewport.width + kGuardBand;
  const double bottom = projection.viewport.height + kGuardBand;
  const auto colourOf = [&](int i) {
    return static_cast<std::size_t>(i) < model.colours.size() ? model.colours[i] : 0xFFFFFFFFu;
  };
  const auto clipVertex = [&](int i) {
    CameraClipVertex v;
    v.point = toCameraPoint(projection, model.vertices[3 * i], model.vertices[3 * i + 1], model.vertices[3 * i + 2]);
    v.colour = colourOf(i);
    return v;
  };
  // The fallback path for triangles whose canvas points cannot be used as they are. `clipped`
  // grows by the triangles of the fan, not by one per source triangle: a five-corner polygon adds
  // 3.
  const auto clipAndFan = [&](int j) {
    const std::vector<CameraClipVertex> polygon =
        clipTriangleToGuardBand(projection, clipVertex(j), clipVertex(j + 1), clipVertex(j + 2));
    if (polygon.size() < 3) return;
    rasterizeClippedPolygon(rasterizer, projection, polygon);
    counts.clipped += static_cast<std::int64_t>(polygon.size()) - 2;
  };
  for (int j = 0; j + 2 < vertexCount; j += 3) {
    ++counts.triangles;
    if (culled && culled(j)) continue;
    const bool allInFront = model.inFront[j] == 1 && model.inFront[j + 1] == 1 && model.inFront[j + 2] == 1;
    // Needs all three corners in front, since the edges are drawn from the canvas points and are
    // not clipped here. The thickness test keeps default-style edges off slivers; highlighted
    // edges skip it.
    if (edges && allInFront && (highlightEdges || isTriangleThick(model.screenPoints, j))) {
      for (int k = 0; k < 3; ++k) {
        if (!model.edgeFlags[j + k]) continue;
        // The flag of corner k stands for the edge to the next corner, so the last one wraps from
        // corner 2 to corner 0.
        const int a = j + k, b = j + (k + 1) % 3;
        const common::PlanePoint& pa = model.screenPoints[a];
        const common::PlanePoint& pb = model.screenPoints[b];
        if (highlightEdges) {
          rasterizer.addColoredSegment(argb(highlightEdgeColour(colourOf(a))), pa.x, pa.y, model.viewDepths[a], pb.x,
                                       pb.y, model.viewDepths[b]);
        } else {
          rasterizer.addEdgeSegment(pa.x, pa.y, model.viewDepths[a], pb.x, pb.y, model.viewDepths[b]);
        }
      }
    }
    if (!allInFront) {
      clipAndFan(j);
      continue;
    }
    const common::PlanePoint& p0 = model.screenPoints[j];
    const common::PlanePoint& p1 = model.screenPoints[j + 1];
    const common::PlanePoint& p2 = model.screenPoints[j + 2];
    if (!finite(p0) || !finite(p1) || !finite(p2)) continue;
    // All three corners beyond the same side of the guard band: the triangle cannot touch the
    // canvas. One that spans a corner of the band may pass this test and is left to the clipper.
    if (std::max({p0.x, p1.x, p2.x}) < left || std::min({p0.x, p1.x, p2.x}) > right ||
        std::max({p0.y, p1.y, p2.y}) < top || std::min({p0.y, p1.y, p2.y}) > bottom) {
      continue;
    }
    const auto inside = [&](const common::PlanePoint& p) {
      return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    if (inside(p0) && inside(p1) && inside(p2)) {
      rasterizer.addTriangle(argb(colourOf(j)), p0.x, p0.y, model.viewDepths[j], p1.x, p1.y, model.viewDepths[j + 1],
                             p2.x, p2.y, model.viewDepths[j + 2]);
    } else {
      clipAndFan(j);
    }
  }
  return counts;
}

void rasterizeModelSegments(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                            const ModelRasterInput& model) {
  // An incomplete last segment, or one without a colour, is left out.
  const std::size_t segments = std::min(model.linePositions.size() / 6, model.lineColours.size());
  for (std::size_t s = 0; s < segments; ++s) {
    const double* v = model.linePositions.data() + 6 * s;
    CameraPoint a = toCameraPoint(projection, v[0], v[1], v[2]);
    CameraPoint b = toCameraPoint(projection, v[3], v[4], v[5]);
    const bool aShown = isInFrontOfCamera(projection, a), bShown = isInFrontOfCamera(projection, b);
    if (!aShown && !bShown) continue;
    if (aShown != bShown) {
      // Moves the hidden end to where the segment leaves the visible space.
      CameraPoint& hidden = aShown ? b : a;
      const CameraPoint shown = aShown ? a : b;
      double inside = 0, outside = 1;
      // Each step halves the interval, so 16 steps leave 1/65536 of the segment's length. With the
      // boundary at 0.3 the tries are 0.5 (outside), 0.25 (inside), 0.375 (outside) and so on.
      // `inside` starts at the shown end and moves only to points that tested visible, so the end
      // is placed there and not at `outside`.
      for (int step = 0; step < kBoundarySteps; ++step) {
        const double t = (inside + outside) / 2;
        const CameraPoint p{shown.x + (hidden.x - shown.x) * t, shown.y + (hidden.y - shown.y) * t,
                            shown.z + (hidden.z - shown.z) * t};
        (isInFrontOfCamera(projection, p) ? inside : outside) = t;
      }
      hidden = {shown.x + (hidden.x - shown.x) * inside, shown.y + (hidden.y - shown.y) * inside,
                shown.z + (hidden.z - shown.z) * inside};
    }
    const auto pa = projectEnd(projection, a), pb = projectEnd(projection, b);
    // One unusable end drops the whole segment; it is not shortened to the coordinate limit.
    if (!pa || !pb) continue;
    rasterizer.addColoredSegment(argb(model.lineColours[s]), pa->x, pa->y, pa->depth, pb->x, pb->y, pb->depth);
  }
}

}  // namespace orvane::viewfinder
