#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {

// The ground around a camera as rings of vertices: ring spacing grows with
// distance so that near ground gets detail and far ground few triangles.
struct PolarTerrainGrid {
  std::vector<double> positions;       // east, north, up (m) per vertex
  std::vector<double> distances;       // horizontal distance from the centre (m) per vertex
  std::vector<std::uint32_t> indices;  // triangles, farthest ring first
  int rings = 0;
  int spokes = 0;
};

// The grid of `rings` rings from `nearestDistance` to `farthestDistance`
// (metres, spaced geometrically) by `spokes` directions, heights from
// `heightAt(east, north)`. Triangles run far to near, so drawing them in
// order paints nearer ground over farther ground.
PolarTerrainGrid buildPolarTerrainGrid(const std::function<double(double east, double north)>& heightAt, int rings,
                                       int spokes, double nearestDistance, double farthestDistance);

// Columns of the fine and the coarse polar mesh (1.8° and 5° apart).
inline constexpr int kFinePolarSteps = 200;
inline constexpr int kCoarsePolarSteps = 72;

// The rings of the fine mesh: from 1 m, the step starting at 1.5 m and
// growing 9 % a ring up to 200 m, while within 40 km (245 rings, 1 m to
// 39848.3 m): near ground dense, far ground cheap.
std::vector<double> fineRingRadii();
// The 12 rings of the coarse mesh, 1 m to 40 km.
std::vector<double> coarseRingRadii();

// The triangles of a polar lattice of `rings` × `steps` vertices with the
// centre vertex `centre`: ring pairs from the outermost inwards, two
// triangles a cell (far c, far c+1, near c) and (far c+1, near c+1, near c),
// then the fan (centre, c, c+1) of the innermost ring; the last step joins
// step 0. Every triangle is clockwise seen from above. std::invalid_argument
// when the lattice with its centre would pass kMaxTerrainMeshVertices.
std::vector<std::uint16_t> polarMeshIndices(int rings, int steps, int centre);

// Appends the two triangles of every cell between rows r + 1 (far) and r
// (near) of a lattice of `rows` × `columns` vertices (vertex r × columns +
// c), row pairs from the last inwards: (far c, far c+1, near c) and
// (far c+1, near c+1, near c). Closed: the last column joins column 0.
void appendLatticeIndices(std::vector<std::uint16_t>& indices, int rows, int columns, bool closed);

// The polar mesh's geometry: its arrays (no texture coordinates yet), and
// per vertex the step (m) its normal was taken over. The last vertex is the
// centre: at the camera's elevation, azimuth NaN.
struct PolarMeshGeometry {
  TerrainVertexArrays vertices;
  std::vector<float> sampleSpacings;
  int rings = 0;
  int steps = 0;
};

// Where the polar mesh is built from: the eye's altitude and the camera's
// elevation (m above sea level), its point and the metres per degree of
// longitude there.
struct PolarMeshStanding {
  double eyeAltitude = 0;
  double cameraElevation = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLongitude = 111320;
};

// The rings around the camera over `grid` (a missing height counts as the
// camera's elevation), near ground faded below the camera, every vertex at
// its apparent position from the eye, normals over the ring gap (at least
// the column arc and 48 m), colours shaded by `lighting`. Coarse: 12 rings of
// 72 steps; else the 245 fine rings of 200. None once `cancelled` answers
// true (it is asked between rings, from the builder's thread).
std::optional<PolarMeshGeometry> buildPolarMeshGeometry(const common::ElevationGrid& grid,
                                                        const SceneLighting& lighting, bool coarse,
                                                        const PolarMeshStanding& standing,
                                                        const std::function<bool()>& cancelled = {});

// Vertex `at` of `vertices` (its arrays sized for it) on the ground
// `distance` m from the camera along `azimuth` (radians): its point on the
// flat 111320 m/° frame, its height from `grid` (the camera's elevation where
// none) faded within 30 m of the camera, its apparent position from the eye,
// its azimuth in [0, 2π) and its normal over `normalStep` m (straight up where
// the ground was lowered). Colours are left to relightTerrainColours.
void placeTerrainVertex(const common::ElevationGrid& grid, const PolarMeshStanding& standing, double distance,
                        double azimuth, double normalStep, TerrainVertexArrays& vertices, std::size_t at);

// Every vertex's colour shaded anew from its normal under `lighting`.
void relightTerrainColours(TerrainVertexArrays& vertices, const SceneLighting& lighting);

// The box around the sector from `nearRadius` to `farRadius` (m) within
// `halfWidth` of `heading` (radians) from the mesh's camera: over the near,
// middle and far radius at 11 azimuths across it, on the mesh's flat frame.
common::GeoBox sectorBounds(const PolarMeshStanding& standing, double nearRadius, double farRadius, double heading,
                            double halfWidth);

}  // namespace orvane::viewfinder
