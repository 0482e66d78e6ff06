#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace orvane::weather {

// The list under `key` of `value`, for answers whose data list must be there:
// throws TideReadError naming `source` when `value` is no JSON object, lacks
// the key (or holds null) or holds something else than a list there.
const nlohmann::json& requireTideJsonList(const nlohmann::json& value, std::string_view key, const char* source);

}  // namespace orvane::weather
