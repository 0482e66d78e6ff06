#include "platform/ui/box_blur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvane::platform::ui {
namespace {

// Box widths (odd) of three passes whose combined variance is sigma^2.
std::array<int, 3> boxWidths(double sigma) {
  constexpr int n = 3;
  const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n) / (-4.0 * lower - 4.0);
  const int smaller = static_cast<int>(std::lround(m));
  std::array<int, 3> widths{};
  for (int i = 0; i < n; ++i) widths[static_cast<std::size_t>(i)] = i < smaller ? lower : upper;
  return widths;
}

// One box pass over `count` pixels spaced `stride` apart in `src`, written
// contiguously to `dst`.
void boxLine(const std::uint32_t* src, std::uint32_t* dst, int count, int stride, int radius) {
  const int size = 2 * radius + 1;
  auto at = [&](int i) { return src[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride]; };
  std::uint32_t sums[4] = {0, 0, 0, 0};
  for (int i = -radius; i <= radius; ++i) {
    const std::uint32_t p = at(i);
    for (int c = 0; c < 4; ++c) sums[c] += (p >> (8 * c)) & 0xFF;
  }
  for (int x = 0; x < count; ++x) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= ((sums[c] + static_cast<std::uint32_t>(size / 2)) / size) << (8 * c);
    dst[x] = out;
    const std::uint32_t add = at(x + radius + 1);
    const std::uint32_t drop = at(x - radius);
    for (int c = 0; c < 4; ++c) sums[c] = sums[c] + ((add >> (8 * c)) & 0xFF) - ((drop >> (8 * c)) & 0xFF);
  }
}

}  // namespace

void blurImage(QImage& image, double sigma) {
  if (!(sigma >= 0.5) || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  const int width = image.width();
  const int height = image.height();
  const int stride = static_cast<int>(image.bytesPerLine() / 4);
  auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
  std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(width, height)));
  for (int boxWidth : boxWidths(sigma)) {
    const int radius = (boxWidth - 1) / 2;
    if (radius <= 0) continue;
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      boxLine(row, line.data(), width, 1, radius);
      std::copy_n(line.data(), width, row);
    }
    for (int x = 0; x < width; ++x) {
      boxLine(pixels + x, line.data(), height, stride, radius);
      for (int y = 0; y < height; ++y) pixels[static_cast<std::ptrdiff_t>(y) * stride + x] = line[static_cast<std::size_t>(y)];
    }
  }
}

}  // namespace orvane::platform::ui
