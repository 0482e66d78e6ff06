#pragma once

#include <cstdint>
#include <vector>

#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

namespace orvane::viewfinder {

// The sphere grid the panoramic render samples: 257 x 129 points (azimuth
// i x 360 / 256, elevation 90 - j x 180 / 128) and the 256 x 128 cells
// between them.
inline constexpr int kSphereGridColumns = 257;
inline constexpr int kSphereGridRows = 129;
inline constexpr int kSphereCellColumns = kSphereGridColumns - 1;
inline constexpr int kSphereCellRows = kSphereGridRows - 1;

// Where each sphere grid point lands in each sample view, and which view
// each cell is taken from.
struct PanoramaSampleLayout {
  int columns = kSphereCellColumns;
  int rows = kSphereCellRows;
  // Per direction, the grid points row by row as (x, y) pairs of pixels
  // (2 x 257 x 129 floats); both NaN where the point falls outside the view
  // or closer than one pixel to its edge.
  std::vector<std::vector<float>> samplePoints;
  // Per cell, row by row: the direction, among those holding all four of the
  // cell's corners, that looks closest to the cell's centre; -1 for none.
  std::vector<std::int16_t> cellOwner;
};

// The layout for sample views of `width` x `height` px, each a 180 degree
// fisheye from the origin along its direction.
PanoramaSampleLayout buildPanoramaSampleLayout(double width, double height,
                                               const std::vector<PanoramaSampleDirection>& directions);

}  // namespace orvane::viewfinder
