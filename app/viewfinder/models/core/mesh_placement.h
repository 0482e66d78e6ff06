#pragma once

#include <optional>

#include "common/models/core/mesh_model.h"
#include "viewfinder/models/core/placed_mesh.h"

namespace orvane::viewfinder {

// Where a marker puts its model: the anchor (WGS-84 degrees), the turn of the
// model (degrees clockwise from north of its +y axis) and the height of its
// z = 0 plane (metres above sea level).
struct MeshPlacement {
  double anchorLatitude = 0;
  double anchorLongitude = 0;
  double rotationDegrees = 0;
  double baseAltitude = 0;
};

// The height of a marker's z = 0 plane (metres above sea level): its height
// above (millimetres) / 1000, plus the ground at the marker unless it is
// measured from sea level (no ground counts as 0).
double placedBaseAltitude(double heightAboveMillimetres, bool fromSeaLevel, std::optional<double> ground);

// The mesh placed on the earth: each vertex (x east, y north, z up, in
// millimetres) becomes the Vincenty destination from the anchor over
// hypot(x, y) / 1000 metres along the bearing rotation + 90° − atan2(y, x)
// (degrees), at altitude z / 1000 + baseAltitude (a 32-bit float). Faces are
// fanned into triangles from their first corner, with their material's
// colour (opaque white without one), no highlight, refraction index 1.5 and
// no texture; polylines become their segments (opaque black). Faces and
// segments that name a vertex the mesh lacks are left out.
PlacedMesh placeMesh(const common::MeshModel& mesh, const MeshPlacement& placement);

}  // namespace orvane::viewfinder
