/*
 * Samples a forecast grid and derives two views of its clouds around a place. computeSkyCloudDome
 * looks outward along fixed directions and keeps the densest level met in each, while
 * skyCloudCells walks the grid points and lists the cloud at each level with its distance and
 * bearing. Both rest on gridPosition, which turns coordinates into a cell and fractions, and the
 * dome carries a copy of its grid so that the cells can be computed later from the same data.
 */
#include "viewfinder/sky/core/gfs_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kEarthRadius = 6371000;  // metres
constexpr double kMaxReach = 300000;      // metres: farther clouds are not looked for
constexpr double kMinOpacity = 0.06;
constexpr double kDegree = std::numbers::pi / 180;

// The grid's last longitude on the far side of its first: a grid that
// crosses the 0/360 meridian ends at a smaller number than it starts.
double unwrappedLastLongitude(const GfsGridRequest& grid) {
  // A grid from 350 to 10 ends at 370 here, which keeps the span positive at 20 degrees.
  return grid.lastLongitude < grid.firstLongitude ? grid.lastLongitude + 360 : grid.lastLongitude;
}

// Corrects by one turn only, enough for inputs within -540..540.
double wrapped180(double longitude) {
  if (longitude > 180) return longitude - 360;
  if (longitude < -180) return longitude + 360;
  return longitude;
}

std::size_t indexOf(const GfsGridRequest& grid, int column, int row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(column);
}

// An empty grid has no levels, which lets callers read the first value of an existing level
// without a further check.
bool levelExists(const GfsGridRequest& grid, int level, const std::vector<std::vector<float>>& values) {
  const std::size_t size = static_cast<std::size_t>(std::max(grid.columns, 0)) * std::max(grid.rows, 0);
  return level >= 0 && static_cast<std::size_t>(level) < values.size() && size > 0 &&
         values[static_cast<std::size_t>(level)].size() >= size;
}

}  // namespace

// Brings the longitude into the grid's own numbering, then scales both coordinates to fractional
// indices. With 41 columns from 0 to 10 degrees, longitude 2.6 gives 10.4: column 10, fraction
// 0.4. Latitudes may run north or south, because numerator and denominator change sign together.
std::optional<GridPosition> gridPosition(const GfsGridRequest& grid, double latitude, double longitude) {
  // Infinite longitudes must be turned away here, or the loops below would never end: adding 360
  // does not change them.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || grid.columns < 1 || grid.rows < 1) return std::nullopt;
  const double last = unwrappedLastLongitude(grid);
  if (grid.lastLongitude < grid.firstLongitude) {
    while (longitude < grid.firstLongitude) longitude += 360;
    while (longitude >= grid.firstLongitude + 360) longitude -= 360;
  } else if (grid.firstLongitude > 180 || grid.lastLongitude > 180) {
    // On a grid numbered up to 360, -10 is looked up as 350.
    if (longitude < 0) longitude += 360;
  } else if (grid.firstLongitude < -180) {
    // On a grid that starts below -180, 175 is looked up as -185.
    if (longitude > 0) longitude -= 360;
  }
  const double x = grid.columns < 2 ? 0 : (longitude - grid.firstLongitude) / (last - grid.firstLongitude) * (grid.columns - 1);
  const double y = grid.rows < 2 ? 0 : (latitude - grid.firstLatitude) / (grid.lastLatitude - grid.firstLatitude) * (grid.rows - 1);
  // Written as a negation so that NaN, for instance from equal first and last coordinates, is
  // refused as well.
  if (!(x >= 0 && x <= grid.columns - 1 && y >= 0 && y <= grid.rows - 1)) return std::nullopt;
  GridPosition position;
  position.column = std::clamp(static_cast<int>(std::floor(x)), 0, grid.columns - 1);
  position.row = std::clamp(static_cast<int>(std::floor(y)), 0, grid.rows - 1);
  position.columnFraction = x - position.column;
  position.rowFraction = y - position.row;
  return position;
}

// Interpolates along the two rows, then between them. `p` must come from gridPosition on the same
// grid and `values` must hold columns x rows entries, as nothing is checked here. On the last
// column or row the neighbour is the point itself.
double gridValueAt(const GfsGridRequest& grid, const std::vector<float>& values, const GridPosition& p) {
  const int nextColumn = std::min(p.column + 1, grid.columns - 1);
  const int nextRow = std::min(p.row + 1, grid.rows - 1);
  const auto v = [&](int column, int row) { return static_cast<double>(values[indexOf(grid, column, row)]); };
  const double top = v(p.column, p.row) + (v(nextColumn, p.row) - v(p.column, p.row)) * p.columnFraction;
  const double bottom = v(p.column, nextRow) + (v(nextColumn, nextRow) - v(p.column, nextRow)) * p.columnFraction;
  return top + (bottom - top) * p.rowFraction;
}

