#pragma once

#include <optional>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// Whether a published marker stands for a scene or a camera spot, by its
// icon code: 100-199 and 300-399 scene; 200, 201 and 216-220 camera; any
// other none.
std::optional<common::HomeMapPinKind> markerPinKind(int iconCode);

}  // namespace orvane::map
