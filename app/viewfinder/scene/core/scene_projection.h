#pragma once

#include <optional>

#include "viewfinder/overlays/core/lens_projection_state.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// A point relative to the eye along the camera's axes (metres): x right, y up,
// z forward.
struct CameraPoint {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Picture positions are common::PlanePoint: pixels from the top-left corner.

// Off-axis angle (radians) a fisheye shows; the full sphere shows every
// direction but the one straight behind.
inline constexpr double kFisheyeMaxOffAxis = 1.9207963267948966;

// The local point (east, north, up) seen from the projection's eye.
CameraPoint toCameraPoint(const ViewProjection& projection, double east, double north, double up);

// At least the near limit from the eye and inside the cone the kind can show:
// ahead of the image plane for the rectilinear kind, within
// kFisheyeMaxOffAxis of the line of sight for the fisheye.
bool isInFrontOfCamera(const ViewProjection& projection, const CameraPoint& point);

// Where a camera-space point lands on the picture. For the rectilinear kind
// the point must lie ahead (z > 0); the angular kinds place it at a distance
// from the centre proportional to its off-axis angle.
common::PlanePoint projectCameraPoint(const ViewProjection& projection, const CameraPoint& point);

// The picture position of a local point, or none outside the usable cone.
std::optional<common::PlanePoint> projectWorldPoint(const ViewProjection& projection, double east, double north, double up);

// The disc the angular kinds can show (centre and radius in pixels); none for
// the rectilinear kind, which fills the picture.
struct ProjectionDisc {
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
};
std::optional<ProjectionDisc> projectionVisibleDisc(const ViewProjection& projection);

}  // namespace orvane::viewfinder
