#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// How every live aircraft feed reads the values of its JSON members.

// A JSON number, or a text that is wholly a number; none for anything else.
std::optional<double> feedNumber(const nlohmann::json* value);

// The member `key` of an object, or null when it is missing.
const nlohmann::json* feedMember(const nlohmann::json& object, std::string_view key);

// The first key whose value is there and not null; only that value counts.
const nlohmann::json* firstPresent(const nlohmann::json& object, std::initializer_list<std::string_view> keys);

// The number of the first key whose value reads as one; the others are skipped.
std::optional<double> firstReadable(const nlohmann::json& object, std::initializer_list<std::string_view> keys);

// The value's text form, trimmed (a number becomes its decimal text); "" for
// a missing or null value.
std::string feedText(const nlohmann::json* value);

// feedText, or none when it is empty.
std::optional<std::string> feedOptionalText(const nlohmann::json* value);

}  // namespace orvane::aerospace
