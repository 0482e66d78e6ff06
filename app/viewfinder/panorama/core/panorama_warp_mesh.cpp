/*
 * Turns a canvas projection into triangles that pull an equirectangular image onto the canvas, and
 * tests the same projection for shot coverage. buildWarpGrid fills a fixed lattice of nodes with
 * image positions; warpTriangles walks it cell by cell, drops cells with a missing corner and has
 * emitWarpTriangle append two triangles for the others. The overlay functions need no mesh: they
 * choose a grid and ask about a cell's centre. No state is kept between calls.
 */
#include "viewfinder/panorama/core/panorama_warp_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Node positions are divided by the cell count, not the node count, so the last node lands exactly
// on the canvas edge.
constexpr int kCells = kWarpGridNodes - 1;

}  // namespace

std::array<double, 3> directionVector(const SkyDirection& direction) {
  const double az = direction.azimuth * kDegree, alt = direction.altitude * kDegree;
  return {std::sin(az) * std::cos(alt), std::cos(az) * std::cos(alt), std::sin(alt)};
}

std::array<double, 3> rotateAboutTiltedNorthAxis(const std::array<double, 3>& v, double angleDegrees,
                                                 double axisAltitudeDegrees) {
  if (angleDegrees == 0) return v;
  const double theta = angleDegrees * kDegree, d = axisAltitudeDegrees * kDegree;
  // The axis has no east component because it points to azimuth 0; at altitude 90 it becomes the
  // vertical.
  const std::array<double, 3> k{0, std::cos(d), std::sin(d)};
  const std::array<double, 3> cross{k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
  const double dot = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
  const double c = std::cos(theta), s = std::sin(theta);
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = v[i] * c + cross[i] * s + k[i] * dot * (1 - c);
  return out;
}

std::vector<WarpNode> buildWarpGrid(const CanvasDirection& projection, double rotationDegrees,
                                    double axisAltitudeDegrees, double imageWidth, double imageHeight) {
  std::vector<WarpNode> grid(static_cast<std::size_t>(kWarpGridNodes) * kWarpGridNodes);
  for (int r = 0; r < kWarpGridNodes; ++r) {
    for (int c = 0; c < kWarpGridNodes; ++c) {
      WarpNode& node = grid[static_cast<std::size_t>(r) * kWarpGridNodes + c];
      node.column = c;
      node.row = r;
      // Calling an empty std::function would throw, so without a projection every node stays
      // without a texture position and the mesh comes out empty.
      std::optional<SkyDirection> direction = projection ? projection(double(c) / kCells, double(r) / kCells) : std::nullopt;
      if (!direction) continue;
      if (rotationDegrees != 0) {
        const auto v = rotateAboutTiltedNorthAxis(directionVector(*direction), rotationDegrees, axisAltitudeDegrees);
        // atan2(east, north) measures clockwise from north but gives -180 to 180; adding 360 and
        // taking the remainder turns -90 into 270.
        direction->azimuth = std::fmod(std::atan2(v[0], v[1]) / kDegree + 360, 360);
        // Rounding can push the up component just past 1, where asin would return NaN.
        direction->altitude = std::asin(std::clamp(v[2], -1.0, 1.0)) / kDegree;
      }
      node.texture = WarpPoint{direction->azimuth / 360 * imageWidth, (90 - direction->altitude) / 180 * imageHeight};
    }
  }
  return grid;
}

bool isWarpCellIncomplete(const std::array<const WarpNode*, 4>& corners) {
  return std::any_of(corners.begin(), corners.end(), [](const WarpNode* node) { return !node || !node->texture; });
}

// Each corner must have a texture position, since it is dereferenced unchecked; warpTriangles
// ensures this with isWarpCellIncomplete.
void emitWarpTriangle(const std::array<const WarpNode*, 3>& corners, double canvasWidth, double canvasHeight,
                      double imageWidth, std::vector<WarpPoint>& positions, std::vector<WarpPoint>& textures) {
  double minX = corners[0]->texture->x, maxX = minX;
  for (const WarpNode* node : corners) {
    minX = std::min(minX, node->texture->x);
    maxX = std::max(maxX, node->texture->x);
  }
  // In an image 3600 px wide, corners at 3590, 3595 and 10 spread over 3585 px, more than half the
  // width, so 10 becomes 3610. Without this the triangle would squeeze nearly the whole image into
  // one cell.
  const bool straddles = maxX - minX > imageWidth / 2;
  for (const WarpNode* node : corners) {
    positions.push_back({double(node->column) / kCells * canvasWidth, double(node->row) / kCells * canvasHeight});
    WarpPoint texture = *node->texture;
    if (straddles && texture.x < imageWidth / 2) texture.x += imageWidth;
    textures.push_back(texture);
  }
}

WarpTriangles warpTriangles(const std::vector<WarpNode>& grid, double canvasWidth, double canvasHeight,
                            double imageWidth) {
  WarpTriangles out;
  // The lookup below indexes without bounds checks, so a grid of another size yields no triangles.
  if (grid.size() != static_cast<std::size_t>(kWarpGridNodes) * kWarpGridNodes) return out;
  out.positions.reserve(static_cast<std::size_t>(kCells) * kCells * 6);
  out.textures.reserve(out.positions.capacity());
  const auto at = [&grid](int c, int r) { return &grid[static_cast<std::size_t>(r) * kWarpGridNodes + c]; };
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      // Corners run top left, top right, bottom right, bottom left; both triangles share the
      // diagonal from corner 0 to corner 2, so they fill the cell without overlap.
      const std::array<const WarpNode*, 4> cell{at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)};
      if (isWarpCellIncomplete(cell)) continue;
      emitWarpTriangle({cell[0], cell[1], cell[2]}, canvasWidth, canvasHeight, imageWidth, out.positions, out.textures);
      emitWarpTriangle({cell[0], cell[2], cell[3]}, canvasWidth, canvasHeight, imageWidth, out.positions, out.textures);
    }
  }
  return out;
}

OverlayGrid overlayGridFor(bool discProjection, double canvasAspect) {
  if (discProjection) return {140, 140};
  // Aspect 2 gives 90 rows, aspect 1 would give 180 and is held to 140, and aspect 10 would give
  // 18 and is raised to 24.
  const double rows = canvasAspect > 0 && std::isfinite(canvasAspect) ? std::round(180 / canvasAspect) : 140;
  return {180, static_cast<int>(std::clamp(rows, 24.0, 140.0))};
}

bool isOverlayCellCovered(int column, int row, const OverlayGrid& grid, const CanvasDirection& projection,
                          const std::function<bool(const std::array<double, 3>&)>& frameContains) {
  if (!projection || !frameContains || grid.columns <= 0 || grid.rows <= 0) return false;
  const std::optional<SkyDirection> direction =
      projection((column + 0.5) / grid.columns, (row + 0.5) / grid.rows);
  return direction && frameContains(directionVector(*direction));
}

}  // namespace orvane::viewfinder
