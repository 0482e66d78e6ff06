#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "viewfinder/models/core/footprint_prisms.h"

namespace orvane::geodata {
class OsmPoiCacheStore;
}

namespace orvane::viewfinder {

// The OSM building footprints of the box (degrees) around the camera: the
// tiles' stored bodies where the store has them, bodies in flight for another
// load, and the missing tiles fetched from Overpass, near tiles (within
// 2 km, all buildings) in requests of 4 tiles that this call waits for, far
// tiles (tall buildings only) in requests of 16 that run on in the background
// for the next load. Empty when the box has no tiles or nothing came.
QCoro::Task<std::vector<FootprintPolygon>> loadOsmBuildingFootprints(std::shared_ptr<geodata::OsmPoiCacheStore> store,
                                                                     double north, double east, double south,
                                                                     double west, double cameraLatitude,
                                                                     double cameraLongitude);

}  // namespace orvane::viewfinder
