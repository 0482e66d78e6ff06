#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvane::base {
namespace {

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

constexpr int kMaxDecimals = 20;

// Enough for the integer digits of the largest double, kMaxDecimals + 1
// decimals and a sign.
using Buffer = std::array<char, 352>;

std::string toFixedChars(double value, int decimals) {
  Buffer buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  return std::string(buffer.data(), result.ptr);
}

// True when the double lies exactly halfway between two texts of `decimals`
// decimals. A double is an odd integer over 2^k; it is such a tie exactly when
// k == decimals + 1 (then value * 10^decimals is an odd multiple of 1/2).
bool isHalfwayAt(double value, int decimals) {
  if (value == 0) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int k = 53 - exponent - std::countr_zero(mantissa);
  return k == decimals + 1;
}

// Adds one unit in the last digit to the magnitude of a decimal text.
void incrementMagnitude(std::string& text) {
  for (auto i = text.size(); i-- > 0;) {
    char& c = text[i];
    if (c == '.') continue;
    if (c == '-') {
      text.insert(i + 1, 1, '1');
      return;
    }
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  text.insert(0, 1, '1');
}

}  // namespace

std::string roundedText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  const double r = std::round(value);
  if (r == 0) return "0";
  return toFixedChars(r, 0);
}

std::string fixedTextTiesAway(double value, int decimals) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (!isHalfwayAt(value, decimals)) return toFixedChars(value, decimals);
  // The text with one more decimal is exact and ends in 5; the standard
  // conversion would round that half to even, so drop it and round up by hand.
  std::string text = toFixedChars(value, decimals + 1);
  text.pop_back();
  if (text.back() == '.') text.pop_back();
  incrementMagnitude(text);
  return text;
}

std::string fixedTextTiesEven(double value, int decimals) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  // The standard conversion rounds the exact value, and its ties to even.
  return toFixedChars(value, std::clamp(decimals, 0, kMaxDecimals));
}

double roundedTiesEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const std::string text = fixedTextTiesEven(value, decimals);
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

std::string wholeOrOneDecimalText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  return value == std::trunc(value) ? roundedText(value) : fixedTextTiesAway(value, 1);
}

std::string trimmedSixDecimals(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::string text = fixedTextTiesEven(value, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string shortestDecimalText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  Buffer buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

std::string shortestDoubleText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
    std::string text = shortestDecimalText(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
  }
  Buffer buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  const std::string text(buffer.data(), result.ptr);
  // "1.5e-07" -> "1.5e-7": the exponent keeps its sign but no leading zeros.
  const auto e = text.find('e');
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return text.substr(0, e + 2) + text.substr(digits);
}

std::string zeroPadded(long long value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace orvane::base
