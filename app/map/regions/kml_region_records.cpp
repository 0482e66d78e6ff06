#include "map/regions/kml_region_records.h"

#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"
#include "user_data/markers/core/marker_record_fields.h"

namespace orvane::map {

nlohmann::json regionTrackDocument(const KmlRegionSet& set, const std::string& source, std::int64_t nowMs) {
  return {{"t", set.title},
          {"s", nlohmann::json::array()},
          {"os", nowMs},
          {"oe", nowMs},
          {"k", 2},   // TrackKind::trail
          {"tm", 2},  // TrackTimeMode::none
          {"vis", true},
          {"n", 0},
          {"ia", nowMs},
          {"src", source},
          {"regionModel", encodeKmlRegionSet(set)}};
}

nlohmann::json regionMarkerDocument(const KmlRegionSet& set, std::int64_t nowMs) {
  const common::GeoPoint center = kmlRegionCenter(set);
  nlohmann::json marker = {{"title", set.title},
                           {"lat", center.latitude},
                           {"lng", center.longitude},
                           {"icon", kKmlRegionMarkerIcon},
                           {"model", encodeKmlRegionSet(set)},
                           {"showInViewfinder", true},
                           {"showNameInViewfinder", true},
                           {"createdAt", nowMs},
                           {"modifiedAt", nowMs}};
  return user_data::normalizeMarkerDisplayFlags(marker);
}

}  // namespace orvane::map
