/*
 * Scans each degree's columns from the top row down and turns the first sufficiently opaque row
 * into an elevation.
 */
#include "viewfinder/panorama/core/panorama_skyline.h"

#include <algorithm>

namespace orvane::viewfinder {
namespace {

constexpr double kEmptyDegree = -90.0;
// Antialiased fringes and faint haze above the ridge do not count as terrain.
constexpr std::uint8_t kOpaqueAlpha = 32;

bool readable(const RgbaPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  if (pixels.bytesPerLine < static_cast<std::size_t>(pixels.width) * 4) return false;
  // The last row needs only its pixels, not the padding up to bytesPerLine.
  const std::size_t needed =
      pixels.bytesPerLine * static_cast<std::size_t>(pixels.height - 1) + static_cast<std::size_t>(pixels.width) * 4;
  return pixels.bytes.size() >= needed;
}

}  // namespace

std::vector<double> extractSkylineProfile(const RgbaPixels& pixels) {
  std::vector<double> profile(kSkylineDegrees, kEmptyDegree);
  if (!readable(pixels)) return profile;
  const long long width = pixels.width;
  for (int j = 0; j < kSkylineDegrees; ++j) {
    const long long a = width * j / kSkylineDegrees;
    // Below 360 px wide a degree can span no column, so at least one is kept: at width 180, degree
    // 0 has a = 0 and b = 1.
    const long long b = std::max(a + 1, width * (j + 1) / kSkylineDegrees);
    // A 10-column degree gets step 2 and tests five columns, so a narrow peak between them can be
    // missed.
    const long long step = std::max(1LL, (b - a) / 4);
    for (int row = 0; row < pixels.height; ++row) {
      const std::uint8_t* line = pixels.bytes.data() + pixels.bytesPerLine * static_cast<std::size_t>(row);
      bool found = false;
      for (long long x = a; x < b && !found; x += step) found = line[x * 4 + 3] > kOpaqueAlpha;
      if (found) {
        // The half row aims at the pixel's centre: row 0 of 180 gives 89.5.
        profile[static_cast<std::size_t>(j)] = 90.0 - (row + 0.5) / pixels.height * 180.0;
        break;
      }
    }
  }
  return profile;
}

}  // namespace orvane::viewfinder
