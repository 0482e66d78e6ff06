/*
 * Cuts polygons in camera space and on the screen, carrying texture coordinates and colour along
 * to each new corner. Camera vertices are either cut at the near plane alone or run through all
 * five frustum planes, whose slopes must first be derived from the projection. Screen polygons
 * pass the four edges of the widened canvas in turn and leave for the sink as a fan. Every cut
 * goes through the lerp functions, which apply one parameter to position, texture and colour alike
 * so that they stay matched.
 */
#include "viewfinder/scene/core/near_plane_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::viewfinder {

std::uint32_t lerpArgb(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  // The four channels are blended separately so that none carries into its neighbour. Halfway from
  // 0 to 255 is 127.5, which becomes 128.
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = static_cast<double>((a >> shift) & 0xFF);
    const double cb = static_cast<double>((b >> shift) & 0xFF);
    // std::round takes halves away from zero; a t outside 0..1 may leave the
    // channel's range.
    const double c = std::clamp(std::round(ca + (cb - ca) * t), 0.0, 255.0);
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

ScreenClipVertex lerpScreenVertex(const ScreenClipVertex& a, const ScreenClipVertex& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
          lerpArgb(a.colour, b.colour, t)};
}

CameraClipVertex lerpCameraVertex(const CameraClipVertex& a, const CameraClipVertex& b, double t) {
  CameraClipVertex out;
  out.point = {a.point.x + (b.point.x - a.point.x) * t, a.point.y + (b.point.y - a.point.y) * t,
               a.point.z + (b.point.z - a.point.z) * t};
  out.u = a.u + (b.u - a.u) * t;
  out.v = a.v + (b.v - a.v) * t;
  out.colour = lerpArgb(a.colour, b.colour, t);
  return out;
}

void clipToGuardBand(const std::vector<ScreenClipVertex>& polygon, ViewportSize size, TriangleSink& sink) {
  const double left = -kGuardBand;
  const double right = size.width + kGuardBand;
  const double top = -kGuardBand;
  const double bottom = size.height + kGuardBand;
  // Comparisons with a NaN coordinate are false: such a vertex is never
  // inside.
  std::vector<ScreenClipVertex> out = clipPolygonEdge(
      polygon, [&](const ScreenClipVertex& p) { return p.x >= left; },
      [&](const ScreenClipVertex& p, const ScreenClipVertex& q) { return (left - p.x) / (q.x - p.x); });
  // Each pass works on what the one before it left. A pass can add one corner to a convex polygon,
  // so a triangle may end with up to seven.
  out = clipPolygonEdge(
      out, [&](const ScreenClipVertex& p) { return p.x <= right; },
      [&](const ScreenClipVertex& p, const ScreenClipVertex& q) { return (right - p.x) / (q.x - p.x); });
  out = clipPolygonEdge(
      out, [&](const ScreenClipVertex& p) { return p.y >= top; },
      [&](const ScreenClipVertex& p, const ScreenClipVertex& q) { return (top - p.y) / (q.y - p.y); });
  out = clipPolygonEdge(
      out, [&](const ScreenClipVertex& p) { return p.y <= bottom; },
      [&](const ScreenClipVertex& p, const ScreenClipVertex& q) { return (bottom - p.y) / (q.y - p.y); });
  if (out.size() < 3) return;
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
  vertices.reserve(out.size() * 4);
  colours.reserve(out.size());
  for (const ScreenClipVertex& p : out) appendPolygonVertex(vertices, colours, {p.x, p.y}, p.u, p.v, p.colour);
  // Five corners give the pairs (1, 2), (2, 3) and (3, 4) around corner 0. The fan covers the
  // polygon exactly only while it is convex, as a clipped triangle is.
  for (std::size_t g = 1; g + 1 < out.size(); ++g) sink.addFanTriangle(vertices, colours, g, g + 1);
}

