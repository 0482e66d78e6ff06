#pragma once

#include <cstdint>

#include "common/models/core/mesh_model.h"
#include "viewfinder/models/core/placed_mesh.h"

namespace orvane::viewfinder {

// The colour of a model face without a material of its own (ARGB).
inline constexpr std::uint32_t kDefaultModelColour = 0xFFBEB9AEu;

// The mesh placed at a marker: each vertex (x east, y north, z up, mm in the
// model's frame, turned by `rotationDegrees` clockwise) stands at the
// geodesic destination from the anchor over its horizontal distance, at
// z / 1000 above `baseAltitude` (m above sea level). Faces become triangles
// (a polygon is cut into a fan from its first corner) with their material's
// colour; faces with an index outside the vertices are left out, as are
// line segments.
PlacedMesh placeMesh(const common::MeshModel& mesh, double anchorLatitude, double anchorLongitude, double baseAltitude,
                     double rotationDegrees);

// A marker's stand-in when its model is missing or unusable: a vertical
// rectangle `widthMm` wide and `heightMm` tall (10000 mm where not above 0)
// centred on the marker, two faces of the default colour at half opacity;
// none when neither dimension is above 0.
std::optional<common::MeshModel> fallbackModelBox(double widthMm, double heightMm);

// Scales x and y by the width over the larger of their extents and z by the
// height over its extent (a factor is 1 where its target or extent is not
// above 0); unchanged when both factors are within 1e-6 of 1.
common::MeshModel scaleMeshToSize(common::MeshModel mesh, double heightMm, double widthMm);

}  // namespace orvane::viewfinder
