/*
 * Looks up cloud cover and ground elevation at points of a sparse grid whose cells sit in a hash
 * map under row and column keys. A point is wrapped in longitude, turned into lattice units and
 * interpolated from the surrounding nodes. NaN stands for a missing value throughout, and it is
 * what makes a look-up move on from the dense lattice to the coarse one and then to its last
 * fallback. Each look-up only reads the grid it is given.
 */
#include "weather/camera_cloud/core/cloud_grid.h"

#include <algorithm>
#include <vector>

namespace orvane::weather {
namespace {

constexpr double kRowStep = 0.25;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CellIndex {
  long long row = 0;
  long long column = 0;
};

// Rounds to the closest cell, unlike latticeCell, which rounds down: latitude 50.1 is 200.4 rows
// and gives row 200.
CellIndex cellOf(const CloudGrid& grid, const GeoPoint& point) {
  return {std::llround(point.latitude / kRowStep), std::llround(wrapLongitudeNear(grid, point.longitude) / grid.longitudeStep)};
}

bool numeric(const std::optional<double>& value) { return value && !std::isnan(*value); }

double bandValue(const CloudGridCell& cell, CloudBand band) {
  // The enum value is the array index, so the order of CloudBand must match the order of the
  // values in a cell.
  const std::optional<double>& value = cell.values[static_cast<std::size_t>(band)];
  return numeric(value) ? *value : kNaN;
}

// Which value of a cell a look-up reads: a band's cover, or the ground
// elevation when `band` is none.
struct Selector {
  std::optional<CloudBand> band{};

  double operator()(const CloudGridCell& cell) const { return band ? bandValue(cell, *band) : cell.elevation; }
};

// The point in lattice units of stride s: (y, x) with node (m, n) at integers.
struct LatticePosition {
  double y = 0;
  double x = 0;
};

LatticePosition latticePosition(const CloudGrid& grid, const GeoPoint& point, int stride) {
  // With stride 4, latitude 50.1 is 200.4 dense rows and so 50.1 coarse rows.
  return {point.latitude / kRowStep / stride, wrapLongitudeNear(grid, point.longitude) / grid.longitudeStep / stride};
}

// The lattice node south-west of the point and the point's fractions (u east,
// v north) across the cell it opens.
struct LatticeCell {
  long long m = 0;
  long long n = 0;
  double u = 0;
  double v = 0;
};

LatticeCell latticeCell(const CloudGrid& grid, const GeoPoint& point, int stride) {
  const LatticePosition p = latticePosition(grid, point, stride);
  // Rounding down and not toward zero keeps the fractions within 0..1 for negative positions: -0.3
  // gives node -1 and fraction 0.7.
  const double mFloor = std::floor(p.y);
  const double nFloor = std::floor(p.x);
  return {static_cast<long long>(mFloor), static_cast<long long>(nFloor), p.x - nFloor, p.y - mFloor};
}

// A point with an unknown coordinate lies on no lattice cell.
bool usable(const CloudGrid& grid, const GeoPoint& point, int stride) {
  // Checked before any lattice arithmetic, because a zero step or stride would divide by zero and
  // a non-finite position cannot be converted to an integer index.
  return grid.longitudeStep > 0 && stride > 0 && std::isfinite(point.latitude) && std::isfinite(point.longitude);
}

// The dense lattice, then the far-zone one when it differs.
std::vector<int> strides(const CloudGrid& grid) {
  // With a search radius of 1 both lattices are the same, so a second pass would only repeat the
  // first.
  if (grid.searchRadius > 1) return {1, grid.searchRadius};
  return {1};
}

// The selected value at lattice node (m, n) of stride s, the cell (m s, n s);
// NaN when the cell is missing or has no numeric value.
double latticeNode(const CloudGrid& grid, long long m, long long n, int stride, Selector select) {
  const auto cell = grid.cells.find(cloudGridKey(m * stride, n * stride));
  return cell == grid.cells.end() ? kNaN : select(cell->second);
}

// With a = 20, b = 40, c = 60, d = 80, u = 0.5 and v = 0.25, lower is 30, upper is 70 and the
// result is 40. All four nodes are needed even when the point lies exactly on one, because NaN
// times 0 is still NaN.
double bilinearAt(const CloudGrid& grid, const GeoPoint& point, int stride, Selector select) {
  if (!usable(grid, point, stride)) return kNaN;
  const auto [m, n, u, v] = latticeCell(grid, point, stride);
  const double a = latticeNode(grid, m, n, stride, select);
  const double b = latticeNode(grid, m, n + 1, stride, select);
  const double c = latticeNode(grid, m + 1, n, stride, select);
  const double d = latticeNode(grid, m + 1, n + 1, stride, select);
  // NaN arithmetic carries a missing node through to the result.
  const double lower = a + (b - a) * u;
  const double upper = c + (d - c) * u;
  return lower + (upper - lower) * v;
}

double valueAtLevels(const CloudGrid& grid, const GeoPoint& point, Selector select) {
  for (const int stride : strides(grid)) {
    const double value = bilinearAt(grid, point, stride, select);
    if (!std::isnan(value)) return value;
  }
  // The nearest cell is picked by position alone, so if it lacks the value the result is NaN even
  // when another neighbour has one.
  const CloudGridCell* nearest = nearestCloudCell(grid, point);
  return nearest == nullptr ? kNaN : select(*nearest);
}

}  // namespace

std::string cloudGridKey(long long row, long long column) { return std::to_string(row) + ":" + std::to_string(column); }

double wrapLongitudeNear(const CloudGrid& grid, double longitude) {
  const double low = grid.referenceLongitude - 180;
  // With reference 170 the range starts at -10, so longitude -175 gives -1 turns and becomes 185.
  // Points on both sides of the 180 degree meridian thus get neighbouring columns.
  double turns = std::floor((longitude - low) / 360);
  return longitude - turns * 360;
}

double cloudBilinearAt(const CloudGrid& grid, const GeoPoint& point, int stride, CloudBand band) {
  return bilinearAt(grid, point, stride, Selector{band});
}

// The curve can overshoot its inputs: 0, 100, 100, 0 at t = 0.5 gives 112.5, which is why
// cloudCoverAt clamps the bicubic result.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
  return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

double cloudBicubicAt(const CloudGrid& grid, const GeoPoint& point, int stride, CloudBand band) {
  if (!usable(grid, point, stride)) return kNaN;
  const auto [m, n, u, v] = latticeCell(grid, point, stride);
  std::array<double, 4> rows{};
  // Interpolates four rows along longitude by u, then joins the four results along latitude by v.
  // The point lies between the second and third node each way, hence the range -1 to 2.
  for (int i = -1; i <= 2; ++i) {
    std::array<double, 4> nodes{};
    for (int j = -1; j <= 2; ++j) {
      nodes[j + 1] = latticeNode(grid, m + i, n + j, stride, Selector{band});
      // One missing node spoils the whole result, so the remaining look-ups are skipped.
      if (std::isnan(nodes[j + 1])) return kNaN;
    }
    rows[i + 1] = catmullRom(nodes[0], nodes[1], nodes[2], nodes[3], u);
  }
  return catmullRom(rows[0], rows[1], rows[2], rows[3], v);
}

// The returned pointer refers to a cell inside the grid, so it must not outlive the grid or that
// cell's entry.
const CloudGridCell* nearestCloudCell(const CloudGrid& grid, const GeoPoint& point) {
  if (!usable(grid, point, 1)) return nullptr;
  const CellIndex centre = cellOf(grid, point);
  const CloudGridCell* best = nullptr;
  int bestOffset = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const auto cell = grid.cells.find(cloudGridKey(centre.row + dr, centre.column + dc));
      if (cell == grid.cells.end()) continue;
      const int offset = dr * dr + dc * dc;
      // The strict comparison keeps the first of equals: with no centre cell, the one a row south
      // wins over the one a column east, both at offset 1.
      if (best == nullptr || offset < bestOffset) {
        best = &cell->second;
        bestOffset = offset;
      }
    }
  }
  return best;
}

