#include "camera/drivers/core/format_choice_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvane::camera {
namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Three significant digits, written in positional form unless the exponent
// lies below -6 or at 3 and above, where the digits go before "e".
std::string threeSignificant(double value) {
  if (value == 0) return "0.00";
  char text[64];
  std::snprintf(text, sizeof text, "%.2e", value);
  std::string scientific = text;
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < -6 || exponent >= 3) {
    const std::string sign = exponent < 0 ? "-" : "+";
    return scientific.substr(0, e) + "e" + sign + std::to_string(std::abs(exponent));
  }
  return fixed(value, 2 - exponent);
}

}  // namespace

std::string formatChoiceValue(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return "?";
  const double v = *value;
  if (v >= 100) return fixed(v, 0);
  if (v >= 1) return v == std::floor(v) ? fixed(v, 0) : fixed(v, 2);
  return threeSignificant(v);
}

}  // namespace orvane::camera
