/*
 * Builds the terrain mesh of one angular sector. Ring distances are chosen first because their
 * number sizes the vertex arrays; every ring and column is then sampled, and colours and triangle
 * indices follow once the vertices are placed.
 */
#include "viewfinder/scene/core/sector_patch_geometry.h"

#include <algorithm>
#include <cstddef>

namespace orvane::viewfinder {
namespace {

constexpr int kEvenRings = 70;
constexpr int kDenseRings = 150;
constexpr double kLeastNormalStep = 48;  // m

}  // namespace

std::vector<double> sectorRingDistances(double innerRadius, double denseFrom, double outerRadius) {
  std::vector<double> all;
  all.reserve(kEvenRings + kDenseRings);
  for (int j = 0; j < kEvenRings; ++j) all.push_back(innerRadius + j * (outerRadius - innerRadius) / (kEvenRings - 1));
  // Clamping needs innerRadius to be no greater than outerRadius.
  const double d = std::clamp(denseFrom, innerRadius, outerRadius);
  for (int j = 0; j < kDenseRings; ++j) all.push_back(d + j * (outerRadius - d) / (kDenseRings - 1));
  std::sort(all.begin(), all.end());
  const double gap = (outerRadius - innerRadius) * 0.0004 + 0.5;
  std::vector<double> kept{all.front()};
  for (std::size_t i = 1; i < all.size(); ++i) {
    // Measured from the last kept ring, not the last candidate, so tight runs thin out evenly. For
    // a sector from 0 to 10000 m the gap is 4.5 m. The outermost candidate can be dropped by this
    // too.
    if (all[i] - kept.back() >= gap) kept.push_back(all[i]);
  }
  return kept;
}

SectorPatchGeometry buildSectorPatchGeometry(const common::ElevationGrid& grid, double gridSpacing,
                                             const SceneLighting& lighting, const PolarMeshStanding& standing,
                                             const SectorPatchShape& shape) {
  const std::vector<double> rings = sectorRingDistances(shape.innerRadius, shape.denseFrom, shape.outerRadius);
  const int columns = kSectorPatchColumns;
  const std::size_t n = rings.size() * columns;
  SectorPatchGeometry geometry;
  geometry.rings = static_cast<int>(rings.size());
  TerrainVertexArrays& v = geometry.vertices;
  sizeSampledVertices(v, n);
  const double arcPerColumn = 2 * shape.halfAngle / (columns - 1);
  for (std::size_t j = 0; j < rings.size(); ++j) {
    const double ring = rings[j];
    // With a half angle of 0.5 rad a column spans 1/199 rad, so at 10000 m the arc is about 50.3 m
    // and exceeds the 48 m floor.
    const double step = std::max({kLeastNormalStep, 1.2 * gridSpacing, arcPerColumn * ring});
    for (int l = 0; l < columns; ++l) {
      const double azimuth = shape.heading - shape.halfAngle + l * arcPerColumn;
      placeTerrainVertex(grid, standing, ring, azimuth, step, v, j * columns + l);
    }
  }
  relightTerrainColours(v, lighting);
  appendLatticeIndices(v.indices, geometry.rings, columns, false);
  return geometry;
}

}  // namespace orvane::viewfinder
