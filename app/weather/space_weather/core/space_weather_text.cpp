/*
 * Small readers for product texts: trimming, splitting into fields, and reading numbers and month
 * names. The views returned by trimSpace and splitAtWhiteSpace point into the caller's text, which
 * must outlive them. The number readers do not trim, so they expect a clean field such as
 * splitAtWhiteSpace gives.
 */
#include "weather/space_weather/core/space_weather_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvane::weather {

std::string_view trimSpace(std::string_view text) {
  // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitAtWhiteSpace(std::string_view text) {
  std::vector<std::string_view> fields;
  text = trimSpace(text);
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

std::optional<int> lenientInt(std::string_view text) {
  // from_chars takes no leading plus sign, so one is removed first.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Read as long long and narrowed afterwards: "3000000000" parses but is refused here, while
  // still longer numbers already fail in from_chars.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> lenientDouble(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars reads neither a leading "." after a sign nor hex without
  // asking; "inf" and "nan" are no values here.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> monthFromName(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  std::string lower;
  for (char c : text.substr(0, 3)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    // "September" is cut to "sep", found at index 8 and returned as 9. Letters after the third are
    // not checked.
    if (kMonths[i] == lower) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace orvane::weather
