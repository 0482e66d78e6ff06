/*
 * Builds the ground in front of the eye as a grid of vertices, one ring per distance and one
 * column per bearing, and shades it by slope. For each vertex the builder samples the height,
 * fades ground that rises close to the eye, asks for the apparent position and derives a normal
 * and colour. The index function then joins neighbouring rings into triangles and relies on the
 * ring limit the builder enforces. The remaining functions cut the ring list into pieces by
 * distance ratio and clamp a view of packed values; they share no state with the builder.
 */
#include "viewfinder/scene/core/terrain_fan_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kFadeDistance = 30;  // m: rising terrain this near the eye is faded in
// 220 rings of 200 columns give 44000 vertices, so the highest index, 43999, fits in 16 bits and
// the casts in fanMeshIndices do not wrap.
constexpr std::size_t kMaxRings = 220;
// Square root of 1.4: a tail shorter than this joins the piece before it.
constexpr double kTailRatio = 1.1832159566199232;

}  // namespace

TerrainFanMesh buildTerrainFanMesh(const TerrainFanSampler& sampler, const TerrainFanLighting& lighting,
                                   const TerrainFanView& view, std::span<const double> ringDistances) {
  if (ringDistances.size() > kMaxRings) throw std::invalid_argument("a terrain fan holds at most 220 rings");
  const int rings = static_cast<int>(ringDistances.size());
  const std::size_t count = static_cast<std::size_t>(rings) * kTerrainFanColumns;
  TerrainFanMesh mesh;
  mesh.vertexCount = static_cast<int>(count);
  mesh.positions.resize(count * 3);
  mesh.latitudes.resize(count);
  mesh.longitudes.resize(count);
  mesh.bearings.resize(count);
  mesh.colours.resize(count);
  mesh.normals.resize(count * 3);

  const double g = view.groundHeight;
  const double lngScale = view.metresPerDegreeLongitude;
  // Without a sampler, or where it knows no height, the ground counts as flat at the reference
  // height.
  const auto sample = [&](double latitude, double longitude) {
    const std::optional<double> height = sampler.heightAt ? sampler.heightAt(latitude, longitude) : std::nullopt;
    return height.value_or(g);
  };
  // The slope sampling distance follows the sampler's resolution but stays at 48 m or more: the
  // default 92.8 m per sample gives 111.36 m.
  const double spacing = std::max(48.0, 1.2 * sampler.metresPerSample);
  // 200 columns leave 199 gaps, so the first and last columns lie exactly on the two edges of the
  // view.
  const double columnStep = 2 * view.halfWidth / (kTerrainFanColumns - 1);
  const double start = view.centreBearing - view.halfWidth;
  constexpr double kTwoPi = 2 * std::numbers::pi;

  for (int j = 0; j < rings; ++j) {
    const double r = ringDistances[j];
    // Far out, the gap between columns outgrows the sampler's spacing and takes over: with a half
    // width of 0.5 rad, a ring at 39800 m has columns 200 m apart, so slopes there are measured
    // over 200 m.
    const double step = std::max(spacing, 2 * view.halfWidth * r / (kTerrainFanColumns - 1));
    for (int k = 0; k < kTerrainFanColumns; ++k) {
      const std::size_t v = static_cast<std::size_t>(j) * kTerrainFanColumns + k;
      const double bearing = start + k * columnStep;
      // Bearings run clockwise from north, hence cosine for latitude and sine for longitude. The
      // longitude scale is the one at the eye, used for every vertex.
      const double latitude = view.eyeLatitude + std::cos(bearing) * r / kMetresPerDegreeLatitude;
      const double longitude = view.eyeLongitude + std::sin(bearing) * r / lngScale;
      const double s = sample(latitude, longitude);
      double height = s;
      // A smoothstep that is 0 at the eye and reaches 1 at 30 m, so faded ground meets the raw
      // height without a jump. At 15 m, t is 0.5 and the factor 0.5: ground 20 m above the
      // reference is drawn 10 m above it. Ground at or below the reference is left alone.
      if (s > g && r < kFadeDistance) {
        const double t = r / kFadeDistance;
        height = g + (s - g) * t * t * (3 - 2 * t);
      }
      double east = 0, north = 0, up = height;
      // A vertex at the eye's own coordinates has no direction to work out, so it stays at the
      // origin with its height.
      if (latitude != view.eyeLatitude || longitude != view.eyeLongitude) {
        const common::ApparentPosition p =
            common::apparentDirectionToPoint(height, view.eyeHeight, latitude, view.eyeLatitude, longitude,
                                             view.eyeLongitude);
        east = p.east;
        north = p.north;
        up = p.up;
      }
      double nx = 0, ny = 0, nz = 1;
      // Faded ground keeps the straight-up normal, because the raw samples would give it a slope
      // it no longer has.
      if (r > kFadeDistance || s <= g) {
        const double dLng = step / lngScale;
        const double dLat = step / kMetresPerDegreeLatitude;
        // Central differences on the raw heights. A rise of 0.75 m per metre to the east gives a
        // length of 1.25 and the normal (-0.6, 0, 0.8), leaning away from the rise.
        const double dzdx = (sample(latitude, longitude + dLng) - sample(latitude, longitude - dLng)) / (2 * step);
        const double dzdy = (sample(latitude + dLat, longitude) - sample(latitude - dLat, longitude)) / (2 * step);
        const double length = std::sqrt(dzdx * dzdx + dzdy * dzdy + 1);
        nx = -dzdx / length;
        ny = -dzdy / length;
        nz = 1 / length;
      }
      const double dot = nx * lighting.direction[0] + ny * lighting.direction[1] + nz * lighting.direction[2];
      // fmod keeps the sign of the bearing, so a negative remainder needs one more turn: -0.5
      // becomes about 5.78.
      double reduced = std::fmod(bearing, kTwoPi);
      if (reduced < 0) reduced += kTwoPi;

      mesh.positions[v * 3] = static_cast<float>(east);
      mesh.positions[v * 3 + 1] = static_cast<float>(north);
      mesh.positions[v * 3 + 2] = static_cast<float>(up);
      mesh.latitudes[v] = latitude;
      mesh.longitudes[v] = longitude;
      mesh.bearings[v] = static_cast<float>(reduced);
      mesh.colours[v] = lighting.shadeColour ? lighting.shadeColour(dot) : 0xffffffffu;
      mesh.normals[v * 3] = static_cast<float>(nx);
      mesh.normals[v * 3 + 1] = static_cast<float>(ny);
      mesh.normals[v * 3 + 2] = static_cast<float>(nz);
    }
  }
  mesh.indices = fanMeshIndices(rings);
  return mesh;
}

