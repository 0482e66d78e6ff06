#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/scene/core/triangle_batch.h"

namespace orvane::viewfinder {

// Clipping keeps the canvas's vertex drawing near the canvas: in camera space
// against the near plane and a frustum widened by a guard band, and on the
// screen against the canvas widened by the same band.

// Pixels around the canvas inside which clipped geometry may reach.
inline constexpr double kGuardBand = 160;

// A triangle corner in camera space with what it carries to the picture.
struct CameraClipVertex {
  CameraPoint point{};
  double u = 0;
  double v = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
};

// A polygon corner on the screen (pixels) with what it carries.
struct ScreenClipVertex {
  double x = 0;
  double y = 0;
  double u = 0;
  double v = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
};

// Each 8-bit channel a + (b − a) × t, rounded half away from zero and held to
// 0..255.
std::uint32_t lerpArgb(std::uint32_t a, std::uint32_t b, double t);
ScreenClipVertex lerpScreenVertex(const ScreenClipVertex& a, const ScreenClipVertex& b, double t);
CameraClipVertex lerpCameraVertex(const CameraClipVertex& a, const CameraClipVertex& b, double t);

// One Sutherland–Hodgman pass against one boundary: `inside` tests a vertex,
// `crossing` gives the parameter along an edge from its first vertex where it
// meets the boundary (held to 0..1, NaN taken as 1).
template <typename Inside, typename Crossing>
std::vector<ScreenClipVertex> clipPolygonEdge(const std::vector<ScreenClipVertex>& vertices, Inside inside,
                                              Crossing crossing);

// Clips the polygon to the canvas of `size` widened by kGuardBand on every
// side and adds its fan triangles to `sink` (nothing when fewer than three
// corners remain).
void clipToGuardBand(const std::vector<ScreenClipVertex>& polygon, ViewportSize size, TriangleSink& sink);

// Runs clipToGuardBand on the triangle (vertex 0, vertex i, vertex j) of a
// polygon in the vertex-list form of the batches.
void clipFanTriangle(std::span<const double> polygonVertices, std::span<const std::uint32_t> polygonColours,
                     std::size_t i, std::size_t j, ViewportSize size, TriangleSink& sink);

// Appends one vertex (x, y of `point`, then u, v; and its colour) to the two
// lists of a polygon.
void appendPolygonVertex(std::vector<double>& polygonVertices, std::vector<std::uint32_t>& polygonColours,
                         common::PlanePoint point, double u, double v, std::uint32_t colour);

// The clip vertex of mesh vertex k (positions x, y, z; two texture
// coordinates; one colour per vertex), its camera point computed in double
// precision and rounded to 32-bit floats as the vertex arrays hold it.
CameraClipVertex cameraClipVertexOf(const ViewProjection& projection, std::span<const float> positions,
                                    std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                    std::size_t k);

enum class FrustumPlane { nearPlane, left, right, top, bottom };
inline constexpr FrustumPlane kFrustumPlanes[] = {FrustumPlane::nearPlane, FrustumPlane::left, FrustumPlane::right,
                                                  FrustumPlane::top, FrustumPlane::bottom};

// The signed distances of a camera point from the near plane (the
// projection's near limit ahead of the eye) and the four side planes through
// the guard-band rectangle of a rectilinear projection; a point is inside a
// plane at a distance ≥ 0, and inside all five when it lies at least the near
// limit ahead and projects inside the guard band.
struct FrustumPlaneDistances {
  double nearLimit = 0.3;
  double kLeft = 0;
  double kRight = 0;
  double kTop = 0;
  double kBottom = 0;
  double operator()(FrustumPlane plane, const CameraPoint& v) const;
};
FrustumPlaneDistances frustumPlaneDistances(const ViewProjection& projection, ViewportSize size);

// True when no vertex lies inside the plane (a NaN distance is outside; an
// empty list is all outside).
bool allOutside(std::span<const CameraClipVertex> vertices, const FrustumPlaneDistances& distances, FrustumPlane plane);

// The polygon clipped by the five planes in turn; none when it lies wholly
// outside one of them or keeps fewer than three corners. Rectilinear
// projections only.
std::optional<std::vector<CameraClipVertex>> clipPolygonToFrustum(std::vector<CameraClipVertex> polygon,
                                                                  const FrustumPlaneDistances& distances);

// The exact clip: the part of the triangle at least `nearLimit` ahead of the
// eye, as a convex polygon of 0, 3 or 4 corners (the attributes interpolated
// along the cut edges). Draw it as a fan from its first corner.
std::vector<CameraClipVertex> clipTriangleToNearPlane(const CameraClipVertex& a, const CameraClipVertex& b,
                                                      const CameraClipVertex& c, double nearLimit);

// The simple clip: one triangle whose corners behind the plane are moved onto
// it along the edge towards the nearest corner in front; none when no corner
// is in front. Cheaper than the exact clip and loses the sliver a cut quad
// would keep.
std::vector<CameraClipVertex> simpleClipTriangleToNearPlane(const CameraClipVertex& a, const CameraClipVertex& b,
                                                            const CameraClipVertex& c, double nearLimit);

template <typename Inside, typename Crossing>
std::vector<ScreenClipVertex> clipPolygonEdge(const std::vector<ScreenClipVertex>& vertices, Inside inside,
                                              Crossing crossing) {
  if (vertices.empty()) return vertices;
  std::vector<ScreenClipVertex> out;
  out.reserve(vertices.size() + 2);
  const ScreenClipVertex* prev = &vertices.back();
  bool prevIn = inside(*prev);
  for (const ScreenClipVertex& cur : vertices) {
    const bool curIn = inside(cur);
    if (curIn != prevIn) {
      double t = crossing(*prev, cur);
      t = t >= 0 ? (t <= 1 ? t : 1.0) : (t < 0 ? 0.0 : 1.0);
      out.push_back(lerpScreenVertex(*prev, cur, t));
    }
    if (curIn) out.push_back(cur);
    prev = &cur;
    prevIn = curIn;
  }
  return out;
}

}  // namespace orvane::viewfinder
