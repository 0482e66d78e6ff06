/*
 * Turns a point-of-interest kind into its fixed name, as a view of a string literal that stays
 * valid for the whole run.
 */
#include "map/surface/core/osm_poi.h"

namespace orvane::map {

std::string_view osmPoiKindName(OsmPoiKind kind) {
  switch (kind) {
    case OsmPoiKind::viewpoint: return "viewpoint";
    case OsmPoiKind::observationTower: return "observationTower";
    case OsmPoiKind::lighthouse: return "lighthouse";
    case OsmPoiKind::waterfall: return "waterfall";
    case OsmPoiKind::arch: return "arch";
  }
  // Reached only by a value outside the enumerators.
  return "viewpoint";
}

}  // namespace orvane::map
