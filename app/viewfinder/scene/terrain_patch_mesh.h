#pragma once

#include <optional>
#include <string>

#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/painter/core/terrain_band_order.h"
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {

// A draped terrain mesh beyond or beside the polar mesh: a slice of the far
// band between two distances, or a latitude and longitude grid under a group
// of placed models, each with its own imagery. Immutable once built, apart
// from its scratch arrays.
struct TerrainPatchMesh {
  // Positions, azimuths, texture coordinates (pixels of `imagery`, zero
  // without), colours, normals, indices; no latitudes or longitudes.
  TerrainVertexArrays vertices;
  // A band slice's middle distance, or the distance its caller gives a grid
  // patch (m): meshes are drawn farthest first.
  double representativeDistance = 0;
  // The mesh owns its mosaic; whoever drops the mesh disposes it.
  std::optional<geodata::ImageryMosaic> imagery;
  // A band slice: the caller's prefix, "#" and the band number ("view:…#2");
  // a grid patch: its model group's key. The page's patch list knows the
  // mesh by it.
  std::string label;
  bool isBandSlice = false;
  // The band's far distance, or a grid patch's largest vertex distance (m).
  double farDistance = 0;
  // The azimuth span covered (radians).
  double centreAzimuth = 0;
  double halfWidth = 0;
  // Per-frame arrays of the painter's own copy.
  TerrainScratchArrays scratch;
  // A patch of the page's list with this set is never trimmed from it.
  bool keep = false;
};

// What the drawing order and its cover test (coveredByBand) read of a mesh.
BandPatchExtent patchExtentOf(const TerrainPatchMesh& mesh);

}  // namespace orvane::viewfinder
