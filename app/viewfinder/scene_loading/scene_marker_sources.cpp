/*
 * Gathers what a solids load puts on the terrain: online and own markers, model texts, building
 * areas and OSM footprints. defaultSceneMarkerSources hands these out as a set of callable
 * members, so a caller works through that set and not with the functions here. Failed reads of own
 * markers, model batches and building areas are logged and leave a smaller or empty result, while
 * errors of the online marker and footprint queries go on to the caller. Cancelling an own-marker
 * read throws; the online and model queries just stop with what they have.
 */
#include "viewfinder/scene_loading/scene_marker_sources.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "common/markers/online_marker_query.h"
#include "common/markers/scene_model_marker.h"
#include "common/markers/user_marker_items.h"
#include "common/terrain/building_area_queries.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/items/user_data_items.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/sync/user_data_sync_service.h"
#include "viewfinder/models/model_gateway.h"
#include "viewfinder/scene_loading/osm_building_footprints.h"

namespace orvane::viewfinder {
namespace {

// Caps the items read from the box, before those that are no scene markers are dropped, so fewer
// markers than this can come out of a full read.
constexpr int kLocalMarkerLimit = 6000;
constexpr int kModelBodyBatch = 40;
constexpr const char* kPublishedOriginalsPref = "PREF_HOME_MAP_PUBLISHED_MARKER_ORIGINALS";

QCoro::Task<ModelMarkerSet> queryOnlineModelMarkers(common::GeoBox box, int limit, std::function<bool()> cancelled) {
  const std::vector<common::OnlineMarker> found = co_await common::sharedMarkersInBounds(box, limit);
  ModelMarkerSet set;
  // Cancellation is seen only after the query returns; the set is then empty and the reply is
  // discarded.
  if (cancelled && cancelled()) co_return set;
  for (const common::OnlineMarker& marker : found) {
    // A marker without a model is kept only if it has a positive width or height; with neither
    // there is no solid to draw for it.
    const bool hasModel = marker.modelId && !marker.modelId->empty();
    const bool hasSize = marker.width.value_or(0) > 0 || marker.height.value_or(0) > 0;
    if (hasModel || hasSize) set.markers.push_back(common::sceneModelMarker(marker));
  }
  co_return set;
}

// The user's markers of the scene in the box, read through `store`.
ModelMarkerSet sceneMarkersInBox(user_data::UserDataStore& store, common::GeoBox box,
                                 const std::set<std::string>& hiddenTags) {
  ModelMarkerSet set;
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItemsInBox(store, kLocalMarkerLimit, box.north, box.east, box.south, box.west)) {
    auto scene = user_data::sceneMarkerFromItem(item, hiddenTags);
    if (!scene) continue;
    // The body is stored before the marker is moved into the list, since its key is read from that
    // marker. Of two items with the same model id, the later body wins.
    if (!scene->second.empty()) set.localModelBodies[scene->first.modelId] = std::move(scene->second);
    set.markers.push_back(std::move(scene->first));
  }
  return set;
}

// A worker's read: the failure is caught there so that only text crosses back.
struct SceneMarkerRead {
  // Stays empty when error is set.
  ModelMarkerSet set;
  std::optional<std::string> error;
};

// Box and token are taken by value so that they outlive the waits. The token is checked before the
// first wait and again after the later ones, and a cancelled load leaves by exception instead of
// returning an empty set.
QCoro::Task<ModelMarkerSet> loadLocalMarkerArea(common::GeoBox box, std::shared_ptr<TerrainBuildToken> token) {
  if (token) token->throwIfCancelled();
  const std::set<std::string> hiddenTags = co_await common::loadHiddenMarkerTags();
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  if (token) token->throwIfCancelled();
  if (store == nullptr) co_return ModelMarkerSet{};
  // A large store would hold up the interface: a worker reads it on a
  // connection of its own; a store without a file is read here.
  if (const std::optional<std::filesystem::path> path = store->path()) {
    // The lambda owns copies of the path, box and tags, because it runs on another thread. The
    // token is not passed to it, so a read under way runs to its end and cancellation takes effect
    // afterwards.
    QCoro::Task<SceneMarkerRead> reading =
        platform::runInBackground([path = *path, box, hiddenTags]() -> SceneMarkerRead {
          try {
            // If opening throws, the outer catch turns it into text and there is no store to
            // close.
            user_data::UserDataStore worker = user_data::openWorkerUserDataStore(path);
            SceneMarkerRead read;
            try {
              read.set = sceneMarkersInBox(worker, box, hiddenTags);
            } catch (...) {
              // Closes the worker's store on the failing way too, then rethrows so that the outer
              // catch reports the error.
              user_data::closeUserDataStore(worker);
              throw;
            }
            user_data::closeUserDataStore(worker);
            return read;
          } catch (...) {
            return {{}, platform::describeError(std::current_exception())};
          }
        });
    SceneMarkerRead read = co_await std::move(reading);
    // Comes before the log line, so a cancelled load does not report a read error.
    if (token) token->throwIfCancelled();
    if (read.error) platform::logLine("[viewfinder] own markers of the scene failed: " + *read.error);
    co_return std::move(read.set);
  }
  try {
    co_return sceneMarkersInBox(*store, box, hiddenTags);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[viewfinder] own markers of the scene failed: ") + error.what());
  }
  co_return ModelMarkerSet{};
}

QCoro::Task<std::map<std::string, std::string>> downloadModelBodies(
    std::vector<common::OnlineModelMarker> markers, std::function<bool()> cancelled,
    std::function<void(int done, int total, std::string name)> progress) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const common::OnlineModelMarker& marker : markers) {
    // Markers sharing a model ask for it once, and the ids keep the order of their first
    // appearance.
    if (!marker.modelId.empty() && seen.insert(marker.modelId).second) ids.push_back(marker.modelId);
  }
  std::map<std::string, std::string> bodies;
  const int total = static_cast<int>(ids.size());
  // Batches bound the size of each query: 95 ids go out as 40, 40 and 15.
  for (std::size_t first = 0; first < ids.size(); first += kModelBodyBatch) {
    // Cancelling between batches keeps the bodies already received.
    if (cancelled && cancelled()) break;
    common::BackendJson in = common::BackendJson::array();
    for (std::size_t i = first; i < std::min(ids.size(), first + kModelBodyBatch); ++i) in.push_back(ids[i]);
    try {
      // The row limit equals the number of ids asked for, so a full batch fits in one reply.
      const common::BackendJson reply =
          co_await queryModelClass(common::BackendRestClient(), common::BackendJson{{"objectId", {{"$in", in}}}},
                                   "objectId,model,md5", static_cast<int>(in.size()));
      bodies.merge(modelBodiesFromReply(reply));
    } catch (const std::exception& error) {
      // A failed batch only leaves its ids out of the result; the next batches are still tried.
      platform::logLine(std::string("[viewfinder] model download failed: ") + error.what());
    }
    // Counts ids handled, not bodies received, so it advances after a failed batch too. The cap
    // keeps the last step right: 95 ids report 40, 80 and 95.
    if (progress) progress(std::min(total, static_cast<int>(first) + kModelBodyBatch), total, std::string());
  }
  co_return bodies;
}

