/*
 * Turns scene points into picture positions in two steps: a local point is expressed along the
 * camera's axes, then laid on the picture by a perspective divide or an angle-proportional
 * mapping. projectWorldPoint runs the visibility test between the two, so rectilinear depth is at
 * least the near limit before anything is divided by it.
 */
#include "viewfinder/scene/core/scene_projection.h"

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

CameraPoint toCameraPoint(const ViewProjection& projection, double east, double north, double up) {
  const base::LocalVector d{east - projection.pose.x, north - projection.pose.y, up - projection.pose.z};
  return {d.dot(projection.right), d.dot(projection.up), d.dot(projection.forward)};
}

namespace {

// atan2 keeps the sign of z, so the angle runs from 0 to π: the point (1, 0, -1), behind the eye,
// gives 3π/4.
double offAxisAngle(const CameraPoint& p) { return std::atan2(std::hypot(p.x, p.y), p.z); }

}  // namespace

bool isInFrontOfCamera(const ViewProjection& projection, const CameraPoint& point) {
  const double distance = std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (!(distance >= projection.nearLimit)) return false;
  if (projection.rectilinear) return point.z >= projection.nearLimit;
  if (projection.sphere360) return offAxisAngle(point) < std::numbers::pi - 1e-6;
  return offAxisAngle(point) <= kFisheyeMaxOffAxis;
}

common::PlanePoint projectCameraPoint(const ViewProjection& projection, const CameraPoint& point) {
  if (projection.rectilinear) {
    return {projection.centreX + point.x / point.z * projection.focalScale,
            projection.centreY - point.y / point.z * projection.focalScale};
  }
  const double lateral = std::hypot(point.x, point.y);
  // On the axis the lateral direction would be 0/0; the centre is its limit.
  if (lateral <= 0) return {projection.centreX, projection.centreY};
  const double r = projection.fisheyeScale * offAxisAngle(point);
  return {projection.centreX + r * point.x / lateral, projection.centreY - r * point.y / lateral};
}

std::optional<common::PlanePoint> projectWorldPoint(const ViewProjection& projection, double east, double north,
                                             double up) {
  const CameraPoint point = toCameraPoint(projection, east, north, up);
  if (!isInFrontOfCamera(projection, point)) return std::nullopt;
  return projectCameraPoint(projection, point);
}

std::optional<ProjectionDisc> projectionVisibleDisc(const ViewProjection& projection) {
  if (projection.rectilinear) return std::nullopt;
  const double maxAngle = projection.sphere360 ? std::numbers::pi : kFisheyeMaxOffAxis;
  return ProjectionDisc{projection.centreX, projection.centreY, projection.fisheyeScale * maxAngle};
}

}  // namespace orvane::viewfinder
