#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::weather {

// Small readers of the values tide services put in their JSON answers.

// A number, or a text holding a decimal number ("1.234", " -0.5 "); none for
// anything else, an empty text and non-finite values.
std::optional<double> tideNumberOf(const nlohmann::json& value);
// A decimal number in text; none when the text holds anything else.
std::optional<double> tideNumberOfText(std::string_view text);
// A text as it stands, a number as its text; none for null, a missing or any
// other value.
std::optional<std::string> tideTextOf(const nlohmann::json& value);

// The member `key` of `object` when it is an object holding it, else null.
const nlohmann::json& tideMember(const nlohmann::json& object, std::string_view key);

// The list under `key` of the answer; an empty list when the key is missing
// or null. Throws TideReadError naming `source` when the answer is no JSON
// object or the member is not a list.
const nlohmann::json& tideListMember(const nlohmann::json& answer, std::string_view key, const std::string& source);

}  // namespace orvane::weather
