/*
 * Handles the text of a typed duration: picks the unit it opens in, rewrites it when the unit
 * changes and turns it into base units on commit. Conversion and commit both read through
 * parseEntryNumber, so they agree on which text is a number.
 */
#include "planning/exposure/core/interval_entry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::planning {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string formatEntryNumber(double value) {
  if (!std::isfinite(value)) return {};
  // "%.0f" writes the largest double with 309 digits, which this buffer holds.
  char text[400];
  if (value == std::trunc(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

std::optional<double> parseEntryNumber(std::string_view text) {
  const std::string_view body = trimmed(text);
  if (body.empty()) return std::nullopt;
  double value = 0;
  const char* end = body.data() + body.size();
  const auto result = std::from_chars(body.data(), end, value);
  // Infinity and NaN are spelt in letters, which no typed duration holds.
  if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

int initialEntryUnit(const std::vector<double>& factors, double current) {
  if (factors.empty()) return -1;
  int selected = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    // No early exit, so the last match wins: factors 1, 60, 3600 with 90 select index 1.
    if (factors[i] <= current) selected = static_cast<int>(i);
  }
  return selected;
}

std::optional<std::string> convertEntryText(std::string_view text, double fromFactor, double toFactor) {
  const auto value = parseEntryNumber(text);
  if (!value) return std::nullopt;
  // The result is rounded to two decimals, so switching back can differ: 100 from factor 1 to 60
  // gives "1.67", which returns as "100.2".
  return formatEntryNumber(*value * fromFactor / toFactor);
}

std::optional<double> committedEntryValue(std::string_view text, double factor) {
  const auto value = parseEntryNumber(text);
  if (!value || !(*value > 0)) return std::nullopt;
  return *value * factor;
}

}  // namespace orvane::planning
