#pragma once

#include <optional>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// Which pin a marker's icon stands for: scene for terrain and building icons
// (100 to 199, 300 to 399), camera for the camera icons (200, 201, 216 to
// 220), none for any other.
std::optional<common::HomeMapPinKind> markerPinKind(int iconId);

}  // namespace orvane::map
