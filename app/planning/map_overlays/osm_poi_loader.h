#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "planning/map_overlays/core/osm_poi_rules.h"

namespace orvane::planning {

// The POIs of a box: the box snapped outward to the 0.05 degree grid, its
// stored answer when the store has one, else the Overpass answer of that
// snapped box, stored in the background (not waited for; a failure is
// logged). An answer is read up to its first unreadable element (logged); no
// answer at all gives an empty list.
QCoro::Task<std::vector<OsmPoi>> loadOsmPoisForBox(std::shared_ptr<geodata::OsmPoiCacheStore> store, OsmPoiBox box);

}  // namespace orvane::planning
