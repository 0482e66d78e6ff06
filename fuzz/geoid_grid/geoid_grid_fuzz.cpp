// Fuzzes the geoid grid reader (GeoidGrid::fromBytes and the bilinear lookup
// over it), which reads the grid file byte by byte at any coordinate a web
// answer or a device gives. The input is a point (latitude, longitude and
// altitude in feet as three native doubles) followed by samples that are
// repeated to fill a whole grid. The lookup must stay inside the grid and
// answer a finite value for every finite point.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "common/geo/geoid_grid.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::common::GeoidGrid;
  using orvane::fuzz::finding;

  double point[3] = {0, 0, 0};
  const std::size_t pointBytes = std::min(size, sizeof point);
  std::memcpy(point, data, pointBytes);
  const std::uint8_t* samples = data + pointBytes;
  const std::size_t sampleCount = size - pointBytes;

  // Only a buffer of exactly the grid's size is a grid.
  if (GeoidGrid::fromBytes(std::vector<std::uint8_t>(samples, samples + sampleCount)).has_value() !=
      (sampleCount == GeoidGrid::kByteCount)) {
    finding("a buffer of the wrong size is taken as a grid, or the right size is refused");
  }

  // Filling a grid costs far more than a lookup, so the last one is kept while
  // only the point changes.
  static std::vector<std::uint8_t> lastSamples;
  static std::optional<GeoidGrid> grid;
  if (!grid || !std::equal(samples, samples + sampleCount, lastSamples.begin(), lastSamples.end())) {
    lastSamples.assign(samples, samples + sampleCount);
    std::vector<std::uint8_t> bytes(GeoidGrid::kByteCount);
    if (sampleCount > 0) {
      for (std::size_t at = 0; at < bytes.size(); at += sampleCount) {
        std::memcpy(bytes.data() + at, samples, std::min(sampleCount, bytes.size() - at));
      }
    }
    grid = GeoidGrid::fromBytes(std::move(bytes));
    if (!grid) finding("a grid of the right size is refused");
  }

  const auto [latitude, longitude, altitude] = point;
  const double undulation = orvane::common::geoidUndulation(*grid, latitude, longitude);
  const bool finitePoint = std::isfinite(latitude) && std::isfinite(longitude);
  if (finitePoint != std::isfinite(undulation)) finding("the undulation is not finite exactly for finite points");
  // Samples are 16-bit centimetres, so the blend lies within their range.
  if (finitePoint && std::fabs(undulation) > 327.68) finding("the undulation lies outside the samples' range");
  orvane::common::geometricAltitudeMslFeet(*grid, latitude, longitude, altitude);
  return 0;
}
