#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The readings of item documents that the item conversions share. None of
// them fails: a value that does not read gives none.

// The document as a JSON object; an empty object for a text that does not
// decode, nests deeper than base::kMaxJsonNesting or is no object.
nlohmann::json itemDocument(std::string_view data);

// The member `key` of an object read as a loose number (parseLooseNumber: a
// number, or the first number in a text scaled by its unit); none when absent.
std::optional<double> itemNumber(const nlohmann::json& object, const char* key);
// The value's trimmed text form; none for null or a blank text.
std::optional<std::string> itemText(const nlohmann::json& value);
// An integer as it is, another number truncated, a text holding a whole number.
std::optional<std::int64_t> itemInteger(const nlohmann::json& value);
// A boolean as it is; a number, true when not 0; a text (trimmed, any case)
// "true", "1", "yes" or "false", "0", "no"; anything else none.
std::optional<bool> itemFlag(const nlohmann::json& value);

// The parts of a tag text split at every run of line breaks, commas and
// semicolons, each trimmed; blank parts and repeats dropped, first order kept.
std::vector<std::string> splitItemTags(std::string_view text);

}  // namespace orvane::user_data
