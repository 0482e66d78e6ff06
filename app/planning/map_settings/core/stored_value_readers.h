#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::planning {

// Lenient readers of the values of a saved plan's JSON, where numbers may be
// texts, dates milliseconds, enumerations member names and heights texts
// with units. Each answers none for what it cannot read; none throws.

// A number truncated to an integer (none when not finite or beyond 64 bits);
// a text parsed as a decimal integer (optional sign, surrounding blanks).
std::optional<std::int64_t> readLenientInt(const nlohmann::json& value);

// A number as it is; a text parsed as a decimal number.
std::optional<double> readLenientDouble(const nlohmann::json& value);

// readLenientInt as milliseconds since 1970-01-01 00:00 UTC, as a local
// date-time; none outside the date-time range.
std::optional<base::DateTime> readMillisecondsDate(const nlohmann::json& value);

// The point of two keys of an object (either readLenientDouble); none when
// the object is absent or not one, or a key does not read.
std::optional<common::GeoPoint> readPointFromKeys(const nlohmann::json* object, std::string_view latitudeKey,
                                                  std::string_view longitudeKey);

// The text of a value: a string as it is, anything else in its JSON form.
std::string valueText(const nlohmann::json& value);

// The member whose name equals the value's text.
template <typename Member>
std::optional<Member> readEnumByName(std::span<const std::pair<std::string_view, Member>> members,
                                     const nlohmann::json& value) {
  const std::string text = valueText(value);
  for (const auto& [name, member] : members) {
    if (name == text) return member;
  }
  return std::nullopt;
}

// A height in metres: a number as metres; a text's first number
// ([-+]?\d+(?:\.\d+)?), times 0.3048 when the text names feet ("ft", "feet"
// in any case, or "'"). None for a text without a number and other values.
std::optional<double> readHeightText(const nlohmann::json& value);

// An entry of a map with text keys: the key's text and the value.
std::pair<std::string, nlohmann::json> stringKeyedEntry(const nlohmann::json& key, const nlohmann::json& value);

}  // namespace orvane::planning
