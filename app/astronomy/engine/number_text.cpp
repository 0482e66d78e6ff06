#include "astronomy/engine/number_text.h"

#include <charconv>
#include <cmath>

namespace orvane::astro {

std::string roundTripNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string shortestNumberText(double value) {
  std::string text = roundTripNumberText(value);
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace orvane::astro
