#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace orvane::common::inline format {

// The tolerant number readers that loose JSON from files, services and other
// editions of the app is read with. They never fail on a value of the wrong
// type: they answer none.

// A number as a double, or a typed length read in metres: the first number in
// the text ("," or "." as the decimal mark, "1,234" thousands separators
// dropped) times the factor of the unit word after it ("12,5 cm" gives 0.125,
// "approx. 3 ft" gives 0.9144, "10 meters" gives 10). None when there is no
// number.
std::optional<double> parseLooseNumber(const nlohmann::json& value);
std::optional<double> parseLooseNumber(const nlohmann::ordered_json& value);
// The same reading of a text.
std::optional<double> parseLooseNumberText(std::string_view text);

// A decimal number as a whole text, the way number fields read it: optional
// sign, digits with an optional fraction (or a fraction alone), an optional
// exponent; or "NaN", "Infinity". None for anything else, surrounding blanks
// included.
std::optional<double> parseDecimalText(std::string_view text);

}  // namespace orvane::common::format
