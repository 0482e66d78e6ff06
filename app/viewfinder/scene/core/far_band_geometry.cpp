/*
 * Builds the distant terrain as a lattice of rings and columns around the camera, then cuts runs
 * of rings out of it as separate meshes. The build takes its rings and columns from planFarBand,
 * places and tilts every vertex by the elevation grid, and colours the vertices once all normals
 * exist. The lattice keeps latitudes and longitudes because slicing needs them to find texture
 * coordinates. Both steps rely on the same numbering, ring by ring with columnCount vertices each.
 */
#include "viewfinder/scene/core/far_band_geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "viewfinder/scene/core/far_band_plan.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

// Normals are taken over at least this many grid spacings, so that they
// never difference two samples of one grid cell.
constexpr double kLeastNormalSpacings = 1.2;

}  // namespace

std::optional<FarBandGeometry> buildFarBandGeometry(const common::ElevationGrid& grid, const SceneLighting& lighting,
                                                    const FarBandStanding& standing,
                                                    const std::function<bool()>& cancelled) {
  const double s = standing.gridSpacing;
  const double half = standing.halfAngle;
  FarBandPlan plan = planFarBand(half, s, standing.farDistance, standing.nearDistance);
  const int k = plan.columnCount;
  const std::vector<double>& rings = plan.ringDistances;
  const int ringCount = static_cast<int>(rings.size());
  const std::size_t n = static_cast<std::size_t>(ringCount) * k;

  FarBandGeometry geometry;
  geometry.columnCount = k;
  TerrainVertexArrays& v = geometry.vertices;
  sizeSampledVertices(v, n);
  const TerrainElevationAt elevationAt = [&grid](double latitude, double longitude) {
    return grid.elevationAt(latitude, longitude);
  };
  const common::GeoPoint camera{standing.cameraLatitude, standing.cameraLongitude};

  for (int r = 0; r < ringCount; ++r) {
    // Asked before each ring, so a cancelled build stops after at most one more ring and its
    // partial lattice is dropped. A cancel that comes after the last ring has begun goes
    // unnoticed, and the finished geometry is returned.
    if (cancelled && cancelled()) return std::nullopt;
    const double distance = rings[r];
    // The gap reaches to the next ring outwards, and for the last ring back to the one before.
    // With rings at 1000, 1200 and 1440 m the gaps are 200, 240 and 240 m.
    double gap = ringCount == 1 ? s : r + 1 < ringCount ? rings[r + 1] - distance : distance - rings[r - 1];
    // Far out the columns can lie wider apart than the rings, and the normal then has to span that
    // arc instead: a sector of 0.99 radians with 100 columns is 100 m between columns at 10000 m.
    gap = std::max(gap, 2 * half * distance / (k - 1));
    const double normalStep = std::max(kLeastNormalSpacings * s, gap);
    // Terrestrial refraction at the ring distance: 0.13 over the WGS-84 diameter.
    const double refraction = base::toDegrees(0.13 * distance / 12756274.0);
    for (int c = 0; c < k; ++c) {
      const std::size_t at = static_cast<std::size_t>(r) * k + c;
      // Column 0 lies at heading minus the half angle and column k - 1 at heading plus it, so both
      // edges of the sector are sampled.
      const double azimuth = normalizeAngle(standing.heading - half + c * 2 * half / (k - 1));
      const common::GeoPoint point = common::destinationPoint(camera, distance, base::toDegrees(azimuth));
      // A point the grid has no height for is laid at 0 m, which keeps the lattice full and its
      // numbering regular.
      const double height = grid.elevationAt(point.latitude, point.longitude).value_or(0);
      const double elevation = common::elevationAngleBetween(camera, point, standing.eyeAltitude, height);
      const common::ApparentPosition p =
          common::apparentPositionAlong(azimuth, distance, elevation, standing.eyeAltitude, refraction);
      v.positions[3 * at] = static_cast<float>(p.east);
      v.positions[3 * at + 1] = static_cast<float>(p.north);
      v.positions[3 * at + 2] = static_cast<float>(p.up);
      v.latitudes[at] = point.latitude;
      v.longitudes[at] = point.longitude;
      v.azimuths[at] = static_cast<float>(azimuth);
      terrainNormalAt(elevationAt, v.normals, at, point.latitude, point.longitude, standing.metresPerDegreeLongitude,
                      normalStep);
    }
  }
  // The shading needs the finished normals, so it runs after the whole lattice is filled.
  relightTerrainColours(v, lighting);
  // `rings` refers to the vector moved away here, so nothing may read it after this line.
  geometry.ringDistances = std::move(plan.ringDistances);
  return geometry;
}

