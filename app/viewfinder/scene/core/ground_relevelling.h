#pragma once

#include <optional>
#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {

// The level the camera stands on: the ground without an explicit elevation;
// the explicit one without a ground or when flattenBelowGround lets the
// camera stay under it; else the higher of the two. None without either.
std::optional<double> cameraStandingLevel(std::optional<double> ground, std::optional<double> explicitElevation,
                                          bool flattenBelowGround);

// The vertices within 30 m of the camera (on the flat frame of 111320 m per
// degree the mesh was sampled on) laid anew on `grid` for the level
// `standing.cameraElevation`, seen from `standing.eyeAltitude`: rising
// ground faded down to the level, normals over each vertex's `sampleSpacings`
// step (straight up where faded), colours shaded by `lighting`. The centre
// vertex (azimuth NaN) goes to the level; farther vertices stay as they are.
void relevelVerticesNearCamera(TerrainVertexArrays& vertices, const std::vector<float>& sampleSpacings,
                               const common::ElevationGrid& grid, const SceneLighting& lighting,
                               const PolarMeshStanding& standing);

}  // namespace orvane::viewfinder
