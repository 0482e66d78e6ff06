#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace orvane::planning {

// The edges of a reduced copy of a photo: grey values and their Sobel
// gradients, from which line ends snap to edges and the subject is outlined.
struct PhotoEdgeMap {
  int width = 0;   // pixels of the analysed copy
  int height = 0;
  std::vector<std::uint8_t> grey;  // one per pixel, row by row
  std::vector<std::int16_t> gx;    // horizontal Sobel gradient; 0 on the outermost rows and columns
  std::vector<std::int16_t> gy;    // vertical Sobel gradient, y downwards; 0 on the border
  int maxMagnitude = 1;            // largest |gx| + |gy|, at least 1

  // Filled by skyMask on first use: 1 = sky, 0 = not sky; none when too
  // little sky was found.
  std::optional<std::vector<std::uint8_t>> skyMaskPixels;
  bool skyMaskComputed = false;

  std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
  int absGx(std::size_t i) const { return gx[i] < 0 ? -gx[i] : gx[i]; }
  int absGy(std::size_t i) const { return gy[i] < 0 ? -gy[i] : gy[i]; }
  int magnitudeAt(std::size_t i) const { return absGx(i) + absGy(i); }
};

// The pixel size a photo of width × height is analysed at: its longer side
// brought down to 1024 pixels (never enlarged), each side at least 8; none
// for a photo under 8 pixels on a side.
std::optional<std::pair<int, int>> photoAnalysisSize(int width, int height);

// The edge map of an RGBA picture (four bytes per pixel, row by row, alpha
// ignored). Throws std::invalid_argument for a negative size or when the
// bytes do not hold width × height pixels.
PhotoEdgeMap buildPhotoEdgeMap(std::span<const std::uint8_t> rgba, int width, int height);

// The edge strength (about 0..1) across the unit direction (ux, uy) at the
// pixel nearest to (px, py); 0 on the outermost rows and columns and outside.
double edgeStrength(const PhotoEdgeMap& map, double px, double py, double ux, double uy);

// The sky connected to the top row, flooded across weak gradients and not
// much darker than the top row; computed once and kept with the map. Null
// when under 4 % of the picture is sky.
const std::vector<std::uint8_t>* skyMask(PhotoEdgeMap& map);

}  // namespace orvane::planning
