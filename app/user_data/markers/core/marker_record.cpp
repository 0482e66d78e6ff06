/*
 * Builds and copies in-memory marker records and turns marker purposes into code texts and back. A
 * new record takes its values from a bundle of named fields, and the set of explicitly given
 * ratings is worked out when the caller passes none. Copying sends the shots through the JSON
 * writer and reader. One fixed order of the six ratings runs through the list, the access by
 * position and the names used here, so they must change together.
 */
#include "user_data/markers/core/marker_record.h"

#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {

std::string_view markerPlacePurposeCode(MarkerPlacePurpose purpose) {
  switch (purpose) {
    case MarkerPlacePurpose::cameraSpot:
      return "cameraSpot";
    case MarkerPlacePurpose::model:
      return "model";
    case MarkerPlacePurpose::general:
      break;
  }
  return "general";
}

std::optional<MarkerPlacePurpose> markerPlacePurposeFromCode(std::string_view code) {
  // Searching through markerPlacePurposeCode keeps both directions in step. The match is exact, so
  // "Model" gives none.
  for (MarkerPlacePurpose purpose :
       {MarkerPlacePurpose::cameraSpot, MarkerPlacePurpose::model, MarkerPlacePurpose::general}) {
    if (markerPlacePurposeCode(purpose) == code) return purpose;
  }
  return std::nullopt;
}

std::vector<int> MarkerRecord::ratings() const {
  return {scenic, photographic, roadDifficulty, trailDifficulty, protection, permit};
}

int& MarkerRecord::rating(int position) {
  switch (position) {
    case 0:
      return scenic;
    case 1:
      return photographic;
    case 2:
      return roadDifficulty;
    case 3:
      return trailDifficulty;
    case 4:
      return protection;
    // Position 5 lands here, and so does every value outside 0 to 4, negative ones included.
    default:
      return permit;
  }
}

MarkerRecord newMarkerRecord(const common::GeoPoint& position, NewMarkerFields fields) {
  MarkerRecord record;
  record.position = position;
  record.sid = std::move(fields.sid);
  record.title = std::move(fields.title);
  record.icon = fields.icon;
  record.height = fields.height;
  record.bottomHeight = fields.bottomHeight;
  record.width = fields.width;
  record.depth = fields.depth;
  record.fromSeaLevel = fields.fromSeaLevel;
  record.model = std::move(fields.model);
  record.modelImported = fields.modelImported;
  record.modelTexture = std::move(fields.modelTexture);
  record.modelRotate = fields.modelRotate;
  record.modelSkipOrigin = fields.modelSkipOrigin;
  record.showNameOnMap = fields.showNameOnMap;
  record.showInViewfinder = fields.showInViewfinder;
  record.showNameInViewfinder = fields.showNameInViewfinder;
  record.showGroundContour = fields.showGroundContour;
  record.tags = std::move(fields.tags);
  record.pictures = std::move(fields.pictures);
  record.scenic = fields.scenic;
  record.photographic = fields.photographic;
  record.roadDifficulty = fields.roadDifficulty;
  record.trailDifficulty = fields.trailDifficulty;
  record.protection = fields.protection;
  record.permit = fields.permit;
  record.description = std::move(fields.description);
  record.placePurpose = fields.placePurpose;
  record.shots = std::move(fields.shots);
  record.ratingsExplicit = fields.ratingsExplicit;
  // Anything but an object becomes an empty object, so the record's extra can be used as a key
  // map.
  record.extra = fields.extra.is_object() ? std::move(fields.extra) : nlohmann::ordered_json::object();
  // A set that was passed is taken as it stands, even when empty.
  if (fields.explicitRatings) {
    record.explicitRatings = std::move(*fields.explicitRatings);
  } else {
    // Same order as ratings(): roadDifficulty 3 with the others 0 gives the set {"road"}.
    static constexpr const char* kNames[] = {"scenic", "photographic", "road", "trail", "protection", "permit"};
    const std::vector<int> ratings = record.ratings();
    for (std::size_t i = 0; i < ratings.size(); ++i) {
      if (ratings[i] != 0) record.explicitRatings.insert(kNames[i]);
    }
  }
  return record;
}

void copyMarkerFields(MarkerRecord& target, const MarkerRecord& source) {
  // Both values must leave the target first, since the whole-record assignment below overwrites
  // them.
  std::optional<std::string> sid = std::move(target.sid);
  std::optional<std::string> texture = std::move(target.modelTexture);
  std::vector<MarkerShot> shots;
  for (const MarkerShot& shot : source.shots) shots.push_back(markerShotFromJson(markerShotToJson(shot)));
  target = source;
  target.shots = std::move(shots);
  target.sid = std::move(sid);
  target.modelTexture = std::move(texture);
}

}  // namespace orvane::user_data
