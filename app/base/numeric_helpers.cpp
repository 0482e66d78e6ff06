#include "base/numeric_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace orvane::base {

double roundToDecimals(int decimals, double value) {
  decimals = std::min(decimals, 18);
  double p = 1;
  if (decimals >= 0) {
    // An exact power of ten: 10^18 still fits the double's 53-bit mantissa
    // times a power of two.
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    p = static_cast<double>(power);
  } else {
    p = std::pow(10.0, decimals);
  }
  return std::round(value * p) / p;
}

double snapToNearest(std::span<const double> values, double x) {
  if (values.empty()) throw std::out_of_range("No element");
  double best = values.front();
  double bestDistance = std::fabs(best - x);
  for (double v : values) {
    const double distance = std::fabs(v - x);
    if (distance < bestDistance) {
      best = v;
      bestDistance = distance;
    }
  }
  return best;
}

double snapToNearest(std::initializer_list<double> values, double x) {
  return snapToNearest(std::span<const double>(values.begin(), values.size()), x);
}

double sheetContentWidth(double screenWidth) {
  const double width = screenWidth >= 480 ? screenWidth - 24 : screenWidth;
  return std::min(width, 640.0);
}

}  // namespace orvane::base
