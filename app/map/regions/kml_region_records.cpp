/*
 * Builds the JSON documents under which imported tracks and region markers are stored, and derives
 * the key by which two track documents count as the same. The key is made from parts of the
 * document itself, so changing how samples or region data are written also changes which stored
 * tracks are recognised.
 */
#include "map/regions/kml_region_records.h"

#include "common/markers/core/point_json.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"
#include "user_data/markers/core/marker_record_fields.h"

namespace orvane::map {

nlohmann::json fileTrackDocument(const FileTrack& track, std::int64_t nowMs) {
  // The times below are read without a further check, so a timed track must have at least one
  // point and a time on each of them.
  const bool timed = track.isTimed();
  nlohmann::json samples = nlohmann::json::array();
  for (const FileTrackPoint& point : track.points) {
    // A sample has five places: latitude, longitude, altitude mode, altitude and time. Missing
    // values are written as null to keep the positions fixed, so an untimed point without altitude
    // is [48.1, 11.5, 0, null, null].
    samples.push_back({point.latitude, point.longitude,
                       point.altitude ? 2 : 0,  // KmlAltitudeMode::absolute : clampToGround
                       point.altitude ? nlohmann::json(*point.altitude) : nlohmann::json(),
                       timed ? nlohmann::json(*point.time) : nlohmann::json()});
  }
  // The range runs from the first point's time to the last one's, without a search for the
  // smallest or largest. An untimed track starts and ends at the import time.
  const std::int64_t start = timed ? *track.points.front().time : nowMs;
  const std::int64_t end = timed ? *track.points.back().time : nowMs;
  nlohmann::json document = {{"t", track.title},
                             {"s", std::move(samples)},
                             {"os", start},
                             {"oe", end},
                             {"k", 2},                // TrackKind::trail
                             {"tm", timed ? 0 : 2},  // TrackTimeMode::absolute : none
                             {"vis", true},
                             {"n", static_cast<std::int64_t>(track.points.size())},
                             {"ia", nowMs},
                             {"src", track.source}};
  if (track.regionData) document["regionModel"] = *track.regionData;
  return document;
}

std::string trackPayloadKey(const nlohmann::json& document) {
  if (!document.is_object()) return {};
  const auto region = document.find("regionModel");
  // Region data takes precedence over samples, and the prefixes keep the two kinds of key apart.
  // Title, visibility and import time are not part of the key, so a renamed or hidden track still
  // matches.
  if (region != document.end() && region->is_string()) return "r:" + region->get<std::string>();
  const auto samples = document.find("s");
  if (samples != document.end() && samples->is_array() && !samples->empty()) return "s:" + samples->dump();
  return {};
}

nlohmann::json regionMarkerDocument(const KmlRegionSet& set, std::int64_t nowMs) {
  const common::GeoPoint center = kmlRegionCenter(set);
  nlohmann::json marker = {{"title", set.title}};
  const nlohmann::ordered_json point = common::pointJson(center);
  // The fields of the point are copied to the marker's top level, not nested under a key of their
  // own.
  for (const auto& [key, value] : point.items()) marker[key] = value;
  marker.update({{"icon", kKmlRegionMarkerIcon},
                 {"model", encodeKmlRegionSet(set)},
                 {"showInViewfinder", true},
                 {"showNameInViewfinder", true},
                 {"createdAt", nowMs},
                 {"modifiedAt", nowMs}});
  // The display flags are normalized last, once the update has set them.
  return user_data::normalizeMarkerDisplayFlags(marker);
}

}  // namespace orvane::map
