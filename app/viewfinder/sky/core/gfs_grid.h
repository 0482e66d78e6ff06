#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/gfs_grid_request.h"

namespace orvane::viewfinder {

using common::GfsGridRequest;

// A place on a cloud grid: the cell's column and row and the fractions
// within it along the columns and the rows.
struct GridPosition {
  int column = 0;
  int row = 0;
  double columnFraction = 0;
  double rowFraction = 0;
};

// A slab of forecast cloud above one grid point, as seen from the place.
struct SkyCloudCell {
  double latitude = 0;  // degrees
  double longitude = 0;
  double distance = 0;  // metres from the place
  double bearing = 0;   // degrees 0..360 from the place
  double baseHeight = 0;  // metres above sea level
  double topHeight = 0;
  double cover = 0;  // 0..1
  double size = 0;   // metres across
};

// The sky cloud dome of one place: for 120 azimuths (3 j degrees from north)
// by 46 altitudes (2 l degrees, 0 to 90) the cloud opacity seen in that
// direction and the height of the cloud level that gave it.
struct GfsGrid {
  static constexpr int kAzimuthCount = 120;
  static constexpr int kAltitudeCount = 46;
  static constexpr double kTopAltitude = 90;

  std::vector<std::vector<double>> opacity;     // [azimuth][altitude], 0..1
  std::vector<std::vector<double>> baseHeight;  // [azimuth][altitude], metres
  int azimuthCount = kAzimuthCount;
  int altitudeCount = kAltitudeCount;
  double topAltitude = kTopAltitude;
  GfsGridRequest grid;
  double latitude = 0;
  double longitude = 0;
  double groundHeight = 0;  // metres
  // The 3D cloud cells, farthest first: empty until skyCloudCells fills them
  // on first use (by one thread).
  mutable std::vector<SkyCloudCell> cells{};
  mutable bool cellsComputed = false;
};

// Where a point lies on the grid; none outside it. Longitudes are taken on
// the grid's side of the antimeridian (0..360 grids included).
std::optional<GridPosition> gridPosition(const GfsGridRequest& grid, double latitude, double longitude);
// Bilinear value of one of the grid's value lists at a position; the last
// column and row repeat beyond the edge.
double gridValueAt(const GfsGridRequest& grid, const std::vector<float>& values, const GridPosition& position);
// Cloud cover of a level at a point, percent 0..100; 0 outside the grid.
double levelCoverAt(const GfsGridRequest& grid, int level, double latitude, double longitude);
// Height of a level at a point (metres); outside the grid the level's first value.
double levelHeightAt(const GfsGridRequest& grid, int level, double latitude, double longitude);
// Ground height at a point (metres, not below 0): the ground grid's, else
// the first level's height less 200 m; 0 outside the grid or without levels.
double groundHeightAt(const GfsGridRequest& grid, double latitude, double longitude);

// The dome of the place: per direction the most opaque level whose cloud the
// line of sight meets within 300 km, smoothed once over the neighbouring
// directions.
GfsGrid computeSkyCloudDome(const GfsGridRequest& grid, double latitude, double longitude);
// The cloud slabs of the grid within 300 km of the place, farthest first.
const std::vector<SkyCloudCell>& skyCloudCells(const GfsGrid& dome);

// The text of round(value x 20): one part of a weather cell key.
std::string coordinateKeyPart(double value);
// round(latitude x 20) "_" round(longitude x 20): the 0.05-degree weather cell of a place.
std::string weatherCellKey(double latitude, double longitude);

}  // namespace orvane::viewfinder
