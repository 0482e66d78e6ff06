#include "root/startup/install_markers.h"

#include <utility>

#include "common/markers/ports.h"
#include "user_data/markers/marker_records.h"
#include "user_data/markers/user_marker_drop.h"
#include "user_data/markers/ports.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

QCoro::Task<std::optional<user_data::BulkEditMarker>> loadBulkEditMarker(std::string sid) {
  auto loading = user_data::loadMarkerBySid(user_data::userDataSyncService(), sid);
  std::optional<nlohmann::json> document = co_await std::move(loading);
  if (!document) co_return std::nullopt;
  co_return user_data::BulkEditMarker{std::move(sid), std::move(*document)};
}

QCoro::Task<> saveBulkEditMarker(user_data::BulkEditMarker marker) {
  auto saving = user_data::saveMarkerDocument(user_data::userDataSyncService(), std::move(marker.sid), std::move(marker.data));
  co_await std::move(saving);
}

QCoro::Task<> moveUserMarker(common::UserMarkerEntry marker, common::GeoPoint point) {
  auto saving = user_data::saveDroppedUserMarker(user_data::userDataSyncService(), user_data::sceneHistory(),
                                                 std::move(marker), point);
  co_await std::move(saving);
}

}  // namespace

void installMarkerPorts() {
  // The icon pixmaps stay with the marker editor; until it is there the
  // picker draws each icon id on a generic pin.
  user_data::markerBulkEditPort.fill({.loadMarkerBySid = &loadBulkEditMarker, .saveMarker = &saveBulkEditMarker});
  // The map's marker layers hear of the saved move through the marker
  // change notices.
  common::markerDragMapPort.fill({.moveUserMarker = &moveUserMarker});
}

}  // namespace orvane::root
