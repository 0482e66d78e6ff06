#include "common/format/plus_code.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::common::inline format {
namespace {

constexpr char kAlphabet[] = "23456789CFGHJMPQRVWX";
constexpr std::int64_t kBase = 20;
// Cells per degree at 10 digits: five pairs of base 20, the first of 20°.
constexpr double kCellsPerDegree = 8000;
constexpr std::int64_t kLatitudeCells = 180 * 8000;
constexpr std::int64_t kLongitudeCells = 360 * 8000;

// Degrees scaled to whole cells. Rounding at a millionth of a cell before the
// floor keeps values like 0.35 * 8000 = 2799.9999999 in the cell they name.
std::int64_t cells(double degreesFromOrigin) {
  return static_cast<std::int64_t>(std::floor(std::round(degreesFromOrigin * kCellsPerDegree * 1e6) / 1e6));
}

}  // namespace

std::string formatPlusCode(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return "";
  // The north pole belongs to the cell below it.
  std::int64_t lat = std::clamp<std::int64_t>(cells(std::clamp(latitude, -90.0, 90.0) + 90), 0, kLatitudeCells - 1);
  double wrapped = std::fmod(longitude + 180, 360);
  if (wrapped < 0) wrapped += 360;
  const std::int64_t lng = cells(wrapped) % kLongitudeCells;
  std::int64_t lngRest = lng;
  std::string digits(10, '2');
  for (int pair = 4; pair >= 0; --pair) {
    digits[static_cast<std::size_t>(2 * pair)] = kAlphabet[lat % kBase];
    digits[static_cast<std::size_t>(2 * pair + 1)] = kAlphabet[lngRest % kBase];
    lat /= kBase;
    lngRest /= kBase;
  }
  return digits.substr(0, 8) + "+" + digits.substr(8);
}

}  // namespace orvane::common::format
