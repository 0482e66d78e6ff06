/*
 * Builds ground meshes made of rings around a centre and works out their lighting and map extent.
 * One builder takes heights from a callback in local metres and uses 32-bit indices; the other
 * samples an elevation grid around a camera and uses 16-bit indices. The second picks its ring
 * radii, places the vertices ring by ring, adds a centre vertex last, then shades the colours from
 * the finished normals and joins everything up. Both number vertices ring by ring from the nearest
 * outwards and emit triangles from the farthest ring inwards.
 */
#include "viewfinder/scene/core/polar_terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "common/geo/local_frames.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kFarthestRing = 40000;  // m
// Near the camera the rings are under 2 m apart, so this floor sets the normal step there.
constexpr double kLeastNormalStep = 48;  // m

}  // namespace

PolarTerrainGrid buildPolarTerrainGrid(const std::function<double(double east, double north)>& heightAt, int rings,
                                       int spokes, double nearestDistance, double farthestDistance) {
  // The negated comparisons also reject NaN distances, which would pass a plain "less than" test.
  if (rings < 2 || spokes < 3 || !(nearestDistance > 0) || !(farthestDistance > nearestDistance)) {
    throw std::invalid_argument("polar terrain grid needs two rings, three spokes and growing distances");
  }
  PolarTerrainGrid grid;
  grid.rings = rings;
  grid.spokes = spokes;
  grid.positions.reserve(static_cast<std::size_t>(rings) * spokes * 3);
  // The rings - 1 gaps share one growth factor: 10 m to 1000 m in 3 rings gives a ratio of 10 and
  // rings at 10, 100 and 1000 m.
  const double ratio = std::pow(farthestDistance / nearestDistance, 1.0 / (rings - 1));
  for (int r = 0; r < rings; ++r) {
    const double distance = nearestDistance * std::pow(ratio, r);
    for (int s = 0; s < spokes; ++s) {
      // Bearings run clockwise from north, which is why east takes the sine.
      const double bearing = 2 * std::numbers::pi * s / spokes;
      const double east = distance * std::sin(bearing);
      const double north = distance * std::cos(bearing);
      grid.positions.insert(grid.positions.end(), {east, north, heightAt(east, north)});
      grid.distances.push_back(distance);
    }
  }
  grid.indices.reserve(static_cast<std::size_t>(rings - 1) * spokes * 6);
  for (int r = rings - 2; r >= 0; --r) {
    for (int s = 0; s < spokes; ++s) {
      // The modulo joins the last spoke to spoke 0, so no ring needs a duplicate vertex at the
      // seam.
      const auto at = [&](int ring, int spoke) { return static_cast<std::uint32_t>(ring * spokes + spoke % spokes); };
      const std::uint32_t a = at(r, s);
      const std::uint32_t b = at(r, s + 1);
      const std::uint32_t c = at(r + 1, s);
      const std::uint32_t d = at(r + 1, s + 1);
      grid.indices.insert(grid.indices.end(), {c, d, a, a, d, b});
    }
  }
  return grid;
}

// The step grows before it is added, so the radii begin 1, 2.635, 4.417. The cap of 200 m takes
// hold at the 57th growth, and from there the rings are evenly spaced.
std::vector<double> fineRingRadii() {
  std::vector<double> radii;
  double r = 1, step = 1.5;
  while (r <= kFarthestRing) {
    radii.push_back(r);
    step = std::min(step * 1.09, 200.0);
    r += step;
  }
  return radii;
}

// Must stay in ascending order: buildPolarMeshGeometry takes the gaps between neighbours as
// spacings, and the index order treats a later ring as farther.
std::vector<double> coarseRingRadii() { return {1, 10, 50, 100, 250, 500, 1000, 2000, 5000, 10000, 20000, 40000}; }

