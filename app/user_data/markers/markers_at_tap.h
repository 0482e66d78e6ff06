#pragma once

#include <vector>

#include "user_data/markers/core/map_tap_candidates.h"

namespace orvane::user_data {

// The shared and own markers within 28 pixels of a tap on the home map
// (WGS-84 degrees), without own markers already shown as their shared copy,
// in the list order. Empty before the map has a zoom. UI loop.
std::vector<MapTapCandidate> markersAtTap(double latitude, double longitude);

}  // namespace orvane::user_data
