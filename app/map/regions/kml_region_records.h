#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "map/regions/core/kml_region_set.h"

namespace orvane::map {

// The marker icon of an imported area.
inline constexpr int kKmlRegionMarkerIcon = 221;

// The stored document of a region track: the set's title, no samples, a
// trail (kind 2) without times (time mode 2), visible, imported at `nowMs`
// from `source`, with the set's compact text as its region model.
nlohmann::json regionTrackDocument(const KmlRegionSet& set, const std::string& source, std::int64_t nowMs);

// The stored document of a region marker: at kmlRegionCenter, titled by the
// set, the area icon, the set's compact text as its model, and shown with its
// name in the viewfinder.
nlohmann::json regionMarkerDocument(const KmlRegionSet& set, std::int64_t nowMs);

}  // namespace orvane::map
