/*
 * Paints one Web Mercator tile from a stack of cloud samplers. Each sampler is asked at the points
 * of a coarse grid, its answers are composited in drawing order, and the pixels are interpolated
 * from the four grid points around them. Colours stay premultiplied until a pixel is written, when
 * they are divided by the interpolated alpha. A tile can turn out empty after the grid or after
 * the pixels, and both cases return no image.
 */
#include "weather/camera_cloud/core/cloud_tile_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr int kGrid = 33;  // grid points per side: one every 8 pixels
constexpr double kEquatorMetres = 40075016.0;
constexpr double kMinSamplingRadius = 12000.0;

double mercatorLatitude(double tileRow, double n) {
  return std::atan(std::sinh(std::numbers::pi * (1 - 2 * tileRow / n))) * 180 / std::numbers::pi;
}

// The result runs from -180 up to but not including 180, so 180 itself becomes -180. fmod can
// return a negative rest, hence the added turn.
double wrappedLongitude(double longitude) {
  double wrapped = std::fmod(longitude + 180, 360);
  if (wrapped < 0) wrapped += 360;
  return wrapped - 180;
}

std::uint8_t byteOf(double value) {
  // Rounding NaN to an integer has no defined result, so it is caught first.
  if (std::isnan(value)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

CloudLayerSample composeCloudSamples(const CloudLayerSample& lower, const CloudLayerSample& upper) {
  if (lower.isEmpty()) return upper;
  if (upper.isEmpty()) return lower;
  // An upper alpha of 0.5 over a lower one of 0.8 gives 0.5 + 0.8 x 0.5 = 0.9. This holds only for
  // premultiplied colours.
  const double keep = 1 - upper.alpha;
  return {.red = upper.red + lower.red * keep,
          .green = upper.green + lower.green * keep,
          .blue = upper.blue + lower.blue * keep,
          .alpha = upper.alpha + lower.alpha * keep,
          .shadow = std::max(lower.shadow, upper.shadow)};
}

double cloudSamplingRadius(int tileY, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  const double latitude = mercatorLatitude(tileY + 0.5, n) * std::numbers::pi / 180;
  // Near the equator zoom 7 gives about 19.6 km; zoom 8 would give about 9.8 km and is held at 12
  // km.
  return std::max(std::cos(latitude) * kEquatorMetres / n / kCloudTileSize * 16, kMinSamplingRadius);
}

std::optional<std::vector<std::uint8_t>> rasteriseCloudPixels(const std::vector<CloudLayerSampler>& samplers,
                                                              int tileX, int tileY, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  const double radius = cloudSamplingRadius(tileY, zoom);

  std::vector<CloudLayerSample> grid(kGrid * kGrid);
  bool anything = false;
  for (int j = 0; j < kGrid; ++j) {
    // The last row, at j = 32, lies on the tile's far edge, where the next tile begins. It also
    // gives the bottom pixels a lower neighbour to interpolate with.
    const double latitude = mercatorLatitude(tileY + j / 32.0, n);
    for (int l = 0; l < kGrid; ++l) {
      const common::GeoPoint point{latitude, wrappedLongitude((tileX + l / 32.0) / n * 360 - 180)};
      CloudLayerSample sample;
      for (const CloudLayerSampler& sampler : samplers) sample = composeCloudSamples(sample, sampler(point, radius));
      anything = anything || sample.alpha > 0 || sample.shadow > 0;
      grid[j * kGrid + l] = sample;
    }
  }
  if (!anything) return std::nullopt;

  std::vector<std::uint8_t> pixels(kCloudTileSize * kCloudTileSize * 4, 0);
  bool painted = false;
  for (int j = 0; j < kCloudTileSize; ++j) {
    // Pixel centres are used: pixel 0 lies at 0.0625 and pixel 255 at 31.9375, between grid rows
    // 31 and 32.
    const double u = (j + 0.5) / 8;
    const int row = std::min(static_cast<int>(u), 31);
    const double fy = u - row;
    for (int l = 0; l < kCloudTileSize; ++l) {
      const double w = (l + 0.5) / 8;
      const int column = std::min(static_cast<int>(w), 31);
      const double fx = w - column;
      const CloudLayerSample& a = grid[row * kGrid + column];
      const CloudLayerSample& b = grid[row * kGrid + column + 1];
      const CloudLayerSample& c = grid[(row + 1) * kGrid + column];
      const CloudLayerSample& d = grid[(row + 1) * kGrid + column + 1];
      // Mixing premultiplied values keeps empty corners from darkening the colour: halfway between
      // red 0.4 at alpha 0.5 and an empty point, 0.2 / 0.25 is still 0.8.
      const auto mix = [&](double CloudLayerSample::*field) {
        const double top = a.*field + (b.*field - a.*field) * fx;
        const double bottom = c.*field + (d.*field - c.*field) * fx;
        return top + (bottom - top) * fy;
      };
      const double alpha = mix(&CloudLayerSample::alpha);
      const double shadow = mix(&CloudLayerSample::shadow);
      std::uint8_t* pixel = &pixels[(j * kCloudTileSize + l) * 4];
      if (shadow > 0.05 && shadow > alpha) {
        // Two of every eight pixels along a row are painted and the rest stay transparent, without
        // any cloud colour. As 8 divides the tile size, the stripes continue across tile edges.
        if ((j + l) % 8 >= 2) continue;  // diagonal hatching
        pixel[0] = pixel[1] = pixel[2] = 158;
        pixel[3] = byteOf(std::min(shadow, 1.0) * 0.5 * 255);
        painted = true;
      } else if (alpha >= 0.01) {
        // Back from premultiplied 0..1 channels to straight 8-bit colour.
        pixel[0] = byteOf(mix(&CloudLayerSample::red) / alpha * 255);
        pixel[1] = byteOf(mix(&CloudLayerSample::green) / alpha * 255);
        pixel[2] = byteOf(mix(&CloudLayerSample::blue) / alpha * 255);
        pixel[3] = byteOf(alpha * 255);
        painted = true;
      }
    }
  }
  // Grid values above zero can still fall below both painting thresholds, for example an alpha of
  // 0.005 everywhere.
  if (!painted) return std::nullopt;
  return pixels;
}

}  // namespace orvane::weather
