/*
 * Decides whether an edit of a published marker goes beyond a plain staff save, and performs that
 * save. The check compares the loaded and the edited record by purpose, JSON fields, depth and
 * ratings, stopping at the first difference that counts. The save sends a snapshot to the backend
 * and, once that succeeds, writes the outcome into the record's extra data.
 */
#include "user_data/markers/shared_marker_edits.h"

#include <chrono>

#include "common/geo/map_datum.h"
#include "common/markers/map_marker_hooks.h"
#include "common/markers/published_marker_updates.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_publish_checklist.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

// The compact text of a value, with an empty object, list or text as absent.
std::string comparable(const Ordered& json, const char* key) {
  const auto field = json.find(key);
  if (field == json.end() || field->is_null()) return {};
  if ((field->is_object() || field->is_array()) && field->empty()) return {};
  if (field->is_string() && field->get_ref<const std::string&>().empty()) return {};
  return field->dump();
}

bool hasModel(const MarkerRecord& record) { return record.model && !record.model->empty(); }

std::int64_t nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool editFitsSharedMarker(const MarkerRecord& loaded, const MarkerRecord& edited) {
  // A fresh record with just the edited position, icon and model shows which purpose would follow
  // without an explicit choice.
  const MarkerRecord derived = newMarkerRecord(edited.position, {.icon = edited.icon, .model = edited.model});
  if (effectivePlacePurpose(derived) != effectivePlacePurpose(edited)) return true;
  const Ordered loadedJson = markerToJson(loaded);
  const Ordered editedJson = markerToJson(edited);
  for (const char* key : {"shots", "pictures", "subjects", "cameraSpot", "modelCalibration", "modelTexture"}) {
    if (comparable(loadedJson, key) != comparable(editedJson, key)) return true;
  }
  // Depth counts just while the edited record has no model text: a change from 2 to 3 returns true
  // without a model and is passed over with one.
  if (!hasModel(edited) && loaded.depth != edited.depth) return true;
  static constexpr const char* kRatingNames[] = {"scenic", "photographic", "road", "trail", "protection", "permit"};
  for (int i = 0; i < 6; ++i) {
    const std::string position = "r" + std::to_string(i + 1);
    // A rating may be stored under its name or its position, so "road" (i = 2) replaced by "r3"
    // still counts as given. A changed value does not matter here, only a removed one.
    const bool given = loaded.explicitRatings.contains(kRatingNames[i]) || loaded.explicitRatings.contains(position);
    const bool still = edited.explicitRatings.contains(kRatingNames[i]) || edited.explicitRatings.contains(position);
    if (given && !still) return true;
  }
  return false;
}

// The record is taken by reference and written after the wait, so the caller must keep it alive
// until the task ends.
QCoro::Task<> saveSharedMarkerEdits(common::BackendRestClient client, MarkerRecord& record) {
  if (!record.sid || record.sid->empty()) co_return;
  const std::string markerId = *record.sid;
  const common::GeoPoint position = common::wgs84ToGcj02(record.position);
  const auto preserve = record.extra.find("parsePreserveModelOnSave");
  // The flag counts only as a JSON true, not as a text, and only while the record has no model
  // text of its own.
  const bool preserveModel =
      preserve != record.extra.end() && preserve->is_boolean() && preserve->get<bool>() && !hasModel(record);
  auto updating = common::updatePublishedMarker(std::move(client), markerId, publishSnapshot(record), preserveModel,
                                                position);
  const std::optional<std::string> modelId = co_await std::move(updating);
  // Reached only after the backend update succeeded; a thrown error leaves extra as it was.
  record.extra["uploadedAt"] = nowMilliseconds();
  record.extra["uploadedServer"] = markerId;
  record.extra["publishedModel"] = modelId ? Ordered(*modelId) : Ordered();
  record.extra["publishedActive"] = true;
  // The map gets the record's WGS-84 position, not the GCJ-02 one sent to the backend.
  common::requestMapFocus(markerId, record.position);
}

}  // namespace orvane::user_data
