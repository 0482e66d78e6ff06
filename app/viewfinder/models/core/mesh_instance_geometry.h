#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "viewfinder/models/core/placed_mesh.h"

namespace orvane::viewfinder {

// A placed mesh in the camera-centred scene frame, faces far to near: nine
// coordinates per face, one base colour per face, the shiny-surface values
// (all three empty unless a face is shiny), texture coordinates (six per
// face, 0..1 of the image, v from the top; empty without texture), the line
// segments, and the anchor's horizontal distance (m) and bearing (radians,
// 0 ≤ b < 2π) from the camera.
struct MeshInstanceGeometry {
  std::vector<double> vertices;
  std::vector<std::uint32_t> baseColours;
  std::vector<std::uint32_t> specularColours;
  std::vector<float> shininess;
  std::vector<float> refractionIndices;
  std::vector<double> textureCoordinates;
  std::vector<double> linePositions;
  std::vector<std::uint32_t> lineColours;
  double distance = 0;
  double bearing = 0;
};

// Where a placed mesh is seen from: the eye's altitude (m) over the camera point.
struct MeshEye {
  double altitude = 0;
  double latitude = 0;
  double longitude = 0;
};

// The far-to-near key of a face whose corners have the mean (cx, cy, cz),
// seen from the eye at altitude `eyeAltitude` over the origin: s² / h with
// h = cx² + cy² and s the squared distance to the eye; s alone when h is
// below 1e-6 (a face straight above or below the eye).
double faceFarKey(double cx, double cy, double cz, double eyeAltitude);

// The mesh converted with the apparent direction of every vertex and of the
// anchor (curvature and refraction); none without vertices or without both
// faces and edges. A corner or edge end with an index outside the vertices
// stands at (0, 0, 0). Texture coordinates are taken only when `textured` and
// the mesh has `uvs`; a face whose uvIndex is negative or whose six values
// are not all in `uvs` gets (0, 0) at every corner.
std::optional<MeshInstanceGeometry> meshInstanceGeometry(const PlacedMesh& mesh, const MeshEye& eye, bool textured);

}  // namespace orvane::viewfinder
