/*
 * Plans the views that cover the whole sphere and sizes the texture they are drawn into.
 */
#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPoleElevation = 89.9;

}  // namespace

std::vector<PanoramaSampleDirection> planPanoramaSamples(double width, double height) {
  // The fisheye shows 180 degrees over the height: height / pi px per radian.
  const double horizontalAngle = 2 * (width / 2) / (height / std::numbers::pi) * 180 / std::numbers::pi;
  // A 600 x 800 view spans 135 degrees, so each step may be at most 108; 360 / 108 rounds up to 4
  // views, at azimuths 0, 90, 180 and 270.
  const int count = std::max(3, static_cast<int>(std::ceil(360 / (0.8 * horizontalAngle))));
  std::vector<PanoramaSampleDirection> directions;
  directions.reserve(static_cast<std::size_t>(count) + 2);
  for (int k = 0; k < count; ++k) directions.push_back({k * 360.0 / count, 0});
  directions.push_back({0, kPoleElevation});
  directions.push_back({0, -kPoleElevation});
  return directions;
}

int panoramaWidthFor(double height, double scale) {
  // The limit applies before the cast, so a huge product cannot overflow int.
  const double scaled = std::min(std::round(2 * height * scale), static_cast<double>(kMaxPanoramaTextureWidth));
  const int width = static_cast<int>(scaled);
  // An even width keeps the half-width height whole: 999 becomes 998.
  return width - width % 2;
}

}  // namespace orvane::viewfinder
