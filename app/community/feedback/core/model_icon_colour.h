#pragma once

#include <cstdint>

namespace orvane::community {

// The category colour (0xRRGGBB) a model thumbnail shows for a marker icon
// id while the icon's picture is not there.
std::uint32_t modelIconCategoryColour(std::int64_t iconId);

}  // namespace orvane::community
