#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_grid.h"

namespace orvane::weather {

using common::GeoPoint;

// One band's cover (percent) on a regular lattice around the camera: row r
// at latitude south + r x 0.25, column c at longitude west + c x step,
// row-major. NaN where cells lie around the node without a value.
struct CloudCoverGrid {
  GeoPoint camera{};
  double south = 0;
  double west = 0;
  double latitudeStep = 0.25;
  double longitudeStep = 0.25;
  int rows = 0;
  int columns = 0;
  std::vector<float> values{};
};

// The band's cover over the radius (metres) around the camera, a node to
// spare on every side. A node away from the forecast's cells reads clear sky
// (0); one among cells that lack the band's value stays NaN.
CloudCoverGrid buildCloudCoverGrid(const CloudGrid& forecast, CloudBand band, const GeoPoint& camera, double radius);

}  // namespace orvane::weather
