/*
 * Cuts a triangle that crosses the edge of visibility down to its visible polygon and passes that
 * on as a fan. Corners are turned into camera points and tested first; then the three edges are
 * walked in order, collecting visible corners and the crossing points found by bisection. All
 * cutting happens in camera space, and only points on the visible side are projected.
 */
#include "viewfinder/scene/core/partial_triangle_clip.h"

#include <array>
#include <vector>

#include "viewfinder/scene/core/near_plane_clip.h"

namespace orvane::viewfinder {
namespace {

// A t of 0 gives a and 1 gives b.
CameraPoint along(const CameraPoint& a, const CameraPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

struct Corner {
  CameraPoint point;
  double u = 0;
  double v = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
  bool visible = false;
};

}  // namespace

// Keeps `inFront` on the visible side and `behind` on the hidden side while halving the gap, which
// needs the two ends to be passed in that order. With the boundary at 0.3 it tries 0.5 (hidden),
// 0.25 (visible), 0.375 (hidden) and so on. Returning `inFront` gives a point that can still be
// projected.
double visibilityBoundaryAlong(const ViewProjection& projection, const CameraPoint& shown, const CameraPoint& hidden) {
  double inFront = 0;
  double behind = 1;
  for (int step = 0; step < kVisibilityBisectionSteps; ++step) {
    const double middle = (inFront + behind) / 2;
    if (isInFrontOfCamera(projection, along(shown, hidden, middle))) {
      inFront = middle;
    } else {
      behind = middle;
    }
  }
  return inFront;
}

void clipPartialTriangle(const ViewProjection& projection, std::span<const double> positions,
                         std::span<const double> textureCoords, std::span<const std::uint32_t> colours, std::size_t a,
                         std::size_t b, std::size_t c, std::optional<double> flatHeight, ViewportSize size,
                         TriangleSink& sink) {
  const std::size_t vertexCount = positions.size() / 3;
  if (a >= vertexCount || b >= vertexCount || c >= vertexCount) return;
  // An array too short for all vertices is ignored as a whole, so the corners keep the defaults of
  // Corner.
  const bool textured = textureCoords.size() >= vertexCount * 2;
  const bool coloured = colours.size() >= vertexCount;
  const auto corner = [&](std::size_t k) {
    Corner out;
    const double up = flatHeight ? *flatHeight : positions[k * 3 + 2];
    const CameraPoint exact = toCameraPoint(projection, positions[k * 3], positions[k * 3 + 1], up);
    // Rounded as the projected vertex arrays hold camera points.
    out.point = {static_cast<float>(exact.x), static_cast<float>(exact.y), static_cast<float>(exact.z)};
    if (textured) {
      out.u = textureCoords[k * 2];
      out.v = textureCoords[k * 2 + 1];
    }
    if (coloured) out.colour = colours[k];
    // Tested on the rounded point, the same one that is later projected and bisected.
    out.visible = isInFrontOfCamera(projection, out.point);
    return out;
  };
  const std::array<Corner, 3> corners{corner(a), corner(b), corner(c)};
  std::vector<double> polygonVertices;
  std::vector<std::uint32_t> polygonColours;
  for (std::size_t i = 0; i < 3; ++i) {
    const Corner& from = corners[i];
    const Corner& to = corners[(i + 1) % 3];
    if (from.visible) {
      appendPolygonVertex(polygonVertices, polygonColours, projectCameraPoint(projection, from.point), from.u, from.v,
                          from.colour);
    }
    // Adding a visible corner before the crossing on its outgoing edge keeps the polygon in the
    // triangle's winding. With only a visible the result is a, ab, ca: one triangle. With a and b
    // visible it is a, b, bc, ca: two triangles.
    if (from.visible == to.visible) continue;
    // Bisecting from the visible end whichever way the edge is walked gives two triangles sharing
    // the edge the same crossing point.
    const Corner& shown = from.visible ? from : to;
    const Corner& hidden = from.visible ? to : from;
    const double t = visibilityBoundaryAlong(projection, shown.point, hidden.point);
    appendPolygonVertex(polygonVertices, polygonColours,
                        projectCameraPoint(projection, along(shown.point, hidden.point, t)),
                        shown.u + (hidden.u - shown.u) * t, shown.v + (hidden.v - shown.v) * t,
                        lerpArgb(shown.colour, hidden.colour, t));
  }
  // Written as i + 1 < size so that an empty polygon does not wrap the unsigned count.
  for (std::size_t i = 1; i + 1 < polygonColours.size(); ++i) {
    clipFanTriangle(polygonVertices, polygonColours, i, i + 1, size, sink);
  }
}

}  // namespace orvane::viewfinder