std::vector<std::uint16_t> polarMeshIndices(int rings, int steps, int centre) {
  // Widened before multiplying so that large arguments cannot overflow ahead of the test. The
  // limit keeps every index within 16 bits; the fine mesh uses 245 x 200 + 1 = 49001 vertices.
  if (rings < 1 || steps < 3 || centre < 0 || static_cast<long long>(rings) * steps + 1 > kMaxTerrainMeshVertices) {
    throw std::invalid_argument("a polar mesh needs a ring, three steps and at most 65535 vertices");
  }
  std::vector<std::uint16_t> indices;
  indices.reserve(static_cast<std::size_t>(rings - 1) * steps * 6 + static_cast<std::size_t>(steps) * 3);
  const auto put = [&](int a, int b, int c) {
    indices.insert(indices.end(),
                   {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)});
  };
  appendLatticeIndices(indices, rings, steps, true);
  // The fan comes after the lattice because it is the nearest ground and has to be drawn last.
  for (int c = 0; c < steps; ++c) put(centre, c, (c + 1) % steps);
  return indices;
}

void appendLatticeIndices(std::vector<std::uint16_t>& indices, int rows, int columns, bool closed) {
  // An open lattice has one cell fewer than columns: 5 columns make 4 cells, or 5 when closed.
  const int cells = closed ? columns : columns - 1;
  const auto put = [&](int a, int b, int c) {
    indices.insert(indices.end(),
                   {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)});
  };
  for (int row = rows - 2; row >= 0; --row) {
    const int far = columns * (row + 1), near = columns * row;
    for (int c = 0; c < cells; ++c) {
      // Wraps only in a closed lattice; in an open one c + 1 stays below `columns`.
      const int next = (c + 1) % columns;
      put(far + c, far + next, near + c);
      put(far + next, near + next, near + c);
    }
  }
}

// Turns distance and azimuth into latitude and longitude, samples the height there, lowers it near
// the camera and stores the apparent position. The arrays must already reach index `at`, and only
// that vertex is written, so vertices can be placed in any order.
void placeTerrainVertex(const common::ElevationGrid& grid, const PolarMeshStanding& standing, double distance,
                        double azimuth, double normalStep, TerrainVertexArrays& v, std::size_t at) {
  const double m = standing.metresPerDegreeLongitude;
  const double c = standing.cameraElevation;
  const double latitude = standing.cameraLatitude + std::cos(azimuth) * distance / kMetresPerDegreeLatitude;
  const double longitude = standing.cameraLongitude + std::sin(azimuth) * distance / m;
  const double raw = grid.elevationAt(latitude, longitude).value_or(c);
  const NearCameraSample near = nearCameraLowering(distance, raw, c);
  const common::ApparentPosition p = common::apparentDirectionToPoint(
      near.height, standing.eyeAltitude, latitude, standing.cameraLatitude, longitude, standing.cameraLongitude);
  v.positions[3 * at] = static_cast<float>(p.east);
  v.positions[3 * at + 1] = static_cast<float>(p.north);
  v.positions[3 * at + 2] = static_cast<float>(p.up);
  v.latitudes[at] = latitude;
  v.longitudes[at] = longitude;
  v.azimuths[at] = static_cast<float>(normalizeAngle(azimuth));
  if (near.straightUp) {
    v.normals[3 * at] = 0;
    v.normals[3 * at + 1] = 0;
    v.normals[3 * at + 2] = 1;
  } else {
    // The normal is taken from the grid's own heights, not from the lowered one used for the
    // position.
    const TerrainElevationAt elevationAt = [&grid](double lat, double lng) { return grid.elevationAt(lat, lng); };
    terrainNormalAt(elevationAt, v.normals, at, latitude, longitude, m, normalStep);
  }
}