double cloudValueAtLevels(const CloudGrid& grid, const GeoPoint& point, CloudBand band) {
  return valueAtLevels(grid, point, Selector{band});
}

double cloudGroundElevationAt(const CloudGrid& grid, const GeoPoint& point) {
  return valueAtLevels(grid, point, Selector{});
}

// Bicubic is tried on both lattices before bilinear on either, so a smooth coarse value is
// preferred to a dense bilinear one.
double cloudCoverAt(const CloudGrid& grid, CloudBand band, const GeoPoint& point) {
  for (const int stride : strides(grid)) {
    const double value = cloudBicubicAt(grid, point, stride, band);
    if (!std::isnan(value)) return std::clamp(value, 0.0, 100.0);
  }
  for (const int stride : strides(grid)) {
    const double value = cloudBilinearAt(grid, point, stride, band);
    // Bilinear weights lie within 0..1, so the result stays between its nodes and cannot overshoot
    // as the spline does.
    if (!std::isnan(value)) return value;
  }
  return kNaN;
}

CloudCoverageStatus cloudCoverageStatus(const CloudGrid& grid, CloudBand band, const GeoPoint& point) {
  if (!std::isnan(cloudValueAtLevels(grid, point, band))) return CloudCoverageStatus::known;
  // cellOf divides by the step, so a step that is not positive has to be turned away first.
  if (!(grid.longitudeStep > 0)) return CloudCoverageStatus::outside;
  const CellIndex centre = cellOf(grid, point);
  const int k = grid.searchRadius;
  // The scan visits (2k + 1) squared cells, 81 for a radius of 4, and stops at the first that
  // lacks the value.
  for (int dr = -k; dr <= k; ++dr) {
    for (int dc = -k; dc <= k; ++dc) {
      const auto cell = grid.cells.find(cloudGridKey(centre.row + dr, centre.column + dc));
      if (cell == grid.cells.end()) continue;
      if (!numeric(cell->second.values[static_cast<std::size_t>(band)])) return CloudCoverageStatus::missing;
    }
  }
  // Reached also when cells with values lie nearby but none could serve the point, such as a
  // single cell three rows away with a search radius of 4.
  return CloudCoverageStatus::outside;
}

}  // namespace orvane::weather
