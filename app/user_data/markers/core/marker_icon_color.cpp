#include "user_data/markers/core/marker_icon_color.h"

#include "user_data/server_markers/core/marker_badge_style.h"

namespace orvane::user_data {

// One table of category colours: the server-marker badges' (0xAARRGGBB).
std::uint32_t markerIconColor(int iconId) { return user_data::markerCategoryColour(iconId) & 0x00FFFFFFu; }

}  // namespace orvane::user_data
