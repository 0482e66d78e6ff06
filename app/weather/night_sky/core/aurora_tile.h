#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::weather {

// An aurora forecast on whole degrees: the probability (percent) of each
// cell, longitude 0..359 east, latitude -90..90. Cells the forecast does not
// name hold 0.
class AuroraCells {
 public:
  // From (longitude, latitude, value) points; longitudes are taken modulo
  // 360 and both coordinates rounded to the nearest degree; points off the
  // globe are dropped.
  explicit AuroraCells(const std::vector<std::array<double, 3>>& points);

  // The value of the cell nearest (longitude, latitude), degrees.
  double at(double longitude, double latitude) const;

 private:
  std::vector<float> values_;  // 181 rows of 360, south first
};

// Values under this draw nothing, percent.
inline constexpr double kAuroraVisibleFrom = 3;

// The colour of a probability, 0xAARRGGBB, premultiplied: transparent under
// kAuroraVisibleFrom, then green through yellow to red at 90 % and more,
// growing opaque up to 50 %.
std::uint32_t auroraColour(double value);

// The 256 × 256 pixels (rows top first, 0xAARRGGBB premultiplied) of Web
// Mercator tile (x, y, zoom), each the colour of the cell under the pixel's
// centre; none when no pixel is visible.
std::optional<std::vector<std::uint32_t>> auroraTilePixels(const AuroraCells& cells, int x, int y, int zoom);

}  // namespace orvane::weather
