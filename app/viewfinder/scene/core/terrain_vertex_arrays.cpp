/*
 * Supports terrain meshes with array sizing, scratch buffers reused between frames, and small
 * rules for angles and ground near the camera. The scratch accessors share one helper that
 * reallocates only when the requested length changes.
 */
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewfinder/peaks/core/visible_peak.h"

namespace orvane::viewfinder {
namespace {

constexpr double kNearCameraReach = 30;  // m

template <typename T>
std::vector<T>& madeOnce(std::vector<T>& values, std::size_t length) {
  // With an unchanged length the old contents stay, so callers must overwrite what they read. A
  // changed length resets every element to zero and may invalidate pointers into the old storage.
  if (values.size() != length) values.assign(length, T{});
  return values;
}

}  // namespace

std::vector<float>& TerrainScratchArrays::screenPoints(int vertexCount) {
  // A negative count is treated as 0, since the cast to an unsigned size would make it enormous.
  return madeOnce(screenPoints_, 2 * static_cast<std::size_t>(std::max(vertexCount, 0)));
}

std::vector<std::uint8_t>& TerrainScratchArrays::vertexVisible(int vertexCount) {
  return madeOnce(vertexVisible_, static_cast<std::size_t>(std::max(vertexCount, 0)));
}

std::vector<std::uint16_t>& TerrainScratchArrays::visibleIndices(std::size_t indexCount) {
  return madeOnce(visibleIndices_, indexCount);
}

std::vector<float>& TerrainScratchArrays::zeroTextureCoords(int vertexCount) {
  return madeOnce(zeroTextureCoords_, 2 * static_cast<std::size_t>(std::max(vertexCount, 0)));
}

// Indices and texture coordinates keep their old size, so a builder has to set those itself.
void sizeSampledVertices(TerrainVertexArrays& vertices, std::size_t vertexCount) {
  vertices.vertexCount = static_cast<int>(vertexCount);
  vertices.positions.resize(3 * vertexCount);
  vertices.latitudes.resize(vertexCount);
  vertices.longitudes.resize(vertexCount);
  vertices.azimuths.resize(vertexCount);
  vertices.colours.resize(vertexCount);
  vertices.normals.resize(3 * vertexCount);
}

double normalizeAngle(double radians) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // fmod keeps the sign: -7 leaves about -0.717, and adding a turn gives about 5.566.
  double r = std::fmod(radians, kTurn);
  if (r < 0) r += kTurn;
  // A tiny negative remainder plus a turn rounds up to the turn itself.
  return r >= kTurn ? 0.0 : r;
}

NearCameraSample nearCameraLowering(double distance, double rawHeight, double cameraElevation) {
  // The flag uses the raw height, before blending, and includes a distance of exactly 30 m.
  return {smoothBlendBelow30(distance, rawHeight, cameraElevation),
          distance <= kNearCameraReach && rawHeight > cameraElevation};
}

}  // namespace orvane::viewfinder
