#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "viewfinder/models/core/footprint_prisms.h"
#include "viewfinder/models/core/osm_building_tiles.h"

namespace orvane::viewfinder {

// An Overpass answer or a stored tile body that cannot be read; the message
// names the source and what was wrong.
class OsmBuildingAnswerError : public std::runtime_error {
 public:
  OsmBuildingAnswerError(const std::string& source, const std::string& problem);
};

// Metres per building level, and the height of a building that tells neither
// height nor levels: as the building areas read OSM buildings.
inline constexpr double kOsmMetresPerLevel = 3.3;
inline constexpr double kOsmFallbackHeight = 6.0;

// Splits the Overpass answer (JSON, "out geom") of one batch into a body per
// tile key of the batch: each way goes to the tile that holds the mean of its
// points, and only when that tile is in the batch (a way across a tile edge is
// answered for both neighbours but kept once). Every tile of the batch gets a
// body, also one with no buildings: {"elements":[...]} with each way's id,
// its "height" and "building:levels" tags and its geometry. Elements that are
// no way with a usable geometry are left out. Throws OsmBuildingAnswerError
// naming `source` for a text that is no JSON, has no "elements" list or
// carries a runtime error remark (Overpass then answers only part).
std::map<std::string, std::string> splitOsmBuildingAnswer(std::string_view answer,
                                                          const std::vector<OsmBuildingTile>& tiles,
                                                          const std::string& source);

// The footprints of one tile body: per way its ring (the closing repeat of
// the first point dropped; rings of fewer than three points left out) and its
// height from "height" (metres, a leading number such as "12.5 m"), else
// "building:levels" × kOsmMetresPerLevel, else kOsmFallbackHeight. Throws
// OsmBuildingAnswerError naming `source` for a body that is no JSON or has no
// "elements" list.
std::vector<FootprintPolygon> readOsmFootprints(std::string_view body, const std::string& source);

}  // namespace orvane::viewfinder
