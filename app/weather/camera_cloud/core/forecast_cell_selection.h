#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {

using common::GeoPoint;

// One cell of the cloud forecast lattice: its centre lies at latitude
// row x 0.25 and longitude column x columnStep (degrees).
struct CloudForecastCell {
  long long row = 0;
  long long column = 0;
  double columnStep = 0.25;

  GeoPoint centre() const { return {row * 0.25, column * columnStep}; }
  bool operator==(const CloudForecastCell&) const = default;
};

// The cells to ask the forecast for, row-major, and the thinning factor
// (2, 4, 8 or 16) applied to cells beyond 200 km.
struct ForecastCellSelection {
  GeoPoint camera{};
  double columnStep = 0.25;
  std::vector<CloudForecastCell> cells{};
  int thinning = 2;
};

// The forecast's column step at a latitude (degrees): 0.25 x round(1 / |cos|)
// held to 1..8 steps, or 2 degrees within 3 degrees of a pole.
double forecastColumnStep(double latitude);

// The visible areas of the cloud levels in planar metres around the camera
// (rings of fewer than 3 points left out), with the radius of interest.
struct CloudCellContext {
  GeoPoint camera{};
  double radius = 0;
  std::vector<std::vector<PlanarOffset>> rings{};
};
CloudCellContext cloudCellContext(const GeoPoint& camera, const std::vector<std::vector<GeoPoint>>& rings,
                                  double radius);

// Whether a cell centre lies within radius + margin (metres) of the camera,
// inside a ring, or no farther than the margin from a ring.
bool cloudCellTest(const CloudCellContext& context, const GeoPoint& centre, double margin);

// The forecast cells covering the rings and the radius (metres) around the
// camera, at most 900 unless thinning reached 16.
ForecastCellSelection selectForecastCells(const GeoPoint& camera, const std::vector<std::vector<GeoPoint>>& rings,
                                          double radius);

}  // namespace orvane::weather
