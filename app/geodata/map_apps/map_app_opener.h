#pragma once

#include "common/geo/geo_point.h"

namespace orvane::geodata {

// Opens a place (WGS-84) in another map application. This system offers none
// of the catalogue's applications (they open through a map-navigation channel
// that only another platform's host has), so the place opens in the Google
// Maps web search in the browser, with GCJ-02 coordinates in mainland China.
// False, with a log line, when the desktop could not open it.
bool openPlaceInMapApp(const common::GeoPoint& point);

}  // namespace orvane::geodata
