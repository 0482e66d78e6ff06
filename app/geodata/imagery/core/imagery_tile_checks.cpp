/*
 * Computes the ground size of an imagery pixel and judges from a sparse sample of pixels whether a
 * tile is grey filler; the keep-or-drop rule runs that test for AMap alone.
 */
#include "geodata/imagery/core/imagery_tile_checks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::geodata {

double metresPerImageryPixel(double latitude, int zoom) {
  // At latitude 60 and zoom 10 this is 0.5 x 156543 / 1024, about 76.4 m.
  return std::cos(latitude * std::numbers::pi / 180) * 156543.03392 / std::pow(2.0, zoom);
}

bool isImageryPlaceholder(const ImageryPixels& image) {
  // Leaving here also keeps samples above zero for the divisions below.
  if (image.width <= 0 || image.height <= 0 || image.rgba == nullptr) return true;
  long samples = 0;
  long flat = 0;
  long mid = 0;
  long light = 0;
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  for (int y = 0; y < image.height; y += 8) {
    const std::uint8_t* row = image.rgba + static_cast<std::ptrdiff_t>(y) * image.bytesPerLine;
    for (int x = 0; x < image.width; x += 8) {
      const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
      const int r = pixel[0];
      const int g = pixel[1];
      const int b = pixel[2];
      ++samples;
      if (std::max({r, g, b}) - std::min({r, g, b}) < 25) ++flat;
      // The mid and light ranges overlap: a pixel of (140, 145, 135) counts in both.
      if (within(r, 80, 150) && within(g, 85, 155) && within(b, 75, 145)) ++mid;
      if (within(r, 135, 190) && within(g, 140, 195) && within(b, 125, 180)) ++light;
    }
  }
  // A 256 x 256 tile gives 32 x 32 = 1024 samples, so it takes 943 flat, 717 mid and 21 light
  // ones.
  const auto share = [&](long count) { return static_cast<double>(count) / static_cast<double>(samples); };
  return share(flat) > 0.92 && share(mid) > 0.70 && share(light) > 0.02;
}

bool isUsableImageryTile(const ImageryPixels& image, ViewfinderSatelliteSource source) {
  return source != ViewfinderSatelliteSource::amapSatellite || !isImageryPlaceholder(image);
}

}  // namespace orvane::geodata
