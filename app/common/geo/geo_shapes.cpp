#include "common/geo/geo_shapes.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kMetresPerDegree = 111320.0;
// One degree on the mean sphere of radius 6,371,008.8 m.
constexpr double kMeanMetresPerDegree = 111195.0802335329;
constexpr int kCircleSegments = 64;

bool isFinitePoint(const GeoPoint& point) { return std::isfinite(point.latitude) && std::isfinite(point.longitude); }

// A cell row or column: the floor of the coordinate within the globe's range,
// so that the count of cells stays bounded whatever the box.
int degreeCellOf(double degrees, double limit) {
  return static_cast<int>(std::floor(std::clamp(degrees, -limit, limit)));
}

}  // namespace

std::vector<GeoPoint> circlePoints(const GeoPoint& centre, int count, double radiusMetres) {
  const double lngScale = std::fabs(std::cos(base::toRadians(centre.latitude))) * kMetresPerDegree;
  std::vector<GeoPoint> points;
  if (lngScale < 1e-6 || count <= 0 || !isFinitePoint(centre) || !std::isfinite(radiusMetres)) return points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int j = 0; j < count; ++j) {
    const double theta = j * 2 * base::kPi / count;
    points.push_back({centre.latitude + radiusMetres / kMetresPerDegree * std::sin(theta),
                      centre.longitude + radiusMetres / lngScale * std::cos(theta)});
  }
  const GeoPoint first = points.front();
  const GeoPoint last = points.back();
  if (std::fabs(first.latitude - last.latitude) >= 1e-12 || std::fabs(first.longitude - last.longitude) >= 1e-12) {
    points.push_back(first);
  }
  return points;
}

std::vector<GeoPoint> makeCirclePolygon(const GeoPoint& centre, double radiusMetres) {
  return circlePoints(centre, kCircleSegments, radiusMetres);
}

std::vector<GeoPoint> circleRingClosed(const GeoPoint& centre, double radiusMetres) {
  std::vector<GeoPoint> points;
  if (!isFinitePoint(centre) || !std::isfinite(radiusMetres)) return points;
  const double k = std::clamp(std::fabs(std::cos(base::toRadians(centre.latitude))), 0.000001, 1.0);
  points.reserve(kCircleSegments + 1);
  for (int j = 0; j <= kCircleSegments; ++j) {
    const double theta = j * 2 * base::kPi / kCircleSegments;
    points.push_back({centre.latitude + radiusMetres / kMetresPerDegree * std::sin(theta),
                      centre.longitude + radiusMetres / (k * kMetresPerDegree) * std::cos(theta)});
  }
  // sin and cos of 2pi are not exactly those of 0; the ring must close exactly.
  points.back() = points.front();
  return points;
}

std::vector<GeoPoint> circleRingOpen(const GeoPoint& centre, double radiusMetres) {
  std::vector<GeoPoint> points;
  if (!isFinitePoint(centre) || !std::isfinite(radiusMetres)) return points;
  const double k = std::clamp(std::fabs(std::cos(base::toRadians(centre.latitude))), 0.01, 1.0);
  points.reserve(kCircleSegments);
  for (int j = 0; j < kCircleSegments; ++j) {
    const double theta = j * 2 * base::kPi / kCircleSegments;
    points.push_back({centre.latitude + radiusMetres / kMetresPerDegree * std::cos(theta),
                      centre.longitude + radiusMetres / (k * kMetresPerDegree) * std::sin(theta)});
  }
  return points;
}

std::vector<DegreeCell> degreeCellsInBox(double north, double east, double south, double west) {
  std::vector<DegreeCell> cells;
  if (!std::isfinite(north) || !std::isfinite(east) || !std::isfinite(south) || !std::isfinite(west)) return cells;
  const int latFrom = degreeCellOf(south, 90);
  const int latTo = degreeCellOf(north, 90);
  const int lngFrom = degreeCellOf(west, 180);
  const int lngTo = degreeCellOf(east, 180);
  for (int lat = latFrom; lat <= latTo; ++lat) {
    for (int lng = lngFrom; lng <= lngTo; ++lng) cells.push_back({lat, lng});
  }
  return cells;
}

std::optional<GeoBox> boxAroundPointMeanViviz(const GeoPoint& centre, double halfSizeMetres) {
  if (!isFinitePoint(centre) || !std::isfinite(halfSizeMetres)) return std::nullopt;
  const double k = std::max(std::fabs(std::cos(base::toRadians(centre.latitude))), 0.000001);
  const double dLat = halfSizeMetres / kMeanMetresPerDegree;
  const double dLng = halfSizeMetres / (k * kMeanMetresPerDegree);
  const GeoBox box{centre.latitude - dLat, centre.longitude - dLng, centre.latitude + dLat, centre.longitude + dLng};
  if (box.south < -90 || box.north > 90 || box.west < -180 || box.east > 180) return std::nullopt;
  return box;
}

bool hasLeftLoadedArea(const LoadedAreaState& area, const GeoPoint& viewCentre, double metresPerPixel) {
  if (!area.hasLoadedList || !area.loadedCentre) return false;
  const GeoPoint& loaded = *area.loadedCentre;
  const GeoBox box = boxAroundPointMeanViviz(loaded, metresPerPixel * 512).value_or(GeoBox{-90, -180, 90, 180});
  const double halfHeight = (box.north - box.south) / 2;
  const double halfWidth = (box.east - box.west) / 2;
  return std::fabs(viewCentre.latitude - loaded.latitude) > halfHeight ||
         std::fabs(viewCentre.longitude - loaded.longitude) > halfWidth;
}

}  // namespace orvane::common::geo
