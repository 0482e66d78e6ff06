#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::common::inline format {

// Tolerant readers of loosely typed values (JSON from services and files,
// texts typed by users). None of them fails on a value of the wrong type:
// they answer none, an empty map or the fallback.

// A JSON number as a double; none for anything else.
std::optional<double> asDoubleOrNull(const nlohmann::json& value);

// A JSON number as a double, or a text that is a decimal number once trimmed
// ("12.5", "-3e2", "NaN"); none otherwise.
std::optional<double> parseJsonDouble(const nlohmann::json& value);

// A number as a double, or a typed length read in metres: the first number in
// the text ("," or "." as the decimal mark, "1,234" thousands separators
// dropped) times the factor of the unit word after it ("12,5 cm" gives 0.125,
// "approx. 3 ft" gives 0.9144, "10 meters" gives 10). None when there is no
// number.
std::optional<double> parseLooseNumber(const nlohmann::json& value);

// The value's text form trimmed (a text as it is, a number as written, e.g. 5
// gives "5"); none for null or when nothing is left. The two are the same.
std::optional<std::string> trimmedTextOrNull(const nlohmann::json& value);
std::optional<std::string> trimmedOrNull(const nlohmann::json& value);

// The trimmed text, or the fallback when nothing is left.
std::string nonEmptyOr(std::string_view text, std::string fallback);

// The value when it is a JSON object, else an empty object.
nlohmann::json asJsonMap(const nlohmann::json& value);

// The decoded text when it is a JSON object; an empty object when it does not
// decode, nests deeper than base::kMaxJsonNesting or is something else.
nlohmann::json decodeJsonObjectOrEmpty(std::string_view text);

// The date-time of an ISO-8601 text; none when it is not one.
std::optional<base::DateTime> tryParseDateTime(std::string_view text);

// `length` characters (24 unless told) from a-z and 0-9, drawn uniformly by the process's random
// generator: ids for new local records.
std::string randomShortId(std::size_t length = 24);

// A decimal number as a whole text, the way number fields read it: optional
// sign, digits with an optional fraction (or a fraction alone), an optional
// exponent; or "NaN", "Infinity". None for anything else, surrounding blanks
// included.
std::optional<double> parseDecimalText(std::string_view text);

}  // namespace orvane::common::format
