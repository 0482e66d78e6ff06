/*
 * Maps between picture positions and sky directions both ways, and tests triangles on the picture
 * and in space. unprojectToAzAlt divides out the projection's scale and rotates the result into
 * the local frame; projectAltAz rotates into the camera frame and leaves the visibility test and
 * the mapping to the scene projection. The two screen triangle tests share one signed cross
 * product.
 */
#include "viewfinder/sky/core/view_unprojection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

namespace {

// A direction is projected as a point this far out (metres), so that the
// near limit of isInFrontOfCamera keeps only the directions behind the
// image plane away, not those close to it.
constexpr double kDirectionDistance = 1.0e4;

bool finite(common::PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The camera axes are perpendicular unit vectors, so this weighted sum reverses the dot products
// in projectAltAz.
base::LocalVector toLocal(const ViewProjection& projection, double x, double y, double z) {
  return {x * projection.right.x + y * projection.up.x + z * projection.forward.x,
          x * projection.right.y + y * projection.up.y + z * projection.forward.y,
          x * projection.right.z + y * projection.up.z + z * projection.forward.z};
}

// Twice the signed area of the triangle (o, a, b); the sign tells on which side of the line from o
// to a the point b lies. For (0, 0), (4, 0), (0, 2) it is 8.
double cross(common::PlanePoint o, common::PlanePoint a, common::PlanePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::optional<AzAlt> unprojectToAzAlt(const ViewProjection& projection, common::PlanePoint point) {
  if (!finite(point)) return std::nullopt;
  const double dx = point.x - projection.centreX;
  // Picture y grows downward but the camera's up axis upward, hence the swapped order.
  const double dy = projection.centreY - point.y;
  base::LocalVector direction;
  if (projection.rectilinear) {
    const double scale = projection.focalScale;
    if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
    direction = toLocal(projection, dx / scale, dy / scale, 1);
  } else {
    const double scale = projection.fisheyeScale;
    if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
    const double radius = std::hypot(dx, dy);
    const double offAxis = radius / scale;
    const double limit = projection.sphere360 ? std::numbers::pi : kFisheyeMaxOffAxis;
    if (offAxis > limit) return std::nullopt;
    // Distance from the centre is proportional to the off-axis angle, so this factor gives (dx,
    // dy) the length sin(offAxis) and the direction unit length. At the exact centre it is 0,
    // which avoids 0 / 0 and leaves the forward axis.
    const double lateral = radius > 0 ? std::sin(offAxis) / radius : 0;
    direction = toLocal(projection, dx * lateral, dy * lateral, std::cos(offAxis));
  }
  return AzAlt{base::directionAzimuth(direction), base::directionElevation(direction)};
}

std::optional<common::PlanePoint> projectAltAz(const ViewProjection& projection, double azimuth, double altitude) {
  if (!std::isfinite(azimuth) || !std::isfinite(altitude)) return std::nullopt;
  const base::LocalVector d = base::LocalVector::fromAzimuthElevation(azimuth, altitude);
  const CameraPoint point{kDirectionDistance * d.dot(projection.right), kDirectionDistance * d.dot(projection.up),
                          kDirectionDistance * d.dot(projection.forward)};
  if (!isInFrontOfCamera(projection, point)) return std::nullopt;
  return projectCameraPoint(projection, point);
}

bool pointInScreenTriangle(common::PlanePoint p, common::PlanePoint a, common::PlanePoint b, common::PlanePoint c) {
  const double ab = cross(a, b, p);
  const double bc = cross(b, c, p);
  const double ca = cross(c, a, p);
  // A zero counts for neither sign, which lets edge points in. A triangle collapsed to one point
  // gives three zeros and accepts every p; isUsableScreenTriangle rejects such triangles.
  const bool anyNegative = ab < 0 || bc < 0 || ca < 0;
  const bool anyPositive = ab > 0 || bc > 0 || ca > 0;
  return !(anyNegative && anyPositive);
}

bool isUsableScreenTriangle(common::PlanePoint a, common::PlanePoint b, common::PlanePoint c, ViewportSize viewport) {
  // This must come first, since comparisons with NaN are false and would not reject the triangle
  // below.
  if (!finite(a) || !finite(b) || !finite(c)) return false;
  const double minX = std::min({a.x, b.x, c.x});
  const double maxX = std::max({a.x, b.x, c.x});
  const double minY = std::min({a.y, b.y, c.y});
  const double maxY = std::max({a.y, b.y, c.y});
  if (maxX < 0 || maxY < 0 || minX > viewport.width || minY > viewport.height) return false;
  // The cross product is already the doubled area: a right triangle with legs of 2 pixels gives 4
  // and just passes.
  return std::abs(cross(a, b, c)) >= 4;
}

bool facesAwayFromEye(const std::array<base::LocalVector, 3>& corners, const base::LocalVector& eye) {
  const auto& [a, b, c] = corners;
  const base::LocalVector normal =
      base::crossProduct({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
  const base::LocalVector toCentroid{(a.x + b.x + c.x) / 3 - eye.x, (a.y + b.y + c.y) / 3 - eye.y,
                                     (a.z + b.z + c.z) / 3 - eye.z};
  // Seen from (0, 0, 5), the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) has normal +z and a product
  // of -5, so it faces the eye. Edge-on and zero-area triangles give 0 and count as facing away.
  return normal.dot(toCentroid) >= 0;
}

}  // namespace orvane::viewfinder
