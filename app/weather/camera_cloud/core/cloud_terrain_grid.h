#pragma once

#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/elevation/core/terrarium_grid.h"

namespace orvane::weather {

using common::GeoPoint;

// The terrain heights around the camera on a 0.02-degree lattice. Heights are
// metres, row by row from the south-west cell, NaN where no height is known;
// `ceiling` is max(0, highest height) + 200 m. Immutable once made.
struct CloudTerrainGrid {
  double south = 0;
  double west = 0;
  double rowStep = 0.02;
  double columnStep = 0.02;
  int rows = 0;
  int columns = 0;
  std::vector<float> heights{};
  double ceiling = 200;

  // The height at a point, its longitude taken by whole turns within
  // west..west + 360: bilinear between the four lattice heights around it,
  // the last row and column inside the last cell (NaN where one of them is
  // NaN or the point lies outside).
  double heightAt(const GeoPoint& point) const;
};

// A longitude brought into -180..180 by whole turns (180 itself stays).
double intoWorldLongitude(double longitude);

// The box of about 600 km around the camera, snapped outwards to half
// degrees (degrees), and its key "south,north,west,east".
struct CloudTerrainRegion {
  std::string key{};
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
};
CloudTerrainRegion cloudTerrainRegion(const GeoPoint& camera);

// The lattice over the box (degrees) with each height sampled from the
// Terrarium mosaic; longitudes are brought into -180..180 before sampling.
CloudTerrainGrid sampleTerrainGrid(const geodata::TerrariumHeightGrid& mosaic, double north, double east,
                                   double south, double west);

}  // namespace orvane::weather
