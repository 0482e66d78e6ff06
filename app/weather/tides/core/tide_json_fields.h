#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::weather {

// Small pieces the JSON readers of the tide services share.

// The member `key` of an object; none when `value` is no object or lacks it.
const nlohmann::json* tideJsonMember(const nlohmann::json& value, std::string_view key);
// The member `key` of `value`, which must be an object holding a list there;
// otherwise throws TideReadError naming `source` and the key.
const nlohmann::json& requireTideJsonList(const nlohmann::json& value, std::string_view key, const char* source);
// A finite number, or a text holding one; none for anything else.
std::optional<double> tideJsonNumber(const nlohmann::json* value);
// A text, or a number written as text; none for anything else.
std::optional<std::string> tideJsonText(const nlohmann::json* value);

}  // namespace orvane::weather
