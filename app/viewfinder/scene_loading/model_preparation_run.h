#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/markers/online_model_marker.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "platform/core/shared_completer.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/models/placed_model_keys.h"
#include "viewfinder/scene_loading/ground_drapes.h"
#include "viewfinder/scene_loading/scene_load_ticket.h"
#include "viewfinder/scene_loading/scene_marker_pin.h"

namespace orvane::viewfinder {

// Milliseconds since a run started.
class RunStopwatch {
 public:
  RunStopwatch() : start_(std::chrono::steady_clock::now()) {}
  std::int64_t elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Time spent in one kind of step, summed over the steps of a run.
class StepTimer {
 public:
  void start() { started_ = std::chrono::steady_clock::now(); }
  void stop() { total_ += std::chrono::steady_clock::now() - started_; }
  std::int64_t totalMs() const { return std::chrono::duration_cast<std::chrono::milliseconds>(total_).count(); }

 private:
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::duration total_{};
};

// The action that installs a load's solids; a deferred load hands it to the
// caller that swaps the terrain in.
using SolidsApplyAction = std::function<void()>;

// One solids load, from its request to the hand-over: what it found, what it
// built and what it published. Lives as long as the load and its apply action.
struct ModelPreparationRun {
  SceneLoadTicket ticket;
  SolidsTerrain terrain;
  // What the models' keys are made of besides the marker.
  PlacedModelSurroundings surroundings;
  common::GeoBox region;
  // The model geometry store (placed meshes and prepared models), or none.
  std::shared_ptr<geodata::OsmPoiCacheStore> geometryStore;
  // Prepared models read from the store before the walk, and the keys the
  // read's budget left for later.
  std::map<std::string, std::string> storedBlobs;
  std::set<std::string> deferredBlobKeys;
  // Prepared models to keep in the store, written in batches.
  std::map<std::string, std::string> pendingBlobWrites;
  bool reportReady = true;
  bool osmOn = false;
  RunStopwatch loadWatch;
  double loadRadius = 0;
  std::int64_t nearFetchMs = 0;
  std::set<std::string> onlineIds;
  std::optional<std::string> retainedKey;
  std::map<std::string, std::string> signatures;
  std::int64_t lookupMs = 0;
  // Every listed marker, and the ones this load places, in list order.
  std::vector<common::OnlineModelMarker> markers;
  std::vector<common::OnlineModelMarker> markersToPlace;
  std::set<std::string> progressKeys;
  bool showProgress = false;
  int progressDone = 0;
  std::map<std::string, std::string> modelBodies;
  std::vector<common::OnlineModelMarker> rawBodyMarkers;
  platform::SharedCompleter<std::map<std::string, std::string>> rawBodyDownload;
  std::set<std::string> rawBodyIds;
  StepTimer yieldWatch;
  StepTimer textureWatch;
  StepTimer placeWatch;
  std::vector<std::shared_ptr<ModelInstance>> instances;
  std::vector<std::shared_ptr<ModelInstance>> farInstances;
  std::vector<SceneMarkerPin> pins;
  std::vector<ModelFootprintEntry> footprints;
  std::set<std::string> doneKeys;
  std::set<std::string> publishedKeys;
  std::size_t publishedInstanceCount = 0;
  std::size_t publishedPinCount = 0;
  int preparedMemoryHits = 0;
  int preparedDiskHits = 0;
  int terrainClipDiskHits = 0;
  std::int64_t terrainOcclusionMs = 0;
  std::int64_t diskWaitMs = 0;
  std::optional<std::int64_t> firstDisplayMs;
  std::int64_t placingMs = 0;
  std::shared_ptr<ModelInstance> osmInstance;
};

}  // namespace orvane::viewfinder
