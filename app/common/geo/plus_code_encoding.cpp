#include "common/geo/plus_code_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::common {
namespace {

constexpr char kDigits[] = "23456789CFGHJMPQRVWX";

}  // namespace

std::string encodePlusCode(double latitude, double longitude) {
  latitude = std::clamp(latitude, -90.0, 90.0);
  while (longitude < -180) longitude += 360;
  while (longitude >= 180) longitude -= 360;
  // Whole units of the fifteenth digit: 1/25000000 degree of latitude and
  // 1/8192000 of longitude. Working in integers from here keeps a value such
  // as 0.35 degrees in the cell it names.
  auto l = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor((latitude + 90) * 25000000)), 4499999999);
  auto g = static_cast<std::int64_t>(std::floor((longitude + 180) * 8192000));
  // The five grid digits (rows of 5, columns of 4) are not written; they only
  // reduce the numbers to the units of the tenth digit.
  for (int i = 0; i < 5; ++i) {
    l /= 5;
    g /= 4;
  }
  std::string digits(10, '2');
  for (int pair = 4; pair >= 0; --pair) {
    digits[static_cast<std::size_t>(2 * pair)] = kDigits[l % 20];
    digits[static_cast<std::size_t>(2 * pair + 1)] = kDigits[g % 20];
    l /= 20;
    g /= 20;
  }
  return digits.substr(0, 8) + "+" + digits.substr(8);
}

}  // namespace orvane::common
