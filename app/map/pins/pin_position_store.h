#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// Stores a pin's position under its two preference keys (latitude, then
// longitude, as numbers), or removes both keys when the pin is cleared.
void storePinPosition(const std::optional<common::GeoPoint>& position, const std::string& latitudeKey,
                      const std::string& longitudeKey);

}  // namespace orvane::map
