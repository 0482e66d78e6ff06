#pragma once

#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A point tapped on a web map (a place of the Google page, which gives no
// name) offered as a selection: titled by the name, else "Selected point";
// with the map centre within 56 px both go to the chooser, else the point is
// selected at once, under the name (none when blank).
void offerTapPointSelection(const common::GeoPoint& point, const std::string& name);

}  // namespace orvane::map
