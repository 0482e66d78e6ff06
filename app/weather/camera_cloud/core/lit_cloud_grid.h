#pragma once

#include <cstdint>
#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_shading.h"

namespace orvane::weather {

// One level's lit-cloud lattice around the camera (degrees; rows 0.125 apart,
// column step half the forecast's), row-major from the first (south-west)
// cell: colours as opaque ARGB, the smoothed sight-line clearance and the
// open-sky share (both 0..1), the highest cover seen (percent, NaN when
// none) and the share of lit cells that are open (0 when none is lit).
struct LitCloudGrid {
  GeoPoint camera{};
  double firstLatitude = 0;
  double firstLongitude = 0;
  double rowStep = 0.125;
  double columnStep = 0.125;
  int rows = 0;
  int columns = 0;
  std::vector<std::uint32_t> colours{};
  std::vector<float> clearance{};
  std::vector<float> openSky{};
  double highestCover = 0;
  double openLitShare = 0;
  bool ready = true;
};

// The level's lit-cloud grid. Heavy: run it off the UI loop, one job per level.
LitCloudGrid computeLitCloudGrid(const LitCloudJob& job);

// Two passes of a 1-2-1 smoothing across, then down, of a row-major grid in
// place; NaN cells and missing neighbours are left out of each mean.
void smoothGrid121(std::vector<float>& grid, int rows, int columns);

}  // namespace orvane::weather
