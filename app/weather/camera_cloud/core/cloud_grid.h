#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_band.h"

namespace orvane::weather {

using common::GeoPoint;

// One cell of a cloud grid: per band (low, mid, high) its cloud value, absent
// or NaN where the forecast has none.
struct CloudGridCell {
  std::array<std::optional<double>, 3> values{};
};

// The cloud grid around the camera: cells of 0.25 degrees of latitude and
// `longitudeStep` degrees of longitude keyed "row:column" (row = latitude /
// 0.25, column = longitude / step, both rounded), the longitudes taken near
// `referenceLongitude`, and how many cells around a point count as its
// neighbourhood.
struct CloudGrid {
  double referenceLongitude = 0;
  double longitudeStep = 0.25;
  int searchRadius = 1;
  std::unordered_map<std::string, CloudGridCell> cells{};
};

// The key of the cell at (row, column).
std::string cloudGridKey(long long row, long long column);

// `longitude` moved by whole turns into [reference - 180, reference + 180).
double wrapLongitudeNear(const CloudGrid& grid, double longitude);

// The cloud value of the cell under `point` for the band; NaN when there is
// no such cell or no numeric value.
double cloudValueAtLevels(const CloudGrid& grid, const GeoPoint& point, CloudBand band);

enum class CloudCoverageStatus { known, missing, outside };

// known: the cell under the point has a value for the band; missing: a cell
// within the search radius exists without a value; outside: no cell around
// lacks its value.
CloudCoverageStatus cloudCoverageStatus(const CloudGrid& grid, CloudBand band, const GeoPoint& point);

}  // namespace orvane::weather
