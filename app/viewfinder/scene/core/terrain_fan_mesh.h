#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace orvane::viewfinder {

// Columns of every fan ring: bearings evenly across the view.
inline constexpr int kTerrainFanColumns = 200;

// The elevation sampler the fan reads: a height (m) at a latitude and
// longitude (degrees), or none where it knows none, and its own resolution.
struct TerrainFanSampler {
  std::function<std::optional<double>(double latitude, double longitude)> heightAt;
  double metresPerSample = 92.8;
};

// The lighting model: a unit light direction (east, north, up) and the packed
// shaded colour for the dot product of a normal with it.
struct TerrainFanLighting {
  std::array<double, 3> direction{0, 0, 1};
  std::function<std::uint32_t(double dot)> shadeColour;
};

// Where the fan sits and what it spans.
struct TerrainFanView {
  double centreBearing = 0;  // radians
  double halfWidth = 0;      // radians
  double eyeHeight = 0;      // m above sea level
  double groundHeight = 0;   // reference ground height under the eye (m)
  double eyeLatitude = 0;    // degrees
  double eyeLongitude = 0;   // degrees
  double metresPerDegreeLongitude = 111320;  // at the eye
};

// The terrain in front of the eye as rings of 200 vertices; every array is
// indexed by vertex v = ring * 200 + column.
struct TerrainFanMesh {
  std::vector<float> positions;  // east, north, up (m) in the eye's local frame
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  std::vector<float> bearings;  // radians, 0 to 2 pi
  std::vector<std::uint32_t> colours;
  std::vector<float> normals;  // unit, three per vertex
  std::vector<std::uint16_t> indices;
  int vertexCount = 0;
};

// The fan over `ringDistances` (m, sorted, from the near distance; at most
// 220 rings so that 16-bit indices suffice), with curvature and refraction.
TerrainFanMesh buildTerrainFanMesh(const TerrainFanSampler& sampler, const TerrainFanLighting& lighting,
                                   const TerrainFanView& view, std::span<const double> ringDistances);

// Triangles of `ringCount` rings, farthest ring pair first: (count - 1) * 199 * 6 indices.
std::vector<std::uint16_t> fanMeshIndices(int ringCount);

// The rings cut into (first ring, last ring) pieces that each span a distance
// ratio of at least 1.4; a short tail joins the piece before it.
std::vector<std::pair<int, int>> ringSegments(std::span<const double> ringDistances);

// Elements start to end (exclusive) of `values`, sharing its storage.
std::span<const std::uint32_t> int32SubView(std::span<const std::uint32_t> values, std::size_t start,
                                            std::size_t end);

}  // namespace orvane::viewfinder
