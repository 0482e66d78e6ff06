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
// or NaN where the forecast has none, and its ground elevation (metres, NaN
// when unknown).
struct CloudGridCell {
  std::array<std::optional<double>, 3> values{};
  double elevation = std::numeric_limits<double>::quiet_NaN();
};

// The cloud grid around the camera: cells of 0.25 degrees of latitude and
// `longitudeStep` degrees of longitude keyed "row:column" (row = latitude /
// 0.25, column = longitude / step, both rounded), the longitudes taken near
// `referenceLongitude`. `searchRadius` is the stride of the thinned far-zone
// lattice (cells whose row and column are multiples of it) and so also how
// many cells around a point count as its neighbourhood.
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

// Bilinear between the four nodes of the stride-s lattice around the point;
// NaN when one of them is NaN.
double cloudBilinearAt(const CloudGrid& grid, const GeoPoint& point, int stride, CloudBand band);
// Catmull-Rom across the 4 x 4 nodes of the stride-s lattice around the
// point; NaN when one of the 16 is NaN.
double cloudBicubicAt(const CloudGrid& grid, const GeoPoint& point, int stride, CloudBand band);
// The Catmull-Rom spline through p1 (t = 0) and p2 (t = 1).
double catmullRom(double p0, double p1, double p2, double p3, double t);

// The nearest existing cell among the 3 x 3 around the rounded indices of the
// point (smallest sum of squared index offsets, the first in row-major scan
// order on a tie), or none.
const CloudGridCell* nearestCloudCell(const CloudGrid& grid, const GeoPoint& point);

// The band's value at a point: bilinear on the dense lattice, else on the
// far-zone lattice, else the nearest cell's value; NaN when none has one.
double cloudValueAtLevels(const CloudGrid& grid, const GeoPoint& point, CloudBand band);

// The ground elevation (metres) at a point, found as cloudValueAtLevels
// finds a band's value; NaN when no cell around has one.
double cloudGroundElevationAt(const CloudGrid& grid, const GeoPoint& point);

// The band's cover (percent) at a point: bicubic on the dense, then the
// far-zone lattice, held to 0..100; else bilinear on them, unclamped; else
// NaN (no nearest-cell fallback, so a point past the cells reads NaN).
double cloudCoverAt(const CloudGrid& grid, CloudBand band, const GeoPoint& point);

enum class CloudCoverageStatus { known, missing, outside };

// known: cloudValueAtLevels has a value for the band; missing: a cell
// within the search radius of the rounded indices exists without a value;
// outside: no cell around lacks its value.
CloudCoverageStatus cloudCoverageStatus(const CloudGrid& grid, CloudBand band, const GeoPoint& point);

}  // namespace orvane::weather
