/*
 * Prepares a photo for edge searches. buildPhotoEdgeMap turns RGBA bytes into grey values, takes
 * Sobel gradients from them and records the largest magnitude, which edgeStrength uses as its
 * scale. skyMask later floods the sky from the top row over the same gradients and stores the
 * result in the map, so its first call changes the map.
 */
#include "planning/measure/core/photo_edge_map.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvane::planning {

std::optional<std::pair<int, int>> photoAnalysisSize(int width, int height) {
  if (width < 8 || height < 8) return std::nullopt;
  const double f = 1024.0 / std::max(width, height);
  if (f >= 1) return std::pair{width, height};
  // A 4000 × 3000 photo has f = 0.256 and becomes 1024 × 768. For 4000 × 20 the short side would
  // come to 5 and is raised to 8.
  const auto scaled = [f](int side) { return std::max(8, static_cast<int>(std::lround(side * f))); };
  return std::pair{scaled(width), scaled(height)};
}

PhotoEdgeMap buildPhotoEdgeMap(std::span<const std::uint8_t> rgba, int width, int height) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("photo edge map: negative picture size " + std::to_string(width) + " × " +
                                std::to_string(height));
  }
  // Widened before multiplying, so that a large picture does not overflow int.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgba.size() != pixels * 4) {
    throw std::invalid_argument("photo edge map: " + std::to_string(rgba.size()) + " bytes for a " +
                                std::to_string(width) + " × " + std::to_string(height) + " RGBA picture");
  }
  PhotoEdgeMap map;
  map.width = width;
  map.height = height;
  map.grey.resize(pixels);
  map.gx.assign(pixels, 0);
  map.gy.assign(pixels, 0);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba.data() + i * 4;
    // The weights add up to 256, so the shift by 8 brings the sum back to 0..255; white gives
    // exactly 255.
    map.grey[i] = static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8);
  }
  // Starts at 1 so that edgeStrength can divide by it even for a picture of one flat colour.
  int maxMagnitude = 1;
  for (int y = 1; y + 1 < height; ++y) {
    const std::uint8_t* up = map.grey.data() + map.indexOf(0, y - 1);
    const std::uint8_t* mid = up + width;
    const std::uint8_t* down = mid + width;
    std::int16_t* gxRow = map.gx.data() + map.indexOf(0, y);
    std::int16_t* gyRow = map.gy.data() + map.indexOf(0, y);
    for (int x = 1; x + 1 < width; ++x) {
      const int gx = (up[x + 1] + 2 * mid[x + 1] + down[x + 1]) - (up[x - 1] + 2 * mid[x - 1] + down[x - 1]);
      const int gy = (down[x - 1] + 2 * down[x] + down[x + 1]) - (up[x - 1] + 2 * up[x] + up[x + 1]);
      // |g| ≤ 4 × 255, well inside 16 bits.
      gxRow[x] = static_cast<std::int16_t>(gx);
      gyRow[x] = static_cast<std::int16_t>(gy);
      maxMagnitude = std::max(maxMagnitude, std::abs(gx) + std::abs(gy));
    }
  }
  map.maxMagnitude = maxMagnitude;
  return map;
}

double edgeStrength(const PhotoEdgeMap& map, double px, double py, double ux, double uy) {
  const double x = std::round(px);
  const double y = std::round(py);
  // Written so that a non-finite position also lands here.
  if (!(x > 0 && y > 0 && x < map.width - 1 && y < map.height - 1)) return 0;
  const std::size_t i = map.indexOf(static_cast<int>(x), static_cast<int>(y));
  // Projects the gradient onto the direction. With gx = 400, gy = 0 and a largest magnitude of
  // 800, direction (1, 0) gives 0.5 and (0, 1) gives 0.
  return std::abs(map.gx[i] * ux + map.gy[i] * uy) / map.maxMagnitude;
}

const std::vector<std::uint8_t>* skyMask(PhotoEdgeMap& map) {
  if (map.skyMaskComputed) return map.skyMaskPixels ? &*map.skyMaskPixels : nullptr;
  // Set before the early returns, so a search that found too little sky is not repeated either.
  map.skyMaskComputed = true;
  const int w = map.width;
  const int h = map.height;
  if (w == 0 || h == 0) return nullptr;
  // Five percent of the largest magnitude, but at least 24: a largest magnitude of 1000 gives 50,
  // one of 200 gives 24.
  const double threshold = std::max(0.05 * map.maxMagnitude, 24.0);
  std::vector<std::uint8_t> sky(static_cast<std::size_t>(w) * h, 0);
  std::vector<std::size_t> stack;
  long long greySum = 0;
  for (int x = 0; x < w; ++x) {
    const std::size_t i = map.indexOf(x, 0);
    // buildPhotoEdgeMap leaves the gradients of the top row at 0, so for its maps the whole row
    // seeds the flood.
    if (map.magnitudeAt(i) > threshold) continue;
    sky[i] = 1;
    stack.push_back(i);
    greySum += map.grey[i];
  }
  if (stack.empty()) return nullptr;
  const long long mean = greySum / static_cast<long long>(stack.size());
  const long long darkest = mean - 70;
  std::size_t count = stack.size();
  const auto visit = [&](std::size_t j) {
    if (sky[j] || map.magnitudeAt(j) > threshold || map.grey[j] < darkest) return;
    // Marked when pushed, not when popped, so that a pixel enters the stack at most once.
    sky[j] = 1;
    ++count;
    stack.push_back(j);
  };
  while (!stack.empty()) {
    const std::size_t i = stack.back();
    stack.pop_back();
    const int x = static_cast<int>(i % w);
    const int y = static_cast<int>(i / w);
    // The column checks keep the flood from running over a row's end into the neighbouring row.
    if (x > 0) visit(i - 1);
    if (x + 1 < w) visit(i + 1);
    if (y > 0) visit(i - w);
    if (y + 1 < h) visit(i + w);
  }
  if (static_cast<double>(count) < static_cast<double>(w) * h * 0.04) return nullptr;
  map.skyMaskPixels = std::move(sky);
  return &*map.skyMaskPixels;
}

}  // namespace orvane::planning
