#include "base/decimal_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orvane::base {
namespace {

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string fixedDecimalsText(double value, int fractionDigits) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  // 309 integer digits + point + fraction digits + sign fit.
  char buffer[340 + 64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    fractionDigits);
  if (error != std::errc()) return nonFiniteText(std::nan(""));
  return std::string(buffer, end);
}

double roundedThroughText(double value, int fractionDigits) {
  if (!std::isfinite(value)) return value;
  const std::string text = fixedDecimalsText(value, fractionDigits);
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

std::string shortestDoubleText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  char buffer[340];
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
  }
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, end);
  // "1.5e-07" -> "1.5e-7": the exponent keeps its sign but no leading zeros.
  const auto e = text.find('e');
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return text.substr(0, e + 2) + text.substr(digits);
}

std::string trimmedSixDecimals(double value) {
  if (!std::isfinite(value)) return shortestDoubleText(value);
  std::string text = fixedDecimalsText(value, 6);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace orvane::base
