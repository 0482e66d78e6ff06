/*
 * Builds the textured triangles that draw one sample's capture into the panorama. Each cell the
 * sample owns is taken from the owner map, its corners are placed on the canvas, and
 * mapSamplePoint turns the matching view points into capture pixels.
 */
#include "viewfinder/panorama/core/panorama_sample_warp.h"

#include <array>
#include <cstddef>

namespace orvane::viewfinder {
namespace {

// The cell's corners (c, r), (c+1, r), (c+1, r+1), (c, r+1) as two triangles.
constexpr std::array<std::size_t, 6> kTriangleCorners{0, 1, 2, 0, 2, 3};

}  // namespace

WarpPoint mapSamplePoint(const SampleCaptureFrame& frame, WarpPoint point) {
  const double x = point.x, y = point.y, w = frame.width, h = frame.height;
  WarpPoint turned;
  // Adding 4 brings negative turns into 0..3, so -1 is handled as 3.
  switch (((frame.quarterTurns % 4) + 4) % 4) {
    case 0:
      turned = {x, y};
      break;
    case 1:
      // Width and height are those of the turned frame: a 40 × 30 view turned once fills 30 × 40,
      // and its top left corner lands at (30, 0).
      turned = {w - y, x};
      break;
    case 2:
      turned = {w - x, h - y};
      break;
    default:
      turned = {y, h - x};
      break;
  }
  return {turned.x * frame.scale, turned.y * frame.scale};
}

std::optional<WarpTriangles> buildSampleMesh(const PanoramaSampleLayout& maps, int sample, double canvasHeight,
                                             double canvasWidth, const SampleCaptureFrame& frame) {
  // A sample number out of range throws here, negative ones included, since the cast makes them
  // huge.
  const std::vector<float>& nodes = maps.samplePoints.at(static_cast<std::size_t>(sample));
  const auto node = [&](int c, int r) {
    const auto at = static_cast<std::size_t>(2 * (r * kSphereGridColumns + c));
    return std::pair{WarpPoint{c * canvasWidth / kSphereCellColumns, r * canvasHeight / kSphereCellRows},
                     mapSamplePoint(frame, {nodes[at], nodes[at + 1]})};
  };
  WarpTriangles mesh;
  for (int r = 0; r < kSphereCellRows; ++r) {
    for (int c = 0; c < kSphereCellColumns; ++c) {
      if (maps.cellOwner[static_cast<std::size_t>(r * kSphereCellColumns + c)] != sample) continue;
      const std::array corners{node(c, r), node(c + 1, r), node(c + 1, r + 1), node(c, r + 1)};
      for (const std::size_t i : kTriangleCorners) {
        // Both lists grow together, so a vertex has the same index in each; corners are repeated,
        // not shared.
        mesh.positions.push_back(corners[i].first);
        mesh.textures.push_back(corners[i].second);
      }
    }
  }
  if (mesh.positions.empty()) return std::nullopt;
  return mesh;
}

}  // namespace orvane::viewfinder
