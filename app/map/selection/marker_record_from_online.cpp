#include "map/selection/marker_record_from_online.h"

#include <cstddef>

#include "map/selection/home_selection.h"

namespace orvane::map {

user_data::MarkerRecord markerRecordFromOnline(const common::OnlineMarkerDetails& online,
                                               const std::optional<std::string>& model) {
  const common::OnlineMarker& marker = online.marker;
  const auto rating = [&](std::size_t i) { return i < online.ratings.size() ? static_cast<int>(online.ratings[i]) : 0; };
  // Built with its ratings, so that the ones the marker has count as given:
  // a staff edit that drops one then needs more than a staff save.
  user_data::MarkerRecord record = user_data::newMarkerRecord(
      {marker.latitude, marker.longitude},
      {.sid = marker.objectId,
       .title = marker.name,
       .icon = marker.iconId,
       .height = marker.height,
       .bottomHeight = marker.heightAboveGround.value_or(0.0),
       // The reader keeps only positive widths, already in metres.
       .width = marker.width,
       .fromSeaLevel = marker.fromSeaLevel,
       .model = model,
       .modelImported = marker.modelImported.value_or(false),
       .modelRotate = marker.modelRotation.value_or(0.0),
       .modelSkipOrigin = !marker.modelImported.value_or(false) && marker.modelVersion > 0,
       .showInViewfinder = marker.showInViewfinder,
       .showNameInViewfinder = marker.showNameInViewfinder,
       .tags = online.tags,
       .scenic = rating(0),
       .photographic = rating(1),
       .roadDifficulty = rating(2),
       .trailDifficulty = rating(3),
       .protection = rating(4),
       .permit = rating(5),
       .description = online.notes});
  // Unknown keys of the record, written back with it.
  record.extra["parseObjectId"] = marker.objectId;
  const bool namesModel = marker.model.has_value() || marker.modelId.has_value();
  if (namesModel && !model) record.extra["parsePreserveModelOnSave"] = true;
  return record;
}

std::optional<user_data::MarkerRecord> provisionalMarkerFromFocused(const std::string& objectId) {
  const std::optional<common::OnlineMarker> focused = focusedMarkerFor(objectId);
  if (!focused) return std::nullopt;
  common::OnlineMarkerDetails details{.marker = *focused};
  return markerRecordFromOnline(details, focused->model);
}

void mergeFetchedMarker(user_data::MarkerRecord& target, const user_data::MarkerRecord& fetched) {
  target = fetched;
}

}  // namespace orvane::map
