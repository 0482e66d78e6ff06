/*
 * Converts between lens numbers and text: two formatters share one fixed-decimals helper, and a
 * strict parser takes a text only as a whole.
 */
#include "common/settings/core/focal_length_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::common::inline settings {

namespace {

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

std::string formatFocalLength(double focalLengthMm) {
  const double whole = std::round(focalLengthMm);
  // 49.97 is 0.03 off 50 and prints "50"; 50.3 is 0.3 off and prints "50.3".
  return std::fabs(focalLengthMm - whole) >= 0.05 ? fixed(focalLengthMm, 1) : fixed(whole, 0);
}

std::string formatAngleOfView(double degrees) {
  const int decimals = degrees >= 10 ? 1 : degrees >= 1 ? 2 : 3;
  std::string text = fixed(degrees, decimals);
  // Only zeros after a point may go; a text without one, such as "inf", stays whole.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::optional<double> parseDecimalEntry(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // from_chars takes no leading plus; a typed "+50" is still a number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "50mm" parses but stops before the end of the text, and from_chars accepts "inf" and "nan", so
  // both tests are needed.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace orvane::common::inline settings
