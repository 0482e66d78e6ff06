/*
 * Reads loosely typed JSON values as integers, doubles, dates, points and heights, answering none
 * where a value does not fit. The integer and double readers are the base: dates go through the
 * first and the two coordinates of a point through the second. Numeric texts are trimmed before
 * they are parsed. The functions share no state, so they can be called in any order.
 */
#include "planning/map_settings/core/stored_value_readers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/text_trim.h"
#include "common/format/core/loose_number.h"

namespace orvane::planning {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> integerText(std::string_view text) {
  text = base::trimmedText(text);
  // from_chars takes a leading minus but not a plus, so a plus is dropped first: "+12" reads as
  // 12.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "12.5" stops at the point and gives none. A number beyond
  // 64 bits gives none through ec.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> readLenientInt(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // An unsigned value above INT64_MAX would turn negative in the signed read below, so it is
    // refused first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    // Truncation goes toward zero, so -2.9 becomes -2. The range test has to come before the cast,
    // which is undefined for NaN, infinity and values outside 64 bits; -2^63 itself is exact and
    // passes.
    const double number = std::trunc(value.get<double>());
    // 2^63 is the first double beyond the range.
    if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) return integerText(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> readLenientDouble(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return common::parseDecimalText(base::trimmedText(value.get_ref<const std::string&>()));
  return std::nullopt;
}

std::optional<base::DateTime> readMillisecondsDate(const nlohmann::json& value) {
  const std::optional<std::int64_t> ms = readLenientInt(value);
  // The limits are microseconds and are divided down for the comparison; multiplying the
  // milliseconds up instead could overflow.
  if (!ms || *ms > base::DateTime::kMaxMicrosecondsSinceEpoch / 1000 ||
      *ms < base::DateTime::kMinMicrosecondsSinceEpoch / 1000) {
    return std::nullopt;
  }
  return base::DateTime::fromMillisecondsSinceEpoch(*ms);
}

std::optional<common::GeoPoint> readPointFromKeys(const nlohmann::json* object, std::string_view latitudeKey,
                                                  std::string_view longitudeKey) {
  if (!object || !object->is_object()) return std::nullopt;
  const auto latitude = object->find(latitudeKey);
  const auto longitude = object->find(longitudeKey);
  // A point needs both coordinates, so one missing key gives none rather than a zero.
  if (latitude == object->end() || longitude == object->end()) return std::nullopt;
  const std::optional<double> lat = readLenientDouble(*latitude);
  const std::optional<double> lng = readLenientDouble(*longitude);
  if (!lat || !lng) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

std::string valueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // The replace handler matters: by default dump throws on invalid UTF-8. An indent of -1 keeps
  // the text on one line, and a number 5 becomes "5".
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<double> readHeightText(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
  // The first [-+]?\d+(?:\.\d+)?: a sign counts only right before a digit.
  std::size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  std::size_t end = start;
  while (end < text.size() && isDigit(text[end])) ++end;
  // A point belongs to the number only when a digit follows: "12.5 m" reads 12.5, "12. floor"
  // reads 12.
  if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
    ++end;
    while (end < text.size() && isDigit(text[end])) ++end;
  }
  // Stepping back one character takes in the sign: "-3 m" gives -3, while "- 3 m" gives 3.
  if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) --start;
  const std::optional<double> number = common::parseDecimalText(text.substr(start, end - start));
  if (!number) return std::nullopt;
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The unit is looked for in the whole text, so "30 FT" gives 30 × 0.3048 = 9.144 and a text
  // without a unit counts as metres.
  const bool feet = lowered.find("ft") != std::string::npos || lowered.find("feet") != std::string::npos ||
                    text.find('\'') != std::string_view::npos;
  return feet ? *number * 0.3048 : *number;
}

std::pair<std::string, nlohmann::json> stringKeyedEntry(const nlohmann::json& key, const nlohmann::json& value) {
  return {valueText(key), value};
}

}  // namespace orvane::planning
