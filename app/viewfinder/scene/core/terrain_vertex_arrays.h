#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::viewfinder {

// A terrain mesh never holds more vertices than 16-bit indices can name.
inline constexpr int kMaxTerrainMeshVertices = 65535;

// The per-vertex arrays every terrain mesh carries, in the scene frame: the
// origin at the camera's ground point, x east and y north (m), z metres above
// sea level, each vertex where the eye sees it (curvature and refraction).
// Vertex (row r, column c) of a lattice is r × columns + c.
struct TerrainVertexArrays {
  std::vector<float> positions;   // x, y, z per vertex
  std::vector<double> latitudes;  // degrees; empty where a mesh keeps none
  std::vector<double> longitudes;
  std::vector<float> azimuths;         // radians in [0, 2π) from the camera; NaN for a centre vertex
  std::vector<std::uint32_t> colours;  // shaded, 0xAARRGGBB with alpha 255
  std::vector<float> normals;          // unit (east, north, up) per vertex
  std::vector<std::uint16_t> indices;  // three a triangle, clockwise seen from above, far to near
  std::vector<float> textureCoords;    // u, v pixels in the draped image; zero without imagery
  int vertexCount = 0;
};

// Sizes every per-vertex array but the indices and texture coordinates for
// `vertexCount` vertices with their latitudes and longitudes, as a builder
// fills them.
void sizeSampledVertices(TerrainVertexArrays& vertices, std::size_t vertexCount);

// What the painter writes for one mesh every frame: made on first use, then
// kept with the mesh and reused, never shared between meshes.
class TerrainScratchArrays {
 public:
  // Projected x, y per vertex.
  std::vector<float>& screenPoints(int vertexCount);
  // 1 where the vertex projected in front of the camera.
  std::vector<std::uint8_t>& vertexVisible(int vertexCount);
  // The triangles kept for the frame: room for all of `indexCount`.
  std::vector<std::uint16_t>& visibleIndices(std::size_t indexCount);
  // Zero texture coordinates, for a mesh drawn without imagery.
  std::vector<float>& zeroTextureCoords(int vertexCount);

 private:
  std::vector<float> screenPoints_;
  std::vector<std::uint8_t> vertexVisible_;
  std::vector<std::uint16_t> visibleIndices_;
  std::vector<float> zeroTextureCoords_;
};

// The angle in one turn, 0 <= a < 2π (radians); NaN stays NaN.
double normalizeAngle(double radians);

// A terrain sample near the camera: rising ground within 30 m is faded down
// to the camera's elevation so that it never swallows the eye.
struct NearCameraSample {
  double height = 0;
  // Ground lowered within 30 m (30 m included) faces straight up rather than
  // along a slope it no longer has.
  bool straightUp = false;
};
NearCameraSample nearCameraLowering(double distance, double rawHeight, double cameraElevation);

}  // namespace orvane::viewfinder
