// Fuzzes the reading of Overpass building answers and stored tile bodies
// (splitOsmBuildingAnswer, readOsmFootprints): any text is split into one body
// per tile of the batch or fails with OsmBuildingAnswerError; every body the
// split writes reads back; every footprint has a ring of three points or more
// on the globe and a finite height above 0; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "viewfinder/models/core/osm_building_answer.h"

namespace {

void checkFootprints(const std::vector<orvane::viewfinder::FootprintPolygon>& footprints) {
  for (const auto& footprint : footprints) {
    if (footprint.ring.size() < 3) orvane::fuzz::finding("a footprint has fewer than three points");
    if (!std::isfinite(footprint.height) || footprint.height <= 0) orvane::fuzz::finding("a height is not above 0");
    for (const auto& point : footprint.ring) {
      if (!(std::abs(point.latitude) <= 90) || !(std::abs(point.longitude) <= 180)) {
        orvane::fuzz::finding("a point lies off the globe");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<OsmBuildingTile> tiles{{.x = 350, .y = 2300, .full = true}, {.x = -1, .y = -1, .full = false}};
  try {
    const auto bodies = splitOsmBuildingAnswer(text, tiles, "fuzz answer");
    if (bodies.size() != tiles.size()) orvane::fuzz::finding("a tile of the batch got no body");
    for (const auto& [key, body] : bodies) checkFootprints(readOsmFootprints(body, key));
  } catch (const OsmBuildingAnswerError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("splitOsmBuildingAnswer threw another error: ") + error.what());
  }
  try {
    checkFootprints(readOsmFootprints(text, "fuzz body"));
  } catch (const OsmBuildingAnswerError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("readOsmFootprints threw another error: ") + error.what());
  }
  return 0;
}
