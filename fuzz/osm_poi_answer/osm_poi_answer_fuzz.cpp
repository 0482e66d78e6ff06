// Fuzzes the reading of an Overpass answer of the viewpoints layer: it never
// throws, every POI read has a finite position and an id of type "/" id, and
// its view direction has both ends or neither, each within 0..360.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planning/map_overlays/core/osm_poi_rules.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::planning;
  const OsmPoiAnswer answer = readOsmPoiAnswer(text);
  for (const OsmPoi& poi : answer.pois) {
    if (!std::isfinite(poi.latitude) || !std::isfinite(poi.longitude)) orvane::fuzz::finding("a position that is no number");
    if (poi.id.find('/') == std::string::npos) orvane::fuzz::finding("an id without its element type");
    if (poi.viewFrom.has_value() != poi.viewTo.has_value()) orvane::fuzz::finding("half a view direction");
    for (const auto end : {poi.viewFrom, poi.viewTo}) {
      if (end && !(*end >= 0 && *end <= 360)) orvane::fuzz::finding("a view direction outside 0..360");
    }
    if (poi.hasDirection() && !(osmPoiViewSpan(poi) > 0 && osmPoiViewSpan(poi) <= 360)) {
      orvane::fuzz::finding("a wedge outside 0..360");
    }
  }
  return 0;
}
