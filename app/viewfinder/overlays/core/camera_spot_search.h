#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/sky/core/sky_drag_solver.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

namespace orvane::viewfinder {

using common::GeoBox;
using common::GeoPoint;
using common::SkyDragTimeFailure;
using common::SkyDragTimeResult;
using map::TargetDirection;

// Which point of the dragged body's disc is aimed at the target.
enum class LimbAlignment { upperLimb, centre, lowerLimb };

// A sky-drag camera spot search as the 3D viewfinder builds it from the drag:
// the new spot keeps the distance to the target and sees the body where it
// was dragged to.
struct CameraSpotRequest {
  GeoPoint target;  // the scene point the body lines up with
  GeoPoint camera;  // the current camera
  std::string body;  // the dragged body's id
  double targetHeight = 0;    // metres: the target's ground plus its height offset
  double distance = 0;        // metres from the target to the current camera
  double eyeElevation = 0;    // metres: the camera's eye above the ground
  double altitudeOffset = 0;  // degrees: dragged altitude less the target's own altitude
  std::int64_t timeMicros = 0;  // the planning time, microseconds since the epoch (UTC)
  double draggedAzimuth = 0;   // degrees
  double draggedAltitude = 0;  // degrees
  double azimuthOffset = 0;    // degrees: 0 for the locked body, else dragged less current azimuth
  double defaultCorrection = 0;  // degrees, the solver's altitude correction where none is given
  std::optional<LimbAlignment> limbAlignment;  // set when the locked body is dragged
  // The body's direction from a point at a time (microseconds).
  std::function<TargetDirection(const GeoPoint& point, std::int64_t timeMicros)> directionAt;
};

// The altitude (degrees) of the aimed limb above the disc's centre for a body
// at `altitude` with `radius` (degrees): 0 for the centre or no radius; near
// the horizon refraction squeezes the disc, so the limb lies nearer than one
// radius.
double limbAltitudeOffset(LimbAlignment alignment, double altitude, double radius);

// The spot and moment from which the body stands as dragged, by the sky-drag
// time solver; with a limb alignment, that limb stands where the centre
// would; `elevationAt` answers the
// ground elevation (metres) at a point, or none.
SkyDragTimeResult searchCameraSpot(const CameraSpotRequest& request,
                                   const std::function<std::optional<double>(const GeoPoint&)>& elevationAt);

// The 24 points at `distance` metres around `target`, bearings 0, 15, ... 345
// degrees, where the new spot must lie.
std::array<GeoPoint, 24> cameraSpotCircle(const GeoPoint& target, double distance);

// The elevation box that covers that circle: its edges are the points
// `distance` + 2000 m from the target due south, west, north and east.
GeoBox cameraSpotTerrainBox(const GeoPoint& target, double distance);

}  // namespace orvane::viewfinder
