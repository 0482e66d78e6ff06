/*
 * Finds the centre of the brightest area of an RGBA image. It samples the image on a coarse grid,
 * sets a brightness threshold between the mean and the maximum, and averages the positions of the
 * samples that reach it, weighted by their excess over the mean. Input it cannot measure gives a
 * default sample.
 */
#include "equipment/mount/core/bright_centroid_sample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::equipment {

// Only the centre scales with the image: (50, 30) with factor 4 becomes (200, 120). Coverage is a
// ratio and the excess a brightness, so both stay.
BrightCentroidSample scaleBrightCentroidSample(const BrightCentroidSample& sample, int fullWidth, int fullHeight,
                                               double factor) {
  return {sample.centroidX * factor, sample.centroidY * factor, sample.coverage, sample.meanExcess, fullWidth,
          fullHeight};
}

BrightCentroidSample measureBrightCentroid(int width, std::span<const std::uint8_t> rgba, int height) {
  if (width <= 0 || height <= 0) return {};
  // Computed in size_t, so large dimensions do not overflow int. Rows must be packed without
  // padding; extra bytes at the end are ignored.
  if (rgba.size() < 4ULL * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};
  // Keeps the longer side near 240 samples: 1920×1080 gives step 8 and a 240×135 grid. Above 7680
  // pixels the step stays at 32 and the grid grows instead.
  const int step = std::clamp(static_cast<int>(std::ceil(std::max(width, height) / 240.0)), 1, 32);
  const int columns = width / step;
  const int rows = height / step;
  if (columns <= 7 || rows <= 7) return {};

  std::vector<int> luma(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  double sum = 0.0;
  int maximum = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t at = 4 * (static_cast<std::size_t>(row * step) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(column * step));
      // The weights add up to 256, so the shift brings the sum back to 0–255.
      const int value = (77 * rgba[at] + 150 * rgba[at + 1] + 29 * rgba[at + 2]) >> 8;
      luma[static_cast<std::size_t>(row * columns + column)] = value;
      sum += value;
      maximum = std::max(maximum, value);
    }
  }
  const double mean = sum / static_cast<double>(luma.size());
  // A uniform image has no brightest area: its maximum equals its mean.
  if (maximum <= mean) return {};

  // With mean 20 and maximum 220 the threshold is 20 + 0.6 × 200 = 140.
  const double threshold = mean + 0.6 * (maximum - mean);
  double weightSum = 0.0;
  double columnMoment = 0.0;
  double rowMoment = 0.0;
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int value = luma[static_cast<std::size_t>(row * columns + column)];
      if (value < threshold) continue;
      const double weight = value - mean;
      weightSum += weight;
      columnMoment += column * weight;
      rowMoment += row * weight;
      ++count;
    }
  }
  if (weightSum <= 0.0 || count == 0) return {};
  // Adding 0.5 moves from a cell's corner to its middle before scaling to pixels: column 10 at
  // step 8 gives 84.
  return {(columnMoment / weightSum + 0.5) * step,
          (rowMoment / weightSum + 0.5) * step,
          static_cast<double>(count) / static_cast<double>(luma.size()),
          weightSum / count,
          width,
          height};
}

bool isUsableBrightCentroid(const BrightCentroidSample& sample) {
  // Both coverage limits are exclusive. On a 240×135 grid of 32,400 samples, the lower one
  // requires at least 17 bright samples.
  return sample.meanExcess >= 8.0 && sample.coverage > 0.0005 && sample.coverage < 0.6;
}

}  // namespace orvane::equipment
