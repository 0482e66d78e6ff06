#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/sky/core/sky_direction.h"

namespace orvane::viewfinder {

// Nodes per side of the warp grid: 96 by 96 cells, at most 18432 triangles.
inline constexpr int kWarpGridNodes = 97;

using common::SkyDirection;

// The panorama projection: the direction shown at a canvas point (u, v),
// each 0 to 1 from the top left, or none outside the projection.
using CanvasDirection = std::function<std::optional<SkyDirection>(double u, double v)>;

// A position in pixels of the source image or of the canvas.
struct WarpPoint {
  double x = 0;
  double y = 0;
  bool operator==(const WarpPoint&) const = default;
};

// One grid node: its column and row and, unless the canvas point lies
// outside the projection, its position in the equirectangular scene image.
struct WarpNode {
  int column = 0;
  int row = 0;
  std::optional<WarpPoint> texture;
};

// Unit vector (east, north, up) rotated by `angleDegrees` about the axis
// pointing to azimuth 0 at altitude `axisAltitudeDegrees` (Rodrigues).
std::array<double, 3> rotateAboutTiltedNorthAxis(const std::array<double, 3>& direction, double angleDegrees,
                                                 double axisAltitudeDegrees);

// The 97 x 97 nodes, row by row: canvas point (c / 96, r / 96) through the
// projection, the optional rotation, to (az / 360 * width, (90 - alt) / 180 * height).
std::vector<WarpNode> buildWarpGrid(const CanvasDirection& projection, double rotationDegrees,
                                    double axisAltitudeDegrees, double imageWidth, double imageHeight);

// True when any of the four corners lies outside the projection.
bool isWarpCellIncomplete(const std::array<const WarpNode*, 4>& corners);

// Appends a triangle's canvas positions and texture positions; a triangle
// straddling the image's 0/360 seam has its left-hand corners moved one image
// width on (the image repeats horizontally).
void emitWarpTriangle(const std::array<const WarpNode*, 3>& corners, double canvasWidth, double canvasHeight,
                      double imageWidth, std::vector<WarpPoint>& positions, std::vector<WarpPoint>& textures);

// Every complete cell's two triangles, rows outer, columns inner.
struct WarpTriangles {
  std::vector<WarpPoint> positions;
  std::vector<WarpPoint> textures;
};
WarpTriangles warpTriangles(const std::vector<WarpNode>& grid, double canvasWidth, double canvasHeight,
                            double imageWidth);

// The shot-footprint overlay grid: 140 x 140 for the little-planet and
// fisheye projections, else 180 columns by round(180 / aspect) rows within 24 to 140.
struct OverlayGrid {
  int columns = 0;
  int rows = 0;
  bool operator==(const OverlayGrid&) const = default;
};
OverlayGrid overlayGridFor(bool discProjection, double canvasAspect);

// Whether cell (column, row) of the overlay grid shows the shot: its centre's
// direction lies inside the shot frame (`frameContains`, on the unit direction).
bool isOverlayCellCovered(int column, int row, const OverlayGrid& grid, const CanvasDirection& projection,
                          const std::function<bool(const std::array<double, 3>&)>& frameContains);

// Direction vector (east, north, up) of a sky direction.
std::array<double, 3> directionVector(const SkyDirection& direction);

}  // namespace orvane::viewfinder
