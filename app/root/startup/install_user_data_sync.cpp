#include "root/startup/install_user_data_sync.h"

#include <vector>

#include "common/markers/ports.h"
#include "home/status/ports.h"
#include "map/selection/model_publication_counts.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/app_lifecycle.h"
#include "root/startup/install_model_review.h"
#include "root/startup/ports.h"
#include "user_data/account/account_service.h"
#include "user_data/items/app_settings_sync.h"
#include "user_data/markers/marker_datum_migration.h"
#include "user_data/markers/shared_marker_publishing.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "viewfinder/models/model_metadata_lookup.h"

namespace orvane::root {
namespace {

// The marker rows in the box, from the service's shared store.
QCoro::Task<std::vector<common::StoredMarkerRow>> userMarkersInBox(int limit, common::GeoBox box) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::vector<common::StoredMarkerRow> rows;
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItemsInBox(*store, limit, box.north, box.east, box.south, box.west)) {
    rows.push_back({.sid = item.sid,
                    .data = item.data,
                    .title = item.title.value_or(""),
                    .iconId = item.iconId ? std::optional<int>(static_cast<int>(*item.iconId)) : std::nullopt,
                    .lat = item.lat,
                    .lng = item.lng});
  }
  co_return rows;
}

// The class query of models by MD5, as a list of their metadata rows.
QCoro::Task<common::BackendJson> queryModelsByMd5(common::BackendRestClient client, std::string md5) {
  const common::BackendJson byId = co_await viewfinder::fetchLegacyModelMetadataByMd5(std::move(client), std::move(md5));
  common::BackendJson rows = common::BackendJson::array();
  for (const auto& [id, row] : byId.items()) rows.push_back(row);
  co_return rows;
}

// The stored models of an MD5: the backend's model function, else its class query.
QCoro::Task<common::BackendJson> searchModelsByMd5(common::BackendRestClient client, std::string md5) {
  user_data::ModelFunctionCaller caller{
      .callFunction =
          [client](std::string name, common::BackendJson body) {
            return user_data::callModelCloudFunction(client, std::move(name), std::move(body));
          },
      .queryModelsByMd5 = [client](std::string hash) { return queryModelsByMd5(client, std::move(hash)); }};
  auto reading = user_data::readModelMetadataByMd5(std::move(caller), std::move(md5));
  const std::vector<common::BackendJson> found = co_await std::move(reading);
  common::BackendJson rows = common::BackendJson::array();
  for (const common::BackendJson& row : found) rows.push_back(row);
  co_return rows;
}

// The overrides loaded and synced; a failure is logged and the next load tries again.
QCoro::Task<> followMarkerOverrides() {
  try {
    co_await user_data::loadMarkerOverrides();
  } catch (...) {
    platform::logLine("marker overrides: sync failed: " + platform::describeError(std::current_exception()));
  }
}

}  // namespace

void installUserDataSync() {
  auto& service = user_data::userDataSyncService();
  // Installed before any pass runs, the usage records' first among them.
  user_data::installSettingsSyncHooks(service, user_data::accountService());
  service.allowedNowHook = [] {
    const auto state = platform::services::AppLifecycle::instance().state();
    return !state || *state == platform::services::AppLifecycleState::resumed;
  };
  common::markersUserDataPort.fill(
      {.userMarkersInBox = &userMarkersInBox,
       .measureModelText = [](const std::string& text,
                              bool enforceFaceLimit) { return map::modelCountsForPublication(text, enforceFaceLimit); },
       .searchModelsByMd5 = &searchModelsByMd5,
       .readModelMetadata = &viewfinder::readModelMetadata,
       .offlineMarkersInBox =
           [](common::GeoBox box, int limit) {
             return user_data::OfflineMarkerStore::instance().queryOfflineMarkersInBox(box, limit);
           }});
  // The failed-sync banner's retry and the offline banner's reconnection.
  StartupFeaturePort features = startupFeaturePort.filled() ? startupFeaturePort.get() : StartupFeaturePort{};
  features.syncAllUserData = [] { platform::runDetached(user_data::userDataSyncService().syncAll()); };
  startupFeaturePort.fill(std::move(features));
  home::homeStatusSyncPort.fill(
      {.syncPendingUserData = []() -> QCoro::Task<> { co_await user_data::userDataSyncService().syncPending(); }});
}

QCoro::Task<> restoreSessionAndStartSync(QCoro::Task<int> markerDatumMigration) {
  co_await user_data::accountService().restoreStoredSession();
  // Push registers for the restored account (on HarmonyOS only).
  platform::runDetached(startFeedbackPushAfterRestore());
  // The first sync uploads what the migration repaired, never the markers
  // it is still rewriting.
  co_await std::move(markerDatumMigration);
  co_await user_data::userDataSyncService().startSyncService();
  // The marker overrides follow the account: merged now and at every change of session.
  static const platform::ListenerHandle overridesFollowAccount =
      user_data::accountService().listeners().addListener([] { platform::runDetached(followMarkerOverrides()); });
  co_await followMarkerOverrides();
}

}  // namespace orvane::root
