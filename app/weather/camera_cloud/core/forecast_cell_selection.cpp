/*
 * Chooses which forecast lattice cells to request for a camera and the cloud areas it sees. The
 * areas are first projected to planar offsets around the camera, then a latitude and longitude box
 * wide enough for them is scanned row by row. Each centre is tested against the radius and the
 * rings with a margin. Cells near the camera are kept at full density, while farther ones are
 * thinned more strongly on each pass until the list is short enough or the thinning limit is
 * reached.
 */
#include "weather/camera_cloud/core/forecast_cell_selection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::weather {
namespace {

constexpr double kRowStep = 0.25;
constexpr double kSphereRadius = 6'371'000;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kReachPadding = 244'628.84;    // 2.2 degrees
constexpr double kNearCellMargin = 41'698.10;   // 1.5 cells of 0.25 degree
constexpr double kThinCellMargin = 61'157.21;   // 2.2 cells of 0.25 degree, per thinning step
constexpr double kThinningDistance = 200'000;
constexpr std::size_t kMostCells = 900;

long long floorModulo(long long value, long long modulus) {
  const long long rest = value % modulus;
  return rest < 0 ? rest + modulus : rest;
}

PlanarOffset planarFrom(const GeoPoint& camera, const GeoPoint& point) {
  const DistanceAndBearing db = distanceAndBearing(camera, point);
  const double b = db.bearing / kDegrees;
  return {db.distance * std::sin(b), db.distance * std::cos(b)};
}

}  // namespace

double forecastColumnStep(double latitude) {
  const double c = std::abs(std::cos(latitude / kDegrees));
  // Avoids dividing by a cosine near zero; the result equals the upper limit of 8 steps. Elsewhere
  // latitude 60 gives 1 / 0.5 = 2 steps, or 0.5 degrees.
  if (c < 0.05) return 2;
  return 0.25 * std::clamp(std::round(1 / c), 1.0, 8.0);
}

CloudCellContext cloudCellContext(const GeoPoint& camera, const std::vector<std::vector<GeoPoint>>& rings,
                                  double radius) {
  CloudCellContext context{camera, radius, {}};
  for (const std::vector<GeoPoint>& ring : rings) {
    // Fewer than three points enclose no area.
    if (ring.size() < 3) continue;
    std::vector<PlanarOffset> planar;
    planar.reserve(ring.size());
    for (const GeoPoint& point : ring) planar.push_back(planarFrom(camera, point));
    context.rings.push_back(std::move(planar));
  }
  return context;
}

bool cloudCellTest(const CloudCellContext& context, const GeoPoint& centre, double margin) {
  const PlanarOffset offset = planarFrom(context.camera, centre);
  // The margin admits cells whose centre lies outside but which may still reach into the area.
  if (offsetLength(offset) <= context.radius + margin) return true;
  for (const std::vector<PlanarOffset>& ring : context.rings) {
    if (pointInPolygon(ring, offset) || distanceToPolygonEdges(ring, offset) <= margin) return true;
  }
  return false;
}

ForecastCellSelection selectForecastCells(const GeoPoint& camera, const std::vector<std::vector<GeoPoint>>& rings,
                                          double radius) {
  const double step = forecastColumnStep(camera.latitude);
  const CloudCellContext context = cloudCellContext(camera, rings, radius);
  double reach = radius;
  for (const std::vector<PlanarOffset>& ring : context.rings) {
    for (const PlanarOffset& point : ring) reach = std::max(reach, offsetLength(point));
  }
  // With no rings and a radius of 200 km, e is about 4.0 degrees.
  const double e = (reach + kReachPadding) / kSphereRadius * kDegrees;
  const auto firstRow = static_cast<long long>(std::floor((camera.latitude - e) / kRowStep));
  const auto lastRow = static_cast<long long>(std::ceil((camera.latitude + e) / kRowStep));
  // Uses the latitude of the box's poleward edge, where a degree of longitude is shortest, so that
  // the box is wide enough there too. The limits keep the division finite near a pole.
  const double c = std::clamp(std::cos(std::min(std::abs(camera.latitude) + e, 89.0) / kDegrees), 0.02, 1.0);
  const double ew = std::min(e / c, 180.0);
  // Columns are not wrapped, so near the antimeridian a cell's centre longitude can lie beyond 180
  // or -180.
  const auto firstColumn = static_cast<long long>(std::floor((camera.longitude - ew) / step));
  const auto lastColumn = static_cast<long long>(std::ceil((camera.longitude + ew) / step));

  ForecastCellSelection selection{camera, step, {}, 2};
  for (int v = 2;; v *= 2) {
    selection.cells.clear();
    selection.thinning = v;
    for (long long row = firstRow; row <= lastRow; ++row) {
      const double latitude = row * kRowStep;
      // Near a pole the box runs past it, and such rows have no place on the globe.
      if (latitude < -90 || latitude > 90) continue;
      for (long long column = firstColumn; column <= lastColumn; ++column) {
        const CloudForecastCell cell{row, column, step};
        const GeoPoint centre = cell.centre();
        double margin = kNearCellMargin;
        if (distanceAndBearing(camera, centre).distance > kThinningDistance) {
          // Multiples of v are counted from the lattice's origin, not from the camera, so the
          // coarser choice does not shift with small camera moves. The margin grows with v to
          // bridge the wider gaps: v = 4 gives about 245 km.
          if (floorModulo(row, v) != 0 || floorModulo(column, v) != 0) continue;
          margin = v * kThinCellMargin;
        }
        if (cloudCellTest(context, centre, margin)) selection.cells.push_back(cell);
      }
    }
    // Doubling from 2 reaches 16 exactly, which ends the loop even if the list is still too long.
    // Cells within the thinning distance are not reduced by any pass.
    if (selection.cells.size() <= kMostCells || v == 16) break;
  }
  return selection;
}

}  // namespace orvane::weather
