#include "common/geo/geo_box.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvane::common::inline geo {
namespace {

constexpr double kMetresPerDegreeLongitudeAtEquator = 111320.0;
constexpr double kMetresPerDegreeLatitude = 110540.0;
constexpr int kOutlineTileZoom = 14;
constexpr double kOutlineTilesPerSide = 16384.0;  // 2^14
// Far beyond any real tile; keeps the conversion to an integer defined.
constexpr double kLargestTileNumber = 1e15;

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Tile column and row as whole numbers; the row is not finite at a pole.
double tileColumn(double longitude) { return std::floor((longitude + 180.0) / 360.0 * kOutlineTilesPerSide); }

double tileRow(double latitude) {
  const double phi = toRadians(latitude);
  return std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 *
                    kOutlineTilesPerSide);
}

}  // namespace

double GeoBox::widthMeters() const {
  return (east - west) * kMetresPerDegreeLongitudeAtEquator * std::cos(toRadians((south + north) / 2.0));
}

double GeoBox::areaKm2() const { return widthMeters() * (north - south) * kMetresPerDegreeLatitude / 1000000.0; }

bool GeoBox::contains(const GeoPoint& point) const {
  return south <= point.latitude && point.latitude <= north && west <= point.longitude && point.longitude <= east;
}

bool GeoBox::contains(const GeoBox& other) const {
  return south <= other.south && north >= other.north && west <= other.west && east >= other.east;
}

bool GeoBox::overlaps(const GeoBox& other) const {
  return west < other.east && other.west < east && south < other.north && other.south < north;
}

std::vector<std::string> outlineTileKeysForBox(const GeoBox& box) {
  std::vector<std::string> keys;
  const double corners[] = {tileColumn(box.west), tileRow(box.north), tileColumn(box.east), tileRow(box.south)};
  for (const double value : corners) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestTileNumber) return keys;
  }
  const auto x1 = static_cast<std::int64_t>(corners[0]);
  const auto y1 = static_cast<std::int64_t>(corners[1]);
  const auto x2 = static_cast<std::int64_t>(corners[2]);
  const auto y2 = static_cast<std::int64_t>(corners[3]);
  const std::string prefix = std::to_string(kOutlineTileZoom) + "/";
  for (std::int64_t x = x1; x <= x2; ++x) {
    for (std::int64_t y = y1; y <= y2; ++y) keys.push_back(prefix + std::to_string(x) + "/" + std::to_string(y));
  }
  return keys;
}

}  // namespace orvane::common::geo
