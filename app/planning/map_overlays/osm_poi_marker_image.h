#pragma once

#include <string>

#include "map/surface/core/osm_poi.h"

namespace orvane::planning {

// The marker image of a POI as PNG bytes, 30 x 30 logical pixels at the
// pixel ratio: a translucent wedge opening upwards over the view span (a
// full disc for 360), a halo (white on dark maps, else #1B1B1B), the kind's
// dot and, for viewpoints, a white centre. Made once per kind, darkness,
// ratio and span for the life of the process.
std::string renderOsmPoiMarkerImage(const map::OsmPoi& poi, bool dark, double ratio);

}  // namespace orvane::planning
