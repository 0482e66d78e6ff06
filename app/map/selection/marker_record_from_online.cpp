#include "map/selection/marker_record_from_online.h"

#include <array>
#include <cstddef>

#include "map/selection/home_selection.h"

namespace orvane::map {

user_data::StoredMarkerDocument markerRecordFromOnline(const common::OnlineMarkerDetails& online,
                                               const std::optional<std::string>& model) {
  const common::OnlineMarker& marker = online.marker;
  user_data::StoredMarkerDocument record;
  record.sid = marker.objectId;
  nlohmann::json& data = record.data;
  data["title"] = marker.name;
  record.setPosition({marker.latitude, marker.longitude});
  data["icon"] = marker.iconId;
  if (marker.height) data["height"] = *marker.height;
  data["bottomHeight"] = marker.heightAboveGround.value_or(0.0);
  // The reader keeps only positive widths, already in metres.
  if (marker.width) data["width"] = *marker.width;
  data["fromSeaLevel"] = marker.fromSeaLevel;
  data["modelImported"] = marker.modelImported.value_or(false);
  data["modelRotate"] = marker.modelRotation.value_or(0.0);
  if (model) data["model"] = *model;
  data["modelSkipOrigin"] = !marker.modelImported.value_or(false) && marker.modelVersion > 0;
  data["showInViewfinder"] = marker.showInViewfinder;
  data["showNameInViewfinder"] = marker.showNameInViewfinder;
  data["tags"] = online.tags;
  data["description"] = online.notes;
  static constexpr std::array<const char*, 6> kRatingKeys{"r1", "r2", "r3", "r4", "r5", "r6"};
  for (std::size_t i = 0; i < kRatingKeys.size(); ++i) {
    data[kRatingKeys[i]] = i < online.ratings.size() ? online.ratings[i] : 0;
  }
  // Kept in the record's extra map, which is written back with it.
  nlohmann::json& extra = data["extra"];
  extra["parseObjectId"] = marker.objectId;
  const bool namesModel = marker.model.has_value() || marker.modelId.has_value();
  if (namesModel && !model) extra["parsePreserveModelOnSave"] = true;
  return record;
}

std::optional<user_data::StoredMarkerDocument> provisionalMarkerFromFocused(const std::string& objectId) {
  const std::optional<common::OnlineMarker> focused = focusedMarkerFor(objectId);
  if (!focused) return std::nullopt;
  common::OnlineMarkerDetails details{.marker = *focused};
  return markerRecordFromOnline(details, focused->model);
}

void mergeFetchedMarker(user_data::StoredMarkerDocument& target, const user_data::StoredMarkerDocument& fetched) {
  target.sid = fetched.sid;
  target.data = fetched.data;
}

}  // namespace orvane::map
