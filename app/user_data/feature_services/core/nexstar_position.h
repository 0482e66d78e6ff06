#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace orvane::user_data {

// The two angles (degrees) of a NexStar position reply ("e" precise and "E"
// requests): "#" removed, the text trimmed and split at ","; each of exactly
// two parts a hexadecimal fraction of a full turn, over 65536 when it has
// fewer than 5 digits, else over 4294967296. None for any other reply.
std::optional<std::pair<double, double>> parseNexStarPosition(std::string_view reply);

}  // namespace orvane::user_data