// The n ring vertices come first, so n is also the index of the centre. Everything is built in a
// local geometry, so a cancelled build hands back nothing half filled.
std::optional<PolarMeshGeometry> buildPolarMeshGeometry(const common::ElevationGrid& grid,
                                                        const SceneLighting& lighting, bool coarse,
                                                        const PolarMeshStanding& standing,
                                                        const std::function<bool()>& cancelled) {
  const std::vector<double> radii = coarse ? coarseRingRadii() : fineRingRadii();
  const int rings = static_cast<int>(radii.size());
  const int steps = coarse ? kCoarsePolarSteps : kFinePolarSteps;
  const std::size_t n = static_cast<std::size_t>(rings) * steps;
  const double c = standing.cameraElevation;

  PolarMeshGeometry geometry;
  geometry.rings = rings;
  geometry.steps = steps;
  TerrainVertexArrays& v = geometry.vertices;
  sizeSampledVertices(v, n + 1);
  geometry.sampleSpacings.resize(n + 1);
  for (int j = 0; j < rings; ++j) {
    // An empty `cancelled` means the build cannot be stopped.
    if (cancelled && cancelled()) return std::nullopt;
    const double r = radii[j];
    // Uses the gap to the next ring outwards, or inwards for the last ring. The widest of gap, arc
    // and floor then wins: the coarse ring at 1000 m has a gap of 1000 m and an arc of 87 m,
    // giving 1000, while the fine ring at 1 m has 1.635 m and 0.03 m, giving 48.
    double spacing = rings == 1 ? 1.5 : j + 1 < rings ? radii[j + 1] - r : r - radii[j - 1];
    spacing = std::max({spacing, r * 2 * std::numbers::pi / steps, kLeastNormalStep});
    for (int k = 0; k < steps; ++k) {
      const std::size_t at = static_cast<std::size_t>(j) * steps + k;
      placeTerrainVertex(grid, standing, r, k * 2 * std::numbers::pi / steps, spacing, v, at);
      geometry.sampleSpacings[at] = static_cast<float>(spacing);
    }
  }
  // The centre is filled in by hand, as it has no azimuth to place it by. Its remaining components
  // keep what sizeSampledVertices gave them.
  v.positions[3 * n + 2] = static_cast<float>(c);
  v.latitudes[n] = standing.cameraLatitude;
  v.longitudes[n] = standing.cameraLongitude;
  v.azimuths[n] = std::numeric_limits<float>::quiet_NaN();
  geometry.sampleSpacings[n] = static_cast<float>(kLeastNormalStep);
  v.normals[3 * n + 2] = 1;
  // Has to follow the last normal, the centre's included, because the colours are computed from
  // the normals.
  relightTerrainColours(v, lighting);
  v.indices = polarMeshIndices(rings, steps, static_cast<int>(n));
  return geometry;
}

// Reads only the normals, so a change of light needs no new geometry. The dot product goes to
// shadeTerrainVertex unclamped and is negative where the ground faces away from the light.
void relightTerrainColours(TerrainVertexArrays& vertices, const SceneLighting& lighting) {
  const std::size_t count = static_cast<std::size_t>(std::max(vertices.vertexCount, 0));
  vertices.colours.resize(count);
  for (std::size_t at = 0; at < count; ++at) {
    const double d = vertices.normals[3 * at] * lighting.lightEast +
                     vertices.normals[3 * at + 1] * lighting.lightNorth +
                     vertices.normals[3 * at + 2] * lighting.lightUp;
    vertices.colours[at] = shadeTerrainVertex(lighting, d);
  }
}

common::GeoBox sectorBounds(const PolarMeshStanding& standing, double nearRadius, double farRadius, double heading,
                            double halfWidth) {
  // Starts inside out so that the first point sets all four sides.
  common::GeoBox box{.south = 90, .west = 180, .north = -90, .east = -180};
  for (const double radius : {nearRadius, (nearRadius + farRadius) / 2, farRadius}) {
    for (int i = 0; i <= 10; ++i) {
      // Steps evenly from one side of the sector to the other: heading 0 with a half width of 0.5
      // gives -0.5, -0.4 and so on to 0.5.
      const double azimuth = heading - halfWidth + 2 * halfWidth * i / 10;
      const double latitude = standing.cameraLatitude + std::cos(azimuth) * radius / kMetresPerDegreeLatitude;
      const double longitude =
          standing.cameraLongitude + std::sin(azimuth) * radius / standing.metresPerDegreeLongitude;
      box.south = std::min(box.south, latitude);
      box.north = std::max(box.north, latitude);
      box.west = std::min(box.west, longitude);
      box.east = std::max(box.east, longitude);
    }
  }
  return box;
}

}  // namespace orvane::viewfinder
