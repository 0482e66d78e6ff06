#pragma once

#include <string>

namespace orvane::common::inline markers {

// The category name of a marker icon id: "general_" and the id for 0 to 12,
// "general_fallback" for 13 to 99, "terrain" for 100 to 199, "camera" for
// 200, 201 and 216 to 220, "travel" for 202 to 215 and 221 to 299,
// "building" for 300 to 399, "nature" for 400 to 499, else "fallback".
std::string markerIconCategory(int iconId);

}  // namespace orvane::common::markers
