#include "common/terrain/core/building_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::common::inline terrain {
namespace {

constexpr double kMetresPerDegreeLongitudeAtEquator = 111320.0;
constexpr double kMetresPerDegreeLatitude = 110540.0;
constexpr double kNoAreaLimit = 1e-20;

}  // namespace

std::optional<OutlinePoint> polygonCentroid(std::span<const OutlinePoint> points) {
  if (points.empty()) return std::nullopt;
  const double lat0 = points[0][0];
  const double lng0 = points[0][1];
  double crossSum = 0;
  double latSum = 0;
  double lngSum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OutlinePoint& a = points[i];
    const OutlinePoint& b = points[(i + 1) % points.size()];
    const double cross = (a[1] - lng0) * (b[0] - lat0) - (b[1] - lng0) * (a[0] - lat0);
    crossSum += cross;
    latSum += (a[0] + b[0] - 2 * lat0) * cross;
    lngSum += (a[1] + b[1] - 2 * lng0) * cross;
  }
  if (std::fabs(crossSum) < kNoAreaLimit) {
    OutlinePoint mean{0, 0};
    for (const auto& point : points) {
      mean[0] += point[0];
      mean[1] += point[1];
    }
    const auto count = static_cast<double>(points.size());
    return OutlinePoint{mean[0] / count, mean[1] / count};
  }
  return OutlinePoint{lat0 + latSum / (3 * crossSum), lng0 + lngSum / (3 * crossSum)};
}

std::vector<OutlinePoint> placedOutlinePoints(const BuildingOutline& outline) {
  std::vector<OutlinePoint> points = outline.editedPoints ? *outline.editedPoints : outline.outlinePoints;
  if (outline.eastOffset == 0 && outline.northOffset == 0 && outline.rotation == 0) return points;
  const auto centre = polygonCentroid(points);
  if (!centre) return points;
  const double k = std::cos((*centre)[0] * std::numbers::pi / 180.0) * kMetresPerDegreeLongitudeAtEquator;
  const double a = -outline.rotation * std::numbers::pi / 180.0;
  const double sinA = std::sin(a);
  const double cosA = std::cos(a);
  for (auto& point : points) {
    const double dx = (point[1] - (*centre)[1]) * k;
    const double dy = (point[0] - (*centre)[0]) * kMetresPerDegreeLatitude;
    point = {(*centre)[0] + (dx * sinA + dy * cosA + outline.northOffset) / kMetresPerDegreeLatitude,
             (*centre)[1] + (dx * cosA - dy * sinA + outline.eastOffset) / k};
  }
  return points;
}

std::optional<GeoBox> buildingAreaOutlineBox(const BuildingArea& area) {
  std::optional<GeoBox> box;
  for (const auto& outline : area.outlines) {
    if (outline.excluded) continue;
    for (const auto& point : placedOutlinePoints(outline)) {
      if (!box) {
        box = GeoBox{point[0], point[1], point[0], point[1]};
        continue;
      }
      box->south = std::min(box->south, point[0]);
      box->north = std::max(box->north, point[0]);
      box->west = std::min(box->west, point[1]);
      box->east = std::max(box->east, point[1]);
    }
  }
  return box;
}

}  // namespace orvane::common::terrain
