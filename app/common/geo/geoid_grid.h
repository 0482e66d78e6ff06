#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvane::common::inline geo {

// The EGM96 geoid undulations on a 0.25 degree grid: 721 rows (row r at
// latitude 90 - 0.25 r) by 1440 columns (column c at longitude 0.25 c east) of
// signed 16-bit big-endian centimetres, read in place from one byte buffer.
class GeoidGrid {
 public:
  static constexpr int kRows = 721;
  static constexpr int kColumns = 1440;
  static constexpr std::size_t kByteCount = 2u * kRows * kColumns;  // 2,076,480

  // A grid over `bytes`; none unless it holds exactly kByteCount bytes.
  static std::optional<GeoidGrid> fromBytes(std::vector<std::uint8_t> bytes);

  // Undulation (metres) of the stored sample at (row, column).
  double sampleMetres(int row, int column) const;

 private:
  explicit GeoidGrid(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // shared: copies of a grid are cheap
};

// Height of the geoid above the WGS-84 ellipsoid (metres) at a latitude and
// longitude (degrees), bilinear between the four surrounding samples; the
// latitude is clamped to +-90, the longitude taken modulo 360 (column 1439
// blends with column 0). A non-finite coordinate gives NaN.
double geoidUndulation(const GeoidGrid& grid, double latitude, double longitude);

// A geometric (ellipsoid) altitude in feet turned into feet above mean sea level.
double geometricAltitudeMslFeet(const GeoidGrid& grid, double latitude, double longitude, double altitudeFeet);

// geometricAltitudeMslFeet bound to a grid, for code that converts many points:
// (latitude, longitude, altitude feet) -> feet above mean sea level.
using GeometricAltitudeMslFunction = std::function<double(double latitude, double longitude, double altitudeFeet)>;
GeometricAltitudeMslFunction geometricAltitudeMslFunction(GeoidGrid grid);

}  // namespace orvane::common::geo
