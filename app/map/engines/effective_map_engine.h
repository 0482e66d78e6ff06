#pragma once

#include <set>

#include "geodata/imagery/home_map_provider.h"

namespace orvane::map {

// The engine this platform really runs for a requested one: Apple maps are
// the Google engine, and AMap and Mapbox (no native engine here) are the
// fallback engine; the others stay.
geodata::HomeMapProvider availableEngine(geodata::HomeMapProvider requested, geodata::HomeMapProvider fallback);

// The engine used for the requested one: its available engine unless that is
// marked unsafe, else the first of raster, google, mapbox and amap that is
// another engine, not unsafe and its own available engine; google when none is.
geodata::HomeMapProvider effectiveMapEngine(geodata::HomeMapProvider requested,
                                            const std::set<geodata::HomeMapProvider>& unsafe,
                                            geodata::HomeMapProvider fallback = geodata::HomeMapProvider::raster);

}  // namespace orvane::map
