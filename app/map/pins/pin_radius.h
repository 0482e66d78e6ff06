#pragma once

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// The overlay owner of the radius circle around a pin.
inline constexpr const char* kPinRadiusOwner = "home_map_pin_radius";

// Shows a circle of `radiusM` metres around the pin of `kind` (stroke in the
// accent colour at 55 % and width 2, fill at 12 %); removes it when the pin
// has no point or the radius is not above 0.
void drawPinRadius(common::HomeMapPinKind kind, double radiusM);
// Removes the radius circle.
void removePinRadius();

}  // namespace orvane::map
