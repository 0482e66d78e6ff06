/*
 * Turns a grid of galactic directions into textured triangles that lay a Milky Way picture over a
 * canvas. Each cell's four corners are projected, the cell is tested against the view's options,
 * and a kept cell pairs its canvas points with picture pixels. The alpha helpers are separate from
 * the mesh and only scale the picture's opacity.
 */
#include "planning/eclipse_planner/core/milky_way_texture_mesh.h"

#include <algorithm>

namespace orvane::planning {

// In a picture 3600 pixels wide, l = 90 falls at x = 900 and l = 0 in the middle. Longitudes must
// be within −180..180 to land inside it.
MeshPoint milkyWayTexturePoint(double l, double b, double width, double height) {
  return {(180 - l) / 360 * width, (90 - b) / 180 * height};
}

std::vector<MilkyWayMeshCell> milkyWayTextureMesh(const GalacticGrid& grid, double pictureWidth,
                                                  double pictureHeight, const MilkyWayMeshOptions& options) {
  std::vector<MilkyWayMeshCell> cells;
  // Adding 1 to the index instead of subtracting from the unsigned size keeps an empty grid from
  // wrapping round.
  for (std::size_t r = 0; r + 1 < grid.size(); ++r) {
    const auto& upper = grid[r];
    const auto& lower = grid[r + 1];
    // Both rows are checked, so rows of unequal length are meshed up to the shorter one.
    for (std::size_t c = 0; c + 1 < upper.size() && c + 1 < lower.size(); ++c) {
      // A, B, C, D.
      const std::array<const GalacticGridPoint*, 4> corners{&upper[c], &upper[c + 1], &lower[c], &lower[c + 1]};
      // NaN altitudes are not at or above the horizon.
      if (options.clampToHorizon &&
          std::none_of(corners.begin(), corners.end(), [](const auto* g) { return g->altitude >= 0; })) {
        continue;
      }
      std::array<MeshPoint, 4> canvas;
      bool projected = true;
      for (std::size_t k = 0; k < 4 && projected; ++k) {
        const double altitude = corners[k]->altitude;
        // A NaN altitude passes unlifted.
        const std::optional<MeshPoint> point =
            options.project(options.clampToHorizon && altitude < 0 ? 0.0 : altitude, corners[k]->azimuth);
        projected = point.has_value();
        if (point) canvas[k] = *point;
      }
      // This must come before the tests below: the projection loop stops at the first missing
      // corner and leaves the remaining canvas points at (0, 0).
      if (!projected) continue;
      if (options.keepCell && std::none_of(canvas.begin(), canvas.end(), options.keepCell)) continue;
      if (options.maxSpanX) {
        const auto [minX, maxX] = std::minmax({canvas[0].x, canvas[1].x, canvas[2].x, canvas[3].x});
        if (maxX - minX > *options.maxSpanX) continue;
        const auto [minY, maxY] = std::minmax({canvas[0].y, canvas[1].y, canvas[2].y, canvas[3].y});
        if (options.maxSpanY && maxY - minY > *options.maxSpanY) continue;
      }
      std::array<MeshPoint, 4> texture;
      for (std::size_t k = 0; k < 4; ++k) {
        // The picture pixel comes from the galactic direction, so a corner lifted to the horizon
        // keeps its own part of the picture.
        texture[k] = milkyWayTexturePoint(corners[k]->l, corners[k]->b, pictureWidth, pictureHeight);
      }
      // Both triangles share the diagonal A–D, and one order for both arrays keeps each canvas
      // vertex with its pixel.
      constexpr std::array<std::size_t, 6> kOrder{0, 1, 3, 0, 3, 2};  // (A, B, D), (A, D, C)
      MilkyWayMeshCell cell;
      for (std::size_t v = 0; v < 6; ++v) {
        cell.positions[v] = canvas[kOrder[v]];
        cell.texture[v] = texture[kOrder[v]];
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

int clampedTextureAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

double textureAlphaMultiplier(int alpha, double opacityFactor) {
  // Alpha 51 with a factor of 2 gives 0.4; the double factor comes first, so nothing is lost to
  // integer division.
  return opacityFactor * clampedTextureAlpha(alpha) / 255.0;
}

}  // namespace orvane::planning