QCoro::Task<std::vector<SceneBuildingArea>> buildingAreasInBox(common::GeoBox box) {
  std::vector<common::BuildingArea> remote;
  std::vector<common::BuildingArea> all;
  try {
    // Both calls have to succeed: an error in either one gives up all areas, including remote ones
    // already fetched.
    remote = co_await common::fetchRemoteBuildingAreas(box);
    all = co_await common::buildingAreasForBox(box);
  } catch (const std::exception& error) {
    // No areas this time (the areas' store is missing or unreadable); the models still stand.
    platform::logLine(std::string("[viewfinder] building areas failed: ") + error.what());
    co_return std::vector<SceneBuildingArea>{};
  }
  std::set<std::string> remoteIds;
  for (const common::BuildingArea& area : remote) remoteIds.insert(area.id);
  std::vector<SceneBuildingArea> areas;
  // The flag next to each area tells whether its id was also in the remote answer.
  for (const common::BuildingArea& area : all) areas.push_back({area, remoteIds.contains(area.id)});
  co_return areas;
}

QCoro::Task<std::vector<FootprintPolygon>> osmBuildingsInBox(common::GeoBox box, double cameraLatitude,
                                                             double cameraLongitude) {
  // The opened store is handed over to the footprint loader. Nothing is caught here, so a failure
  // of either step reaches the caller.
  std::shared_ptr<geodata::OsmPoiCacheStore> store = co_await geodata::openModelGeometryStore();
  co_return co_await loadOsmBuildingFootprints(std::move(store), box.north, box.east, box.south, box.west,
                                               cameraLatitude, cameraLongitude);
}

}  // namespace

// Expects an object keyed by model id. A reply of another kind gives an empty map, and rows whose
// model is absent, not a string or empty are skipped, so a missing key means there is no usable
// text.
std::map<std::string, std::string> modelBodiesFromReply(const nlohmann::json& reply) {
  std::map<std::string, std::string> bodies;
  if (!reply.is_object()) return bodies;
  for (const auto& [id, row] : reply.items()) {
    if (!row.is_object()) continue;
    const auto model = row.find("model");
    if (model != row.end() && model->is_string() && !model->get_ref<const std::string&>().empty()) {
      bodies[id] = model->get<std::string>();
    }
  }
  return bodies;
}

// Splits the user's markers into those to show and those replaced by their published copy. A
// marker uploaded as "a7" is dropped only if the online set holds an id "a7"; when the online
// query did not bring it, the original stays. The bodies are kept whole, also those of dropped
// markers.
std::pair<ModelMarkerSet, std::vector<common::OnlineModelMarker>> dropPublishedOriginals(const ModelMarkerSet& own,
                                                                                         const ModelMarkerSet& online,
                                                                                         bool showOriginals) {
  if (showOriginals) return {own, {}};
  std::set<std::string> onlineIds;
  for (const common::OnlineModelMarker& marker : online.markers) onlineIds.insert(marker.id);
  ModelMarkerSet kept{.markers = {}, .localModelBodies = own.localModelBodies};
  std::vector<common::OnlineModelMarker> lost;
  for (const common::OnlineModelMarker& marker : own.markers) {
    const bool published = marker.uploadedServer && onlineIds.contains(*marker.uploadedServer);
    (published ? lost : kept.markers).push_back(marker);
  }
  return {std::move(kept), std::move(lost)};
}

SceneMarkerSources defaultSceneMarkerSources() {
  return {.onlineMarkers = &queryOnlineModelMarkers,
          .localMarkers = &loadLocalMarkerArea,
          .modelBodies = &downloadModelBodies,
          .buildingAreas = &buildingAreasInBox,
          .osmFootprints = &osmBuildingsInBox,
          .publishedOriginals = [] {
            // Read at each call, so a changed setting counts from the next call on; unset means
            // the originals are dropped.
            return platform::Preferences::instance().getBool(kPublishedOriginalsPref).value_or(false);
          }};
}

}  // namespace orvane::viewfinder
