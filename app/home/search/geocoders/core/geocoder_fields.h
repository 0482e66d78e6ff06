#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// How the place services' answer fields are read. The services are loose
// about types (a coordinate may come as a number or as a text, a name as a
// number), so every reader goes through these few rules.

// The trimmed text of a value: a text as it is, a number or a truth value in
// its usual text form, null or a missing field as the empty text, any other
// value as its JSON text; then white space removed at both ends.
std::string trimmedValueText(const nlohmann::json& value);
// trimmedValueText of the member `key` of `object` ("" when `object` is not a
// map or has no such member).
std::string trimmedField(const nlohmann::json& object, std::string_view key);

// The number of a value: itself when it is a number, else its text form
// trimmed and read as a decimal number; none when that does not read.
std::optional<double> numberOfValue(const nlohmann::json& value);
std::optional<double> numberField(const nlohmann::json& object, std::string_view key);

// The member `key` trimmed when it is a text that is not empty after
// trimming; none otherwise (a number or a list there gives none).
std::optional<std::string> nonEmptyTextField(const nlohmann::json& object, std::string_view key);

// The member `key` of `object` when it is a map, else an empty map.
const nlohmann::json& mapField(const nlohmann::json& object, std::string_view key);

// Whether `text` holds a CJK ideograph: U+3400..U+4DBF, U+4E00..U+9FFF and,
// with `compatibilityIdeographs`, U+F900..U+FAFF.
bool containsChineseCharacter(std::string_view text, bool compatibilityIdeographs = true);

// The distinct non-empty texts among `parts`, in their order, joined with no
// separator ("北京市", "北京市", "东城区" gives "北京市东城区").
std::string joinDistinctParts(const std::vector<std::optional<std::string>>& parts);

// The region and the address joined with " · "; none when both are missing.
// With `dropAddressEqualToRegion` an address equal to the region is left out.
std::optional<std::string> regionAddressSubtitle(const std::string& region, const std::optional<std::string>& address,
                                                 bool dropAddressEqualToRegion);

// `text` split at `separator`, each piece trimmed, empty pieces dropped.
std::vector<std::string> splitTrimmed(std::string_view text, char separator);

// `text` in lower case (ASCII letters only: used for codes and keys).
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

}  // namespace orvane::home
