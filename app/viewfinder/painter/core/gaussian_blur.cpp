/*
 * Blurs an image in place by running a box average over the rows and then the columns, three
 * times. A running sum per channel keeps the cost per pixel independent of the radius. One scratch
 * buffer is shared by the passes.
 */
#include "viewfinder/painter/core/gaussian_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orvane::viewfinder {

namespace {

// One box pass of radius r along a line of n pixels `step` apart.
void boxPass(std::uint32_t* line, int n, std::ptrdiff_t step, int r, std::vector<std::uint32_t>& scratch) {
  if (r <= 0 || n <= 1) return;
  // The line is overwritten as the window moves, so the sums must read from a copy of the old
  // pixels.
  scratch.resize(n);
  for (int i = 0; i < n; ++i) scratch[i] = line[i * step];
  std::array<std::int64_t, 4> sum{};
  const auto add = [&](std::uint32_t p, int sign) {
    for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<std::int64_t>((p >> (c * 8)) & 0xFF);
  };
  // Positions beyond the ends repeat the edge pixel.
  const auto at = [&](int i) { return scratch[std::clamp(i, 0, n - 1)]; };
  for (int i = -r; i <= r; ++i) add(at(i), 1);
  const std::int64_t width = 2 * r + 1;
  for (int i = 0; i < n; ++i) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>((sum[c] + width / 2) / width) << (c * 8);
    line[i * step] = out;
    add(at(i + r + 1), 1);
    add(at(i - r), -1);
  }
}

}  // namespace

void gaussianBlurPixels(std::uint32_t* pixels, int width, int height, int stride, double sigma) {
  if (!(sigma > 0) || pixels == nullptr || width <= 0 || height <= 0) return;
  // Three boxes of width w have the variance of a Gaussian when
  // 3 (w² − 1) / 12 = sigma².
  const int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  std::vector<std::uint32_t> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) boxPass(pixels + static_cast<std::ptrdiff_t>(y) * stride, width, 1, r, scratch);
    for (int x = 0; x < width; ++x) boxPass(pixels + x, height, stride, r, scratch);
  }
}

}  // namespace orvane::viewfinder
