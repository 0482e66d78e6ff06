#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geodata/imagery/imagery_mosaic_builder.h"

namespace orvane::viewfinder {

// A detailed, imagery-draped piece of terrain where the camera looks: a fan
// between two distances within an angle of a heading, drawn over the polar
// mesh. Immutable once built and shared by the page's list and the painters
// that draw it; its mosaic's image is released with the last of them.
// Arrays in the scene frame of the polar mesh, in the precision the terrain
// drawing takes (the float lattice of the geometry widened once).
struct TerrainSectorPatch {
  std::vector<double> positions;       // east, north, up (m) per vertex
  std::vector<double> azimuths;        // radians in [0, 2π) from the camera
  // u, v per vertex on imagery.image, as fractions of its width and height
  // (the unit the terrain drawing samples by); zero without an image.
  std::vector<double> textureCoords;
  std::vector<std::uint32_t> colours;  // shaded, 0xAARRGGBB
  std::vector<float> normals;          // unit (east, north, up) per vertex
  std::vector<std::uint16_t> indices;  // clockwise from above, far rows first
  int vertexCount = 0;
  geodata::ImageryMosaic imagery;
  // The point `midRadius` m from the camera along the heading (degrees).
  double centreLatitude = 0;
  double centreLongitude = 0;
  double midRadius = 0;       // (dense-from distance + outer radius) / 2, m
  double boundingRadius = 0;  // m around the centre reaching the sector's corners and ends
  int imageryZoom = 0;
  double innerRadius = 0;  // m, as asked (0 stays 0)
  double outerRadius = 0;  // m
  double heading = 0;      // radians in [0, 2π)
  double halfAngle = 0;    // radians
};

using SectorPatchList = std::vector<std::shared_ptr<const TerrainSectorPatch>>;

// Far first: > 0 when `a` lies nearer than `b` by its middle radius, < 0 when
// farther, 0 at equal radii.
int compareSectorPatchesFarFirst(const TerrainSectorPatch& a, const TerrainSectorPatch& b);

// The list's patches ordered by decreasing middle radius, equal ones in list order.
SectorPatchList sectorPatchesFarFirst(const SectorPatchList& patches);

// Whether `patch` covers `older`: imagery as sharp, the inner radius at most
// 4 % farther out, the outer at most 4 % nearer, and the older angle inside
// the new one within 0.02 rad.
bool sectorPatchCovers(const TerrainSectorPatch& patch, const TerrainSectorPatch& older);

// Appends `patch` to the page's list after dropping every patch it covers,
// then drops the oldest while more than 24 remain.
void addSectorPatch(SectorPatchList& patches, std::shared_ptr<const TerrainSectorPatch> patch);

}  // namespace orvane::viewfinder
