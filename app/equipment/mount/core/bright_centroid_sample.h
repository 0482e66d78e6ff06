#pragma once

#include <cstdint>
#include <span>

namespace orvane::equipment {

// The brightest region of one preview frame. The all-zero sample means that
// no bright region was found.
struct BrightCentroidSample {
  // Brightness-weighted centre of the bright cells in pixels of the frame the
  // sample describes; x to the right, y downward from the top-left pixel.
  double centroidX = 0.0;
  double centroidY = 0.0;
  // Fraction of the sampled cells at or above the brightness threshold, 0..1.
  double coverage = 0.0;
  // Mean excess of those cells over the frame's mean luma (0..255 scale).
  double meanExcess = 0.0;
  int width = 0;
  int height = 0;

  bool operator==(const BrightCentroidSample&) const = default;
};

// The sample in full-frame pixels: the centroid times `factor` on both axes,
// coverage and excess unchanged, the size that of the full frame.
BrightCentroidSample scaleBrightCentroidSample(const BrightCentroidSample& sample, int fullWidth, int fullHeight,
                                               double factor);

// The bright region of an RGBA frame, measured on a grid of at most about
// 240 cells a side; the all-zero sample for a frame too small, too short of
// bytes, flat, or without a bright cell.
BrightCentroidSample measureBrightCentroid(int width, std::span<const std::uint8_t> rgba, int height);

// Whether the centring may find its target again from the sample: a clear
// bright region that neither is a speck nor floods the frame.
bool isUsableBrightCentroid(const BrightCentroidSample& sample);

}  // namespace orvane::equipment
