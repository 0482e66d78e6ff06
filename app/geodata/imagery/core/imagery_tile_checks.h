#pragma once

#include <cstdint>
#include <optional>

#include "geodata/imagery/core/satellite_imagery_source.h"

namespace orvane::geodata {

// The rules a satellite mosaic loader applies to the tiles it gets.

// Ground metres of one pixel of a 256-pixel Web Mercator tile at the
// latitude (degrees) and zoom level: cos(latitude) x 156543.03392 / 2^zoom.
double metresPerImageryPixel(double latitude, int zoom);

// A view of 8-bit pixels, four bytes each in the order red, green, blue,
// alpha, rows `bytesPerLine` apart. A view without width or height (or
// without pixels) holds no image.
struct ImageryPixels {
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
  int bytesPerLine = 0;
};

// Whether the image is the grey "no imagery here" tile one provider sends:
// every 8th pixel in both directions from (0, 0) sampled, a placeholder
// when more than 92% are flat (channel spread below 25), more than 70% mid
// grey (r 80..150, g 85..155, b 75..145) and more than 2% light grey
// (r 135..190, g 140..195, b 125..180). An image without pixels is one.
bool isImageryPlaceholder(const ImageryPixels& image);

// Whether a tile of the source is worth keeping: AMap's placeholder tiles
// are not; any other source's tiles are.
bool isUsableImageryTile(const ImageryPixels& image, ViewfinderSatelliteSource source);

}  // namespace orvane::geodata
