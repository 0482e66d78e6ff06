// Fuzzes the bright-region measurement on any preview frame: the first four
// bytes give the width and height (up to 255 each, maybe 0), the rest are the
// RGBA pixels, maybe too few. A sample must be the zero sample or lie inside
// its frame with a coverage in 0..1.
#include <cstddef>
#include <cstdint>
#include <span>

#include "equipment/mount/core/bright_centroid_sample.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::equipment;
  if (size < 4) return 0;
  const int width = data[0] - (data[1] & 1) * 256;
  const int height = data[2] - (data[3] & 1) * 256;
  const auto sample = measureBrightCentroid(width, std::span<const std::uint8_t>(data + 4, size - 4), height);
  if (sample == BrightCentroidSample{}) return 0;
  if (sample.coverage <= 0.0 || sample.coverage > 1.0) orvane::fuzz::finding("a coverage outside 0..1");
  if (sample.centroidX < 0.0 || sample.centroidX > width || sample.centroidY < 0.0 || sample.centroidY > height) {
    orvane::fuzz::finding("a centroid outside the frame");
  }
  if (sample.meanExcess <= 0.0) orvane::fuzz::finding("a bright region without excess");
  scaleBrightCentroidSample(sample, width * 4, height * 4, 4.0);
  return 0;
}
