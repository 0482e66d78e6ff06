#pragma once

#include <optional>

#include "base/local_vector.h"
#include "common/geo/web_mercator.h"

namespace orvane::common::inline geo {

// Map projections of the panorama planner's canvas (stored by index, in this order).
enum class PanoramaCanvasProjection {
  rectangular,
  littlePlanet,
  fisheye,
  stereographic,
  rectilinear,
  cylindrical,
  mercator,
  transverseCylindrical,
  transverseEquirectangular,
  transverseMercator,
  vedutismo,
  transverseVedutismo,
};

// The camera frame of a canvas: three unit axes.
struct PanoramaFrame {
  base::LocalVector forward;
  base::LocalVector right;
  base::LocalVector up;

  // The frame of a yaw (degrees clockwise from north) and pitch (degrees up).
  static PanoramaFrame fromYawPitch(double yawDegrees, double pitchDegrees);
};

// Where `direction` lands on the projection plane of `projection` (angles in
// radians), or none beyond the projection's limits and for the projections
// the canvas maps directly (rectangular, little planet, fisheye, stereographic).
std::optional<PlanePoint> projectToCanvasPlane(PanoramaCanvasProjection projection, const base::LocalVector& direction,
                                               const PanoramaFrame& frame);

// Whether `projection` can draw `direction` at all.
bool isDirectionDrawable(PanoramaCanvasProjection projection, const base::LocalVector& direction,
                         const PanoramaFrame& frame);

}  // namespace orvane::common::geo
