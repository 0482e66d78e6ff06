#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::viewfinder {

// A triangle of a model mesh with its material: vertex indices, ARGB colour,
// the shiny-surface values and the index of its six texture values in the
// mesh's `uvs` (in units of six values; −1 when the face is not textured).
struct MeshFace {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
  std::uint32_t specularColour = 0;
  float shininess = 0;
  float refractionIndex = 1.5f;
  std::int32_t uvIndex = -1;
};

// A line segment of a model mesh between two vertices, ARGB colour.
struct MeshEdge {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::uint32_t colour = 0xFF000000u;
};

// A marker's model mesh after placement (placeMesh): every vertex has its own
// latitude, longitude (degrees) and altitude (metres above sea level). `uvs`
// holds u and v pairs, six values per textured face, or is none without
// texture; `baseAltitude` (metres) is the marker's height above / 1000 plus
// the ground at the marker unless it is measured from sea level. Stored as a
// MeshTransferBuffer (mesh_transfer_buffer.h).
struct PlacedMesh {
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  std::vector<float> altitudes;
  std::vector<MeshFace> faces;
  std::optional<std::vector<float>> uvs;
  std::vector<MeshEdge> edges;
  double anchorLatitude = 0;
  double anchorLongitude = 0;
  double baseAltitude = 0;
};

}  // namespace orvane::viewfinder