std::vector<std::uint16_t> farBandSliceIndices(int columns, int firstRing, int lastRing) {
  std::vector<std::uint16_t> indices;
  const int pairs = lastRing - firstRing;
  if (pairs < 1 || columns < 2) return indices;
  // Checked before any index is made, since the casts to 16 bits below would wrap silently in a
  // larger slice.
  if (static_cast<long long>(pairs + 1) * columns > kMaxTerrainMeshVertices) {
    throw std::invalid_argument("a far band slice holds at most 65535 vertices");
  }
  indices.reserve(static_cast<std::size_t>(pairs) * (columns - 1) * 6);
  for (int pair = pairs - 1; pair >= 0; --pair) {
    for (int c = 0; c + 1 < columns; ++c) {
      // With 4 columns, pair 1 and c = 2 give near = 6 and far = 10, hence the triangles (10, 11,
      // 6) and (11, 7, 6).
      const auto near = static_cast<std::uint16_t>(c + columns * pair);
      const auto far = static_cast<std::uint16_t>(near + columns);
      indices.insert(indices.end(), {far, static_cast<std::uint16_t>(far + 1), near,
                                     static_cast<std::uint16_t>(far + 1), static_cast<std::uint16_t>(near + 1), near});
    }
  }
  return indices;
}

TerrainVertexArrays sliceFarBandVertices(const FarBandGeometry& geometry, int firstRing, int lastRing,
                                         const DrapePixelAt& pixelAt) {
  const int k = geometry.columnCount;
  const TerrainVertexArrays& from = geometry.vertices;
  // Keeps the copies below inside the source arrays; the last ring must be complete in them.
  if (firstRing < 0 || lastRing < firstRing || static_cast<long long>(lastRing + 1) * k > from.vertexCount) {
    throw std::out_of_range("far band slice outside the band's rings");
  }
  const std::size_t first = static_cast<std::size_t>(firstRing) * k;
  const std::size_t n = static_cast<std::size_t>(lastRing - firstRing + 1) * k;
  TerrainVertexArrays slice;
  slice.vertexCount = static_cast<int>(n);
  slice.positions.assign(from.positions.begin() + 3 * first, from.positions.begin() + 3 * (first + n));
  slice.azimuths.assign(from.azimuths.begin() + first, from.azimuths.begin() + first + n);
  slice.colours.assign(from.colours.begin() + first, from.colours.begin() + first + n);
  slice.normals.assign(from.normals.begin() + 3 * first, from.normals.begin() + 3 * (first + n));
  slice.textureCoords.assign(2 * n, 0.0f);
  if (pixelAt) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto [u, w] = pixelAt(from.latitudes[first + i], from.longitudes[first + i]);
      slice.textureCoords[2 * i] = static_cast<float>(u);
      slice.textureCoords[2 * i + 1] = static_cast<float>(w);
    }
  }
  // The indices count from the slice's own first vertex, which matches the arrays copied above. A
  // slice of one ring gets vertices but no triangles, and one with too many vertices throws here.
  slice.indices = farBandSliceIndices(k, firstRing, lastRing);
  return slice;
}

}  // namespace orvane::viewfinder