double levelCoverAt(const GfsGridRequest& grid, int level, double latitude, double longitude) {
  if (!levelExists(grid, level, grid.cloudCover)) return 0;
  const auto position = gridPosition(grid, latitude, longitude);
  if (!position) return 0;
  return std::clamp(gridValueAt(grid, grid.cloudCover[static_cast<std::size_t>(level)], *position), 0.0, 100.0);
}

double levelHeightAt(const GfsGridRequest& grid, int level, double latitude, double longitude) {
  if (!levelExists(grid, level, grid.heights)) return std::numeric_limits<double>::quiet_NaN();
  const std::vector<float>& heights = grid.heights[static_cast<std::size_t>(level)];
  const auto position = gridPosition(grid, latitude, longitude);
  // Outside the grid the level's first value stands in, so a height is still returned where the
  // cover is 0.
  return position ? gridValueAt(grid, heights, *position) : heights.front();
}

double groundHeightAt(const GfsGridRequest& grid, double latitude, double longitude) {
  const auto position = gridPosition(grid, latitude, longitude);
  if (!position) return 0;
  const std::size_t size = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
  double ground = 0;
  if (grid.groundElevation && grid.groundElevation->size() >= size) {
    ground = gridValueAt(grid, *grid.groundElevation, *position);
  } else if (levelExists(grid, 0, grid.heights)) {
    // Without elevations the ground is taken as 200 below the first level's height: 750 gives 550.
    ground = gridValueAt(grid, grid.heights.front(), *position) - 200;
  }
  return ground < 0 ? 0 : ground;  // NaN stays NaN
}

// For each direction and level, the sight line is followed over a flat ground to the point where
// it reaches the level's height, and the cover is read above that point. The largest cover wins,
// not the sum, and brings its own height along. A smoothing pass then softens the steps between
// directions.
GfsGrid computeSkyCloudDome(const GfsGridRequest& grid, double latitude, double longitude) {
  GfsGrid dome;
  dome.grid = grid;
  dome.latitude = latitude;
  dome.longitude = longitude;
  dome.groundHeight = groundHeightAt(grid, latitude, longitude);
  const int levels = static_cast<int>(std::min(grid.cloudCover.size(), grid.heights.size()));
  std::vector<double> heights;
  for (int k = 0; k < levels; ++k) heights.push_back(levelHeightAt(grid, k, latitude, longitude));

  const int nj = GfsGrid::kAzimuthCount;
  const int nl = GfsGrid::kAltitudeCount;
  std::vector<std::vector<double>> opacity(nj, std::vector<double>(nl, 0));
  std::vector<std::vector<double>> base(nj, std::vector<double>(nl, 0));
  for (int j = 0; j < nj; ++j) {
    const double azimuth = 3.0 * j;
    for (int l = 0; l < nl; ++l) {
      const double altitude = 2.0 * l;
      const double t = std::tan(altitude * kDegree);
      double best = 0;
      double bestHeight = 0;
      for (int k = 0; k < levels; ++k) {
        const double above = heights[k] - dome.groundHeight;
        // The negated test also skips levels whose height is NaN.
        if (!(above > 0)) continue;  // below the ground, or unknown
        // The horizon and the zenith rows look at the place itself.
        const double distance = altitude >= 89 || t <= 0 ? 0 : above / t;
        // At 2 degrees a level 5000 m up is met about 143 km away and counts; one 12000 m up would
        // be met at about 344 km and is left out.
        if (distance > kMaxReach) continue;
        double pointLatitude = latitude;
        double pointLongitude = longitude;
        if (distance > 1) {
          const common::GeoPoint point = common::destinationOnSphere(latitude, longitude, azimuth, distance);
          pointLatitude = point.latitude;
          pointLongitude = point.longitude;
        }
        const double w = levelCoverAt(grid, k, pointLatitude, pointLongitude) / 100;
        // On equal cover the level with the lower index stays.
        if (w > best) {
          best = w;
          bestHeight = heights[k];
        }
      }
      if (best >= kMinOpacity) {
        opacity[j][l] = best;
        base[j][l] = bestHeight;
      }
    }
  }

  // One smoothing pass over the 3 x 3 neighbourhood: the azimuths wrap, the altitudes stop at 0 and 90.
  dome.opacity.assign(nj, std::vector<double>(nl, 0));
  dome.baseHeight.assign(nj, std::vector<double>(nl, 0));
  for (int j = 0; j < nj; ++j) {
    for (int l = 0; l < nl; ++l) {
      double weighted = 0, weights = 0, heightSum = 0, opacitySum = 0;
      for (int dj = -1; dj <= 1; ++dj) {
        // Adding nj keeps the index from going negative: for j = 0 the left neighbour is the last
        // azimuth.
        const int jj = (j + dj + nj) % nj;
        for (int dl = -1; dl <= 1; ++dl) {
          const int ll = l + dl;
          if (ll < 0 || ll >= nl) continue;
          // The centre counts twice. Inside the dome the weights add up to 10, so a lone opacity
          // of 0.5 becomes 0.1 in its own cell; on the lowest and highest rows they add up to 7.
          const double weight = dj == 0 && dl == 0 ? 2 : 1;
          const double o = opacity[jj][ll];
          weighted += weight * o;
          weights += weight;
          // Clear neighbours hold height 0 and would drag the average down, so the height is
          // averaged over cloudy ones only, weighted by opacity.
          if (o > 0) {
            heightSum += o * base[jj][ll];
            opacitySum += o;
          }
        }
      }
      dome.opacity[j][l] = weighted / weights;
      dome.baseHeight[j][l] = opacitySum > 0 ? heightSum / opacitySum : 0;
    }
  }
  return dome;
}

