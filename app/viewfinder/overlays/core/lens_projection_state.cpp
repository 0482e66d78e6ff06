/*
 * Collects the view's angles into one projection state and maps sky directions through it to
 * screen points. buildLensProjection fills the state in degrees; projectSkyToScreen turns it into
 * a camera pose in radians, takes axes and scales from buildViewProjection, and applies a
 * perspective or an equidistant mapping. The view projection is rebuilt on each call, and nothing
 * is kept between calls.
 */
#include "viewfinder/overlays/core/lens_projection_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

LensProjection currentLensProjection(const ViewfinderViewState& view) {
  return view.lensProfile.valid ? view.lensProfile.projection : LensProjection::rectilinear;
}

LensProjectionState buildLensProjection(const ViewfinderViewState& view, CameraFieldOfView camera, double heading,
                                        double altitude) {
  LensProjectionState state;
  state.projection = currentLensProjection(view);
  state.horizontalFov = camera.horizontal;
  state.verticalFov = camera.vertical;
  state.heading = heading;
  state.altitude = altitude;
  state.roll = view.roll;
  state.carried = view.carried;
  // This is a flag for the caller: projectSkyToScreen does not look at it.
  state.tooWide = state.projection == LensProjection::rectilinear && view.fieldOfView > 200;
  return state;
}

std::optional<common::PlanePoint> projectSkyToScreen(const LensProjectionState& state, double width, double height,
                                              double azimuth, double altitude) {
  const bool rectilinear = state.projection == LensProjection::rectilinear;
  // The vertical field of view alone sets the scale here; horizontalFov plays no part in the
  // mapping.
  const ViewCameraPose pose{.heading = state.heading * kRadians,
                            .pitch = state.altitude * kRadians,
                            .roll = state.roll * kRadians,
                            .fieldOfView = state.verticalFov * kRadians,
                            .projection = rectilinear ? ViewProjectionKind::rectilinear : ViewProjectionKind::fisheye};
  const ViewProjection view = buildViewProjection(pose, {width, height});

  // The direction becomes a unit vector of east, north and up parts: azimuth 90° at altitude 0°
  // gives (1, 0, 0).
  const double ca = std::cos(altitude * kRadians);
  const double ex = std::sin(azimuth * kRadians) * ca;
  const double ny = std::cos(azimuth * kRadians) * ca;
  const double uz = std::sin(altitude * kRadians);
  // Dot products with the camera's axes give the parts to the right, upwards and along the line of
  // sight.
  const double x = ex * view.right.x + ny * view.right.y + uz * view.right.z;
  const double y = ex * view.up.x + ny * view.up.y + uz * view.up.z;
  const double z = ex * view.forward.x + ny * view.forward.y + uz * view.forward.z;

  // Rounding can push z slightly past 1, where acos would return NaN.
  const double offAxis = std::acos(std::clamp(z, -1.0, 1.0)) / kRadians;
  // The rectilinear limit must come before the division by z, which nears 0 at 90° and would
  // mirror directions behind the camera into the picture.
  if (offAxis > (rectilinear ? 89.0 : 179.0)) return std::nullopt;
  if (rectilinear) return common::PlanePoint{view.centreX + view.focalScale * x / z, view.centreY - view.focalScale * y / z};
  // Equidistant: the distance from the centre grows with the angle off axis.
  const double side = std::hypot(x, y);
  // On the axis itself x / side would be 0 / 0.
  if (side == 0) return common::PlanePoint{view.centreX, view.centreY};
  // offAxis is in degrees, so it goes back to radians; 60° off axis lands twice as far out as 30°.
  const double r = view.fisheyeScale * offAxis * kRadians;
  return common::PlanePoint{view.centreX + r * x / side, view.centreY - r * y / side};
}

}  // namespace orvane::viewfinder
