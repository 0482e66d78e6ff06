#include "user_data/markers/user_marker_drop.h"

#include <optional>
#include <string>
#include <utility>

#include "common/markers/map_marker_hooks.h"
#include "common/markers/core/point_json.h"
#include "user_data/marker_editor/core/marker_model_move.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/core/marker_record_fields.h"
#include "user_data/markers/marker_records.h"
#include "user_data/markers/marker_steps.h"

namespace orvane::user_data {
namespace {

std::string recordText(const nlohmann::json& document) {
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The stored WGS-84 position: "latW"/"lngW", else "lat"/"lng".
std::optional<common::GeoPoint> storedPosition(const nlohmann::json& document) {
  for (const auto& [lat, lng] : {std::pair{"latW", "lngW"}, std::pair{"lat", "lng"}}) {
    const auto a = document.find(lat);
    const auto b = document.find(lng);
    if (a != document.end() && b != document.end() && a->is_number() && b->is_number()) {
      return common::GeoPoint{a->get<double>(), b->get<double>()};
    }
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<> saveDroppedUserMarker(UserDataSyncService& service, SceneHistory& history,
                                    common::UserMarkerEntry marker, common::GeoPoint point) {
  common::moveEditedMarker("um_" + marker.id, point);
  // The stored document, not the map entry's: the entry may carry only the
  // values the map reads, and the marker may have been deleted meanwhile.
  auto loading = loadMarkerBySid(service, marker.id);
  const std::optional<nlohmann::json> stored = co_await std::move(loading);
  if (!stored) co_return;
  nlohmann::json updated = normalizeMarkerDisplayFlags(*stored);
  // The pin moves, its 3D model stays where it stands: the model text is
  // shifted back by the move. A model that cannot be shifted keeps the marker
  // where it was.
  if (const auto from = storedPosition(*stored)) {
    MarkerRecord record = markerFromJson(nlohmann::ordered_json(*stored), *from);
    const std::optional<std::string> model = record.model;
    if (!dropMarkerAt(record, point)) co_return;
    if (record.model != model && record.model) updated["model"] = *record.model;
  }
  const nlohmann::ordered_json position = common::pointJson(point);
  for (const auto& [key, value] : position.items()) updated[key] = value;
  const std::string after = recordText(updated);
  auto saving = saveMarkerDocument(service, marker.id, std::move(updated));
  co_await std::move(saving);
  // Recorded once stored: a failed save leaves no step to undo.
  recordUndoableMarkerChange(history, service, after, recordText(*stored), SceneChangeKind::moveMarker, marker.id);
}

}  // namespace orvane::user_data
