#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "common/format/core/loose_number.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline format {

// Tolerant readers of loosely typed values (JSON from services and files,
// texts typed by users). None of them fails on a value of the wrong type:
// they answer none, an empty map or the fallback.

// A JSON number as a double; none for anything else.
std::optional<double> asDoubleOrNull(const nlohmann::json& value);

// A JSON number as a double, or a text that is a decimal number once trimmed
// ("12.5", "-3e2", "NaN"); none otherwise.
std::optional<double> parseJsonDouble(const nlohmann::json& value);

// A position read from two values of a stored record, each a number or a
// text that parseJsonDouble reads; none when either is missing (null) or not
// finite, and when both are exactly 0 (the "no position" of older records).
std::optional<GeoPoint> pointFromLooseValues(const nlohmann::json& latitude, const nlohmann::json& longitude);

// The value's text form trimmed (a text as it is, a number as written, e.g. 5
// gives "5"); none for null or when nothing is left. The two are the same.
std::optional<std::string> trimmedTextOrNull(const nlohmann::json& value);
std::optional<std::string> trimmedOrNull(const nlohmann::json& value);

// The trimmed text, or the fallback when nothing is left.
std::string nonEmptyOr(std::string_view text, std::string fallback);

// The value when it is a JSON object, else an empty object.
nlohmann::json asJsonMap(const nlohmann::json& value);

// The decoded text when it is a JSON object; none for an empty text, one that
// does not decode or nests deeper than base::kMaxJsonNesting, and a value
// that is no object.
std::optional<nlohmann::json> parseJsonObjectOrNone(std::string_view text);
// The same with an empty object for none.
nlohmann::json decodeJsonObjectOrEmpty(std::string_view text);

// The date-time of an ISO-8601 text; none when it is not one.
std::optional<base::DateTime> tryParseDateTime(std::string_view text);

// `length` characters (24 unless told) from a-z and 0-9, drawn uniformly by the process's random
// generator: ids for new local records.
std::string randomShortId(std::size_t length = 24);

}  // namespace orvane::common::format