// Computed on the first call and kept in the dome, even though that is const; first calls from two
// threads must not overlap. The returned reference lives as long as the dome, and a later change
// to the dome's grid or place is not noticed.
const std::vector<SkyCloudCell>& skyCloudCells(const GfsGrid& dome) {
  if (dome.cellsComputed) return dome.cells;
  // Set before the early returns, so an empty result is remembered too.
  dome.cellsComputed = true;
  std::vector<SkyCloudCell>& cells = dome.cells;
  cells.clear();
  const GfsGridRequest& grid = dome.grid;
  const int levels = static_cast<int>(std::min(grid.cloudCover.size(), grid.heights.size()));
  if (levels == 0 || grid.columns < 1 || grid.rows < 1) return cells;
  for (int k = 0; k < levels; ++k) {
    // One incomplete level empties the whole list; the unchecked indexing further down relies on
    // this.
    if (!levelExists(grid, k, grid.cloudCover) || !levelExists(grid, k, grid.heights)) return cells;
  }
  const double spacing = grid.rows < 2 ? 0.25 : std::abs(grid.lastLatitude - grid.firstLatitude) / (grid.rows - 1);
  // A spacing of 0.25 degrees is about 27.8 km and gives a size of about 21.4 km.
  const double size = spacing * kDegree * kEarthRadius / 1.3;
  const double lastLongitude = unwrappedLastLongitude(grid);
  for (int row = 0; row < grid.rows; ++row) {
    const double latitude =
        grid.rows < 2 ? grid.firstLatitude
                      : grid.firstLatitude + row * (grid.lastLatitude - grid.firstLatitude) / (grid.rows - 1);
    for (int column = 0; column < grid.columns; ++column) {
      const double longitude = wrapped180(
          grid.columns < 2 ? grid.firstLongitude
                           : grid.firstLongitude + column * (lastLongitude - grid.firstLongitude) / (grid.columns - 1));
      // A local flat approximation around the place.
      const double east = wrapped180(longitude - dome.longitude) * kDegree * kEarthRadius * std::cos(dome.latitude * kDegree);
      const double north = (latitude - dome.latitude) * kDegree * kEarthRadius;
      const double distance = std::hypot(east, north);
      if (distance > kMaxReach) continue;
      // With east as the first argument the angle runs clockwise from north: due west comes out as
      // -90 and becomes 270.
      double bearing = std::atan2(east, north) / kDegree;
      if (bearing < 0) bearing += 360;
      const std::size_t index = indexOf(grid, column, row);
      for (int k = 0; k < levels; ++k) {
        const double cover = std::clamp(grid.cloudCover[static_cast<std::size_t>(k)][index] / 100.0, 0.0, 1.0);
        if (!(cover >= kMinOpacity)) continue;
        double base = grid.heights[static_cast<std::size_t>(k)][index];
        double top = 0;
        // With fewer than five levels the height is treated as the middle of the cloud: 2000 spans
        // 1400 to 2600. With more, it is the base and the next level's height is the top.
        if (levels < 5) {
          const double half = base < 3000 ? 600 : base < 6000 ? 1000 : 1200;
          top = base + half;
          base -= half;
        } else {
          top = k + 1 < levels ? grid.heights[static_cast<std::size_t>(k + 1)][index] : base + 500;
          // A next level that is not higher would give an empty or inverted cloud, so it gets a
          // thickness of 20.
          if (!(top > base)) top = base + 20;
        }
        cells.push_back({latitude, longitude, distance, bearing, base, top, cover, size});
      }
    }
  }
  // Farthest first; the stable sort keeps the levels of one grid point, which share a distance, in
  // level order.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const SkyCloudCell& a, const SkyCloudCell& b) { return a.distance > b.distance; });
  return cells;
}

// Rounds to steps of 0.05 degrees: 48.137 gives 963, and nearby places share a key.
std::string coordinateKeyPart(double value) { return std::to_string(std::llround(value * 20)); }

std::string weatherCellKey(double latitude, double longitude) {
  return coordinateKeyPart(latitude) + "_" + coordinateKeyPart(longitude);
}

}  // namespace orvane::viewfinder
