#pragma once

#include <string>

#include "map/regions/core/kml_region_set.h"

namespace orvane::map {

// The prefix of a region set's compact text.
inline constexpr const char* kKmlRegionTextPrefix = "kml_region ";

// The compact text under which the track list keeps a region set: "kml_region "
// and a JSON object {"datum": "WGS84", "polygons": [{"rings": [outer, holes...]
// as [longitude, latitude] pairs, "stroke": ARGB, "fill": ARGB, "width": n}]}.
// The title is not part of it.
std::string encodeKmlRegionSet(const KmlRegionSet& set);

}  // namespace orvane::map