std::vector<std::uint16_t> fanMeshIndices(int ringCount) {
  std::vector<std::uint16_t> indices;
  // One ring has no neighbour to join. Returning here also keeps a ring count of 0 from becoming a
  // huge size in the unsigned cast below.
  if (ringCount < 2) return indices;
  indices.resize(static_cast<std::size_t>(ringCount - 1) * (kTerrainFanColumns - 1) * 6);
  std::size_t at = 0;
  // Counting down puts the farthest triangles first, so without a depth test nearer ground is
  // painted over farther ground.
  for (int n = ringCount - 2; n >= 0; --n) {
    for (int k = 0; k < kTerrainFanColumns - 1; ++k) {
      const int i = n * kTerrainFanColumns + k;
      // The literal 200 is kTerrainFanColumns, one ring farther out, and must change with it. The
      // first cell gives the triangles 200, 201, 0 and 201, 1, 0, which share a diagonal and the
      // same winding.
      for (int index : {i + 200, i + 201, i, i + 201, i + 1, i}) indices[at++] = static_cast<std::uint16_t>(index);
    }
  }
  return indices;
}

// Neighbouring pieces share their border ring, so no gap opens between them. Distances 100, 120,
// 150, 170 first give (0, 2), as 150 reaches 140; then 170 is below 1.183 × 150, about 177.5, and
// the piece grows to (0, 3). With 200 as the last distance, the tail would become its own piece
// (2, 3).
std::vector<std::pair<int, int>> ringSegments(std::span<const double> ringDistances) {
  std::vector<std::pair<int, int>> segments;
  const int count = static_cast<int>(ringDistances.size());
  if (count < 2) return segments;
  int start = 0;
  for (int j = 1; j < count; ++j) {
    const bool last = j == count - 1;
    // The last ring is exempt from the ratio test, so the pieces reach the end of the list.
    if (!last && ringDistances[j] < 1.4 * ringDistances[start]) continue;
    if (last && !segments.empty() && ringDistances[j] < kTailRatio * ringDistances[start]) {
      segments.back().second = j;
    } else {
      segments.emplace_back(start, j);
    }
    start = j;
  }
  return segments;
}

std::span<const std::uint32_t> int32SubView(std::span<const std::uint32_t> values, std::size_t start,
                                            std::size_t end) {
  // The end is clamped before the start, so a reversed or out-of-range request gives an empty
  // span: 12 to 20 of ten values becomes 10 to 10.
  end = std::min(end, values.size());
  start = std::min(start, end);
  return values.subspan(start, end - start);
}

}  // namespace orvane::viewfinder
