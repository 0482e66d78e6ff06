#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::viewfinder {

// Degrees of azimuth the skyline profile holds, one value per whole degree.
inline constexpr int kSkylineDegrees = 360;

// Raw RGBA pixels of an equirectangular layer (4 bytes a pixel, alpha last),
// `bytesPerLine` bytes from one row to the next.
struct RgbaPixels {
  std::span<const std::uint8_t> bytes;
  int width = 0;
  int height = 0;
  std::size_t bytesPerLine = 0;
};

// The terrain skyline of an equirectangular terrain layer (azimuth 0 at the
// left edge to 360 at the right, elevation +90 at the top to -90 at the
// bottom): for each whole degree j, the elevation of the centre of the first
// row from the top holding a pixel with alpha above 32 among the degree's
// columns floor(W j / 360) up to (not including) max(a + 1, floor(W (j + 1) / 360)),
// tested every max(1, span / 4) columns; -90 for a degree with no such pixel
// and for all of them when the pixels cannot be read (empty, or too few bytes
// for the size).
std::vector<double> extractSkylineProfile(const RgbaPixels& pixels);

}  // namespace orvane::viewfinder