void clipFanTriangle(std::span<const double> polygonVertices, std::span<const std::uint32_t> polygonColours,
                     std::size_t i, std::size_t j, ViewportSize size, TriangleSink& sink) {
  std::vector<ScreenClipVertex> triangle;
  triangle.reserve(3);
  // Vertex k occupies four doubles from k × 4 but a single entry in the colour list, hence the two
  // ways of indexing.
  for (const std::size_t k : {std::size_t{0}, i, j}) {
    triangle.push_back({polygonVertices[k * 4], polygonVertices[k * 4 + 1], polygonVertices[k * 4 + 2],
                        polygonVertices[k * 4 + 3], polygonColours[k]});
  }
  clipToGuardBand(triangle, size, sink);
}

void appendPolygonVertex(std::vector<double>& polygonVertices, std::vector<std::uint32_t>& polygonColours,
                         common::PlanePoint point, double u, double v, std::uint32_t colour) {
  // Both lists must grow together, since the readers find the colour of a vertex by the same index
  // as its four values.
  polygonVertices.insert(polygonVertices.end(), {point.x, point.y, u, v});
  polygonColours.push_back(colour);
}

CameraClipVertex cameraClipVertexOf(const ViewProjection& projection, std::span<const float> positions,
                                    std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                    std::size_t k) {
  const CameraPoint c = toCameraPoint(projection, positions[k * 3], positions[k * 3 + 1], positions[k * 3 + 2]);
  CameraClipVertex out;
  // Rounding comes before any clipping, so the plane tests and the cuts all see the same
  // coordinates.
  out.point = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
  out.u = textureCoords[k * 2];
  out.v = textureCoords[k * 2 + 1];
  out.colour = colours[k];
  return out;
}

FrustumPlaneDistances frustumPlaneDistances(const ViewProjection& projection, ViewportSize size) {
  const double f = projection.focalScale;
  const double cx = projection.centreX;
  const double cy = projection.centreY;
  FrustumPlaneDistances d;
  d.nearLimit = projection.nearLimit;
  // The side limits are slopes, x / z or y / z, found by solving the projection for the band's
  // edges. With a width of 800, centreX 400 and focalScale 500, kLeft is −560 / 500 = −1.12 and
  // kRight is 1.12.
  d.kLeft = (-kGuardBand - cx) / f;
  d.kRight = (size.width + kGuardBand - cx) / f;
  // Pixels count downwards but camera y points up, so the top edge at −160 gives the larger slope,
  // (cy + 160) / f.
  d.kTop = (cy + kGuardBand) / f;
  d.kBottom = (cy - (size.height + kGuardBand)) / f;
  return d;
}

double FrustumPlaneDistances::operator()(FrustumPlane plane, const CameraPoint& v) const {
  // Camera points hold x right, y up and z ahead; a point projects to
  // (cx + f × x / z, cy − f × y / z).
  switch (plane) {
    case FrustumPlane::nearPlane:
      return v.z - nearLimit;
    case FrustumPlane::left:
      // Multiplying by z instead of dividing keeps the distance linear along an edge and defined
      // at z = 0. With kLeft −1.12, a point at x −12, z 10 gives −0.8 and is outside. The values
      // are not scaled to metres; only their signs and ratios are used.
      return v.x - kLeft * v.z;
    case FrustumPlane::right:
      return kRight * v.z - v.x;
    case FrustumPlane::top:
      return kTop * v.z - v.y;
    case FrustumPlane::bottom:
      return v.y - kBottom * v.z;
  }
  return 0;
}

bool allOutside(std::span<const CameraClipVertex> vertices, const FrustumPlaneDistances& distances,
                FrustumPlane plane) {
  return std::none_of(vertices.begin(), vertices.end(),
                      [&](const CameraClipVertex& v) { return distances(plane, v.point) >= 0; });
}

