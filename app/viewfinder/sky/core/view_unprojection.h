#pragma once

#include <array>
#include <optional>

#include "base/local_vector.h"
#include "common/geo/plane_point.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// A horizontal direction: azimuth (degrees clockwise from north, 0 <= a < 360)
// and altitude (degrees above the horizon).
struct AzAlt {
  double azimuth = 0;
  double altitude = 0;
};

// The direction seen at picture position `point` (pixels from the top-left
// corner); none for a non-finite point, a projection without a usable scale,
// or a point beyond the off-axis angle the fisheye or full-sphere kind shows.
std::optional<AzAlt> unprojectToAzAlt(const ViewProjection& projection, common::PlanePoint point);

// The picture position of the direction (`azimuth`, `altitude`, degrees), or
// none when the direction lies outside the cone the projection can show.
std::optional<common::PlanePoint> projectAltAz(const ViewProjection& projection, double azimuth, double altitude);

// Whether `p` lies in the picture triangle (a, b, c), its edges included: the
// three edge cross products are not of mixed sign. Either winding.
bool pointInScreenTriangle(common::PlanePoint p, common::PlanePoint a, common::PlanePoint b, common::PlanePoint c);

// Whether a projected triangle is worth testing: finite corners, a bounding
// box that overlaps the picture, and a doubled area of at least 4 square
// pixels.
bool isUsableScreenTriangle(common::PlanePoint a, common::PlanePoint b, common::PlanePoint c, ViewportSize viewport);

// Whether the triangle (corners in the local frame, metres) faces away from
// `eye`: its normal (b - a) x (c - a) has a non-negative dot product with the
// vector from the eye to its centroid.
bool facesAwayFromEye(const std::array<base::LocalVector, 3>& corners, const base::LocalVector& eye);

}  // namespace orvane::viewfinder
