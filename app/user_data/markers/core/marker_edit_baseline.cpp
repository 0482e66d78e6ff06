/*
 * Lets the marker editor keep a separate copy of a record, restore it and detect unsaved changes.
 * Capturing and restoring both rebuild the shots and the extra map through JSON, so neither side
 * shares data with the other. Detection turns both sides into a snapshot with the same key order
 * and compares the encoded texts, so a field left out of the snapshot would change unnoticed.
 */
#include "user_data/markers/core/marker_edit_baseline.h"

#include <vector>

#include "base/json_parse.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

std::vector<MarkerShot> deepCopiedShots(const std::vector<MarkerShot>& shots) {
  std::vector<MarkerShot> copies;
  copies.reserve(shots.size());
  // Each shot goes to JSON, through the encoder and back, so its own extra map is copied along
  // with its fields.
  for (const MarkerShot& shot : shots) copies.push_back(markerShotFromJson(deepCopyJsonMap(markerShotToJson(shot))));
  return copies;
}

// An absent value becomes null instead of a missing key, so both snapshots have the same keys.
Json optionalNumber(const std::optional<double>& value) { return value ? Json(*value) : Json(); }
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(); }

}  // namespace

Json deepCopyJsonMap(const Json& map) {
  if (!map.is_object()) return Json::object();
  // The copy passes through the encoder, as the stored form does: a number
  // that is not finite comes back as null.
  return base::parseJson<Json>(map.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Plain assignment copies all the fields; shots and extra are then replaced by copies that went
// through JSON, the same form a restore produces.
void captureBaseline(MarkerEditBaseline& baseline, const MarkerRecord& record) {
  baseline = record;
  baseline.shots = deepCopiedShots(record.shots);
  baseline.extra = deepCopyJsonMap(record.extra);
}

void restoreBaseline(const MarkerEditBaseline& baseline, MarkerRecord& record) {
  // Copy assignment refills the record's own containers in place; shots and
  // extra are fresh deep copies, so editing them leaves the baseline alone.
  record = baseline;
  record.shots = deepCopiedShots(baseline.shots);
  record.extra = deepCopyJsonMap(baseline.extra);
}

// Title and description come in as arguments because the editor's current texts may not be in the
// record yet; the record's own title and description are not read.
Json markerEditSnapshot(const MarkerRecord& record, const std::string& title, const std::string& description) {
  Json snapshot = Json::object();
  // The position is not rounded, so even a tiny move of the marker counts as a change.
  snapshot["position"] = Json::array({record.position.latitude, record.position.longitude});
  snapshot["sid"] = optionalText(record.sid);
  snapshot["name"] = title;
  snapshot["iconId"] = record.icon;
  snapshot["heightMeters"] = optionalNumber(record.height);
  snapshot["bottomHeightMeters"] = optionalNumber(record.bottomHeight);
  snapshot["widthMeters"] = optionalNumber(record.width);
  snapshot["depthMeters"] = optionalNumber(record.depth);
  snapshot["heightAboveSeaLevel"] = record.fromSeaLevel;
  snapshot["modelPath"] = optionalText(record.model);
  snapshot["modelImported"] = record.modelImported;
  snapshot["modelTexture"] = optionalText(record.modelTexture);
  snapshot["modelRotate"] = record.modelRotate;
  snapshot["modelSkipOrigin"] = record.modelSkipOrigin;
  snapshot["showNameOnMap"] = record.showNameOnMap;
  snapshot["showInViewfinder"] = record.showInViewfinder;
  snapshot["viewfinderVisibilityManuallySet"] = record.viewfinderVisibilityManuallySet;
  snapshot["showNameInViewfinder"] = record.showNameInViewfinder;
  snapshot["showGroundContour"] = record.showGroundContour;
  snapshot["tags"] = record.tags;
  snapshot["photoPaths"] = record.pictures;
  snapshot["scenic"] = record.scenic;
  snapshot["photographic"] = record.photographic;
  snapshot["roadDifficulty"] = record.roadDifficulty;
  snapshot["trailDifficulty"] = record.trailDifficulty;
  snapshot["protection"] = record.protection;
  snapshot["permit"] = record.permit;
  snapshot["notes"] = description;
  snapshot["placePurpose"] =
      record.placePurpose ? Json(std::string(markerPlacePurposeCode(*record.placePurpose))) : Json();
  Json shots = Json::array();
  for (const MarkerShot& shot : record.shots) shots.push_back(markerShotToJson(shot));
  snapshot["shots"] = std::move(shots);
  // A std::set iterates in ascending text order.
  snapshot["explicitRatings"] = Json(std::vector<std::string>(record.explicitRatings.begin(), record.explicitRatings.end()));
  snapshot["ratingsExplicitSchema"] = record.ratingsExplicit;
  // The map keeps its insertion order, so the same extra entries in another order count as a
  // change.
  snapshot["extra"] = record.extra.is_object() ? record.extra : Json::object();
  return snapshot;
}

bool baselineMatches(const MarkerEditBaseline& baseline, const MarkerRecord& record, const std::string& title,
                     const std::string& description) {
  // Invalid UTF-8 is replaced instead of throwing, so a damaged text cannot make the comparison
  // fail with an exception.
  const auto text = [](const Json& snapshot) { return snapshot.dump(-1, ' ', false, Json::error_handler_t::replace); };
  return text(markerEditSnapshot(baseline, baseline.title, baseline.description)) ==
         text(markerEditSnapshot(record, title, description));
}

}  // namespace orvane::user_data