std::optional<std::vector<CameraClipVertex>> clipPolygonToFrustum(std::vector<CameraClipVertex> polygon,
                                                                  const FrustumPlaneDistances& distances) {
  // A first pass over the untouched corners rejects polygons beyond a single plane before any
  // vertex list is built.
  for (const FrustumPlane plane : kFrustumPlanes) {
    if (allOutside(polygon, distances, plane)) return std::nullopt;
  }
  for (const FrustumPlane plane : kFrustumPlanes) {
    // back() on an empty vector is undefined, so clipping stops as soon as a plane has removed
    // everything.
    if (polygon.empty()) break;
    std::vector<CameraClipVertex> out;
    out.reserve(polygon.size() + 2);
    // Starting from the last corner includes the closing edge. prev points into polygon, which
    // therefore must not change until the loop is over.
    const CameraClipVertex* prev = &polygon.back();
    double d0 = distances(plane, prev->point);
    for (const CameraClipVertex& cur : polygon) {
      const double d1 = distances(plane, cur.point);
      if ((d0 >= 0) != (d1 >= 0)) {
        // The signs differ here, so the ratio falls between 0 and 1: distances 2 and −6 cut at t =
        // 0.25. The guard avoids dividing by a vanishing difference.
        const double t = std::abs(d0 - d1) < 1e-12 ? 0.0 : std::clamp(d0 / (d0 - d1), 0.0, 1.0);
        out.push_back(lerpCameraVertex(*prev, cur, t));
      }
      // The cut point goes in before the current corner, which preserves the order around the
      // polygon.
      if (d1 >= 0) out.push_back(cur);
      prev = &cur;
      d0 = d1;
    }
    polygon = std::move(out);
  }
  // A triangle beyond a corner of the frustum may be wholly outside no single plane and still be
  // clipped away to nothing.
  if (polygon.size() < 3) return std::nullopt;
  return polygon;
}

namespace {

// The point of segment p→q where z equals the near limit.
CameraClipVertex cutAt(const CameraClipVertex& p, const CameraClipVertex& q, double nearLimit) {
  // Callers pass ends on opposite sides of the limit, so the divisor is never zero. From z 1.3 to
  // −0.7 with a limit of 0.3, t is 0.5.
  const double t = (nearLimit - p.point.z) / (q.point.z - p.point.z);
  CameraClipVertex out = lerpCameraVertex(p, q, t);
  // Interpolation can round to just short of the limit; setting z outright keeps the new corner
  // from failing a later z >= nearLimit test.
  out.point.z = nearLimit;
  return out;
}

}  // namespace

std::vector<CameraClipVertex> clipTriangleToNearPlane(const CameraClipVertex& a, const CameraClipVertex& b,
                                                      const CameraClipVertex& c, double nearLimit) {
  const std::array<const CameraClipVertex*, 3> corners{&a, &b, &c};
  std::vector<CameraClipVertex> out;
  out.reserve(4);
  for (std::size_t i = 0; i < 3; ++i) {
    const CameraClipVertex& p = *corners[i];
    const CameraClipVertex& q = *corners[(i + 1) % 3];
    const bool pIn = p.point.z >= nearLimit;
    const bool qIn = q.point.z >= nearLimit;
    if (pIn) out.push_back(p);
    // One corner in front yields itself and two cuts, a triangle; two in front yield four corners.
    // A corner exactly on the plane counts as in front.
    if (pIn != qIn) out.push_back(cutAt(p, q, nearLimit));
  }
  if (out.size() < 3) out.clear();
  return out;
}

std::vector<CameraClipVertex> simpleClipTriangleToNearPlane(const CameraClipVertex& a, const CameraClipVertex& b,
                                                            const CameraClipVertex& c, double nearLimit) {
  std::array<CameraClipVertex, 3> corners{a, b, c};
  int nearest = -1;
  for (int i = 0; i < 3; ++i) {
    // Picks the corner with the greatest z among those in front, the first one on a tie. With z
    // values of 5, 2 and −1, the third corner is later moved towards the first.
    if (corners[i].point.z >= nearLimit && (nearest < 0 || corners[i].point.z > corners[nearest].point.z)) nearest = i;
  }
  if (nearest < 0) return {};
  for (auto& corner : corners) {
    // The chosen corner is itself in front, so this loop never moves it and each cut aims at its
    // original position.
    if (corner.point.z < nearLimit) corner = cutAt(corner, corners[nearest], nearLimit);
  }
  return {corners.begin(), corners.end()};
}

}  // namespace orvane::viewfinder
