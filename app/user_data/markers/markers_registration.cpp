#include "user_data/markers/markers_registration.h"

#include <optional>
#include <string>
#include <utility>

#include "common/markers/ports.h"
#include "user_data/markers/marker_records.h"
#include "user_data/markers/ports.h"
#include "user_data/markers/user_marker_drop.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

QCoro::Task<std::optional<BulkEditMarker>> loadBulkEditMarker(std::string sid) {
  auto loading = loadMarkerBySid(userDataSyncService(), sid);
  std::optional<nlohmann::json> document = co_await std::move(loading);
  if (!document) co_return std::nullopt;
  co_return BulkEditMarker{std::move(sid), std::move(*document)};
}

QCoro::Task<> saveBulkEditMarker(BulkEditMarker marker) {
  auto saving = saveMarkerDocument(userDataSyncService(), std::move(marker.sid), std::move(marker.data));
  co_await std::move(saving);
}

QCoro::Task<> moveUserMarker(common::UserMarkerEntry marker, common::GeoPoint point) {
  auto saving = saveDroppedUserMarker(userDataSyncService(), sceneHistory(), std::move(marker), point);
  co_await std::move(saving);
}

}  // namespace

void registerMarkers() {
  // The icon pixmaps stay with the marker editor; until it is there the
  // picker draws each icon id on a generic pin.
  markerBulkEditPort.fill({.loadMarkerBySid = &loadBulkEditMarker, .saveMarker = &saveBulkEditMarker});
  // The map's marker layers hear of the saved move through the marker
  // change notices.
  common::markerDragMapPort.fill({.moveUserMarker = &moveUserMarker});
}

}  // namespace orvane::user_data
