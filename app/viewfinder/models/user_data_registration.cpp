/*
 * Connects the user-data, marker and map code by filling ports with functions, so that code using
 * a port needs no direct dependency on the one behind it. The helpers above the registration adapt
 * results to the shapes the ports expect: store items become marker rows, and model metadata
 * becomes a JSON array. The asynchronous ones are coroutines that take their arguments by value,
 * so the values live on in the coroutine while it is suspended.
 */
#include "viewfinder/models/user_data_registration.h"

#include <string>
#include <vector>

#include "common/markers/ports.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/selection/model_publication_counts.h"
#include "user_data/marker_editor/model_attachment_ports.h"
#include "user_data/markers/shared_marker_publishing.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "viewfinder/models/model_metadata_lookup.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::viewfinder {
namespace {

// The marker rows in the box, from the service's shared store.
QCoro::Task<std::vector<common::StoredMarkerRow>> userMarkersInBox(int limit, common::GeoBox box) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::vector<common::StoredMarkerRow> rows;
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItemsInBox(*store, limit, box.north, box.east, box.south, box.west)) {
    // A missing title becomes an empty string, while a missing icon stays none; an icon id that is
    // present is narrowed to int.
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
  const common::BackendJson byId = co_await fetchLegacyModelMetadataByMd5(std::move(client), std::move(md5));
  // Only the values of the id-keyed result are kept. Starting from array() makes a search without
  // hits an empty list.
  common::BackendJson rows = common::BackendJson::array();
  for (const auto& [id, row] : byId.items()) rows.push_back(row);
  co_return rows;
}

// The stored models of an MD5: the backend's model function, else its class query.
QCoro::Task<common::BackendJson> searchModelsByMd5(common::BackendRestClient client, std::string md5) {
  // Each callback captures its own copy of the client and copies it again per call, so it can be
  // called more than once and does not depend on this function's parameter.
  user_data::ModelFunctionCaller caller{
      .callFunction =
          [client](std::string name, common::BackendJson body) {
            return user_data::callModelCloudFunction(client, std::move(name), std::move(body));
          },
      .queryModelsByMd5 = [client](std::string hash) { return queryModelsByMd5(client, std::move(hash)); }};
  auto reading = user_data::readModelMetadataByMd5(std::move(caller), std::move(md5));
  const std::vector<common::BackendJson> found = co_await std::move(reading);
  // Repacks the vector as JSON, the same form in which the class query returns its rows.
  common::BackendJson rows = common::BackendJson::array();
  for (const common::BackendJson& row : found) rows.push_back(row);
  co_return rows;
}

}  // namespace

// Code that goes through these ports reaches the functions below only once this has run, so it
// belongs before their first use.
void registerUserDataModels() {
  user_data::sharedPlanFilesPort.fill({.modelTexturesDirectory = [] { return modelTexturesDirectory(); }});
  // Gets the same textures directory function as the plan files port, so both resolve to one
  // place.
  user_data::markerEditorModelPort.fill(
      {.modelTexturesDirectory = &modelTexturesDirectory, .elevationCandidatesAt = &geodata::elevationCandidatesAt});
  // The two box queries take their arguments in opposite order: user markers as limit then box,
  // offline markers as box then limit.
  common::markersUserDataPort.fill(
      {.userMarkersInBox = &userMarkersInBox,
       .measureModelText = [](const std::string& text,
                              bool enforceFaceLimit) { return map::modelCountsForPublication(text, enforceFaceLimit); },
       .searchModelsByMd5 = &searchModelsByMd5,
       .readModelMetadata = &readModelMetadata,
       .offlineMarkersInBox =
           [](common::GeoBox box, int limit) {
             // The store is looked up on each call, not at registration, so registering does not
             // create it.
             return user_data::OfflineMarkerStore::instance().queryOfflineMarkersInBox(box, limit);
           }});
}

}  // namespace orvane::viewfinder
