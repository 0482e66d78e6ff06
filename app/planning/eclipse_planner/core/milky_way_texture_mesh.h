#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "planning/milky_way/core/galactic_alt_az_grid.h"

namespace orvane::planning {

// A point on a canvas or in the Milky Way picture, in pixels.
struct MeshPoint {
  double x = 0;
  double y = 0;
  bool operator==(const MeshPoint&) const = default;
};

// Where a galactic direction (degrees) lies in the equirectangular picture
// of `width` × `height` pixels: l = +180 at the left edge falling to −180 at
// the right, b = +90 at the top to −90 at the bottom.
MeshPoint milkyWayTexturePoint(double l, double b, double width, double height);

// How the grid cells are placed and which are kept. `project` takes
// (altitude, azimuth) in degrees to a canvas point, none where the view does
// not show it. A cell is dropped when a corner is not projected, when
// `keepCell` is given and no projected corner passes it, or when its
// projected corners spread wider than `maxSpanX` or taller than `maxSpanY`
// (cells straddling a panorama's seam or the back of a projection). With
// `clampToHorizon` a cell with no corner at altitude 0 or above is dropped
// and corners below the horizon are projected at altitude 0.
struct MilkyWayMeshOptions {
  std::function<std::optional<MeshPoint>(double altitude, double azimuth)> project;
  std::optional<double> maxSpanX{};
  std::optional<double> maxSpanY{};
  std::function<bool(const MeshPoint&)> keepCell{};
  bool clampToHorizon = false;
};

// One kept cell of corners A (row r, column c), B (r, c + 1), C (r + 1, c)
// and D (r + 1, c + 1) as the triangle list (A, B, D), (A, D, C): canvas
// positions and the matching picture pixels.
struct MilkyWayMeshCell {
  std::array<MeshPoint, 6> positions{};
  std::array<MeshPoint, 6> texture{};
};

// The kept cells of the grid, row by row, for a picture of the given size.
std::vector<MilkyWayMeshCell> milkyWayTextureMesh(const GalacticGrid& grid, double pictureWidth,
                                                  double pictureHeight, const MilkyWayMeshOptions& options);

// The picture's alpha: `alpha` clamped into 0..255.
int clampedTextureAlpha(int alpha);

// What each picture pixel's alpha is multiplied by: `opacityFactor` × the
// clamped alpha / 255. Above 1 strengthens a faint picture (alpha then
// saturates at opaque).
double textureAlphaMultiplier(int alpha, double opacityFactor);

}  // namespace orvane::planning
