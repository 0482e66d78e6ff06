#pragma once

#include <cstdint>
#include <vector>

namespace orvane::viewfinder {

// The sample grid of a terrain patch: rows north from the south origin and
// columns east from the west origin, `spacing` degrees apart.
struct PatchGrid {
  int rows = 0;
  int columns = 0;
  double southOrigin = 0;
  double westOrigin = 0;
  double spacing = 0;

  friend bool operator==(const PatchGrid&, const PatchGrid&) = default;
};

// The grid over a box (degrees) on multiples of the spacing: 3 arc-seconds,
// doubled until both sides need at most 104 samples (at least 2 each); after
// 24 doublings 104 x 104 samples from the south-west corner.
PatchGrid patchGridSpacing(double south, double north, double west, double east);

// The satellite imagery zoom of a patch texture from its spans (degrees) at
// a latitude: 8 above 70 km, 9 above 38 km, else 10.
int patchImageryZoom(double latitudeSpan, double longitudeSpan, double latitude);

// Two triangles per grid cell, row by row: b, b + 1, a and b + 1, a + 1, a,
// with a the cell's corner in its row and b the one in the next row.
std::vector<std::uint16_t> gridTriangleIndices(int rows, int columns);

}  // namespace orvane::viewfinder
