// The middle of a solids load: the markers' models prepared one marker at a
// time, published to the scene while the walk goes on.
#include <chrono>
#include <cmath>
#include <utility>

#include "common/geo/local_frames.h"
#include "common/markers/model_text.h"
#include "common/models/core/model_script_port.h"
#include "geodata/points_of_interest/placed_model_store.h"
#include "geodata/points_of_interest/resolved_geometry_table.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/core/mesh_placement.h"
#include "viewfinder/models/mesh_model_instance.h"
#include "viewfinder/models/placed_model_keys.h"
#include "viewfinder/models/prepared_instance_cache.h"
#include "viewfinder/models/prepared_model_blob.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/core/marker_colours.h"
#include "viewfinder/scene_loading/core/scene_solids_rules.h"
#include "viewfinder/scene_loading/model_texture_images.h"
#include "viewfinder/scene_loading/scene_solids_loader.h"

namespace orvane::viewfinder {
namespace {

constexpr std::size_t kMaxModelVertices = 60000;
// Counted from the frame after the last publication that added something visible, not from its
// start.
constexpr auto kPublishSpacing = std::chrono::milliseconds(32);

// The answer goes into the progress, done and texture keys, so every step has to take it from here
// or it would look under another key.
ModelSourceKind sourceOf(const ModelPreparationRun& run, const common::OnlineModelMarker& marker) {
  return run.onlineIds.contains(marker.id) ? ModelSourceKind::parse : ModelSourceKind::local;
}

// A model text that is an OBJ file rather than a script of the model language.
bool readsAsObj(const common::OnlineModelMarker& marker, const std::string& body) {
  // The import flag alone does not settle it: an imported marker whose text is a script still goes
  // to the script reader.
  return marker.modelImported && !common::looksLikeObjExScript(body);
}

// The key of a marker's prepared model with or without its texture.
std::string textureKeyOf(const ModelPreparationRun& run, const common::OnlineModelMarker& marker,
                         ModelSourceKind source, bool textured) {
  return modelPreparationKey(marker, marker.modelId, source, run.surroundings) + ":texture:" + (textured ? "1" : "0");
}

// Whether the marker's model stands prepared in memory or placed in a cache:
// nothing of it needs to be downloaded.
bool preparedOrPlaced(const ModelPreparationRun& run, const SceneSolids& solids,
                      const common::OnlineModelMarker& marker, ModelSourceKind source) {
  // Both variants are asked because the texture may not be loaded yet at this point. The checks
  // run from the prepared instances in memory through the page's placed meshes to the store, and
  // the first hit ends them.
  if (preparedInstanceCached(textureKeyOf(run, marker, source, false)) ||
      preparedInstanceCached(textureKeyOf(run, marker, source, true))) {
    return true;
  }
  const std::string geometryKey = modelGeometryCacheKey(marker.modelId, marker, run.surroundings);
  if (solids.placedMeshes.meshes.contains(geometryKey)) return true;
  return run.geometryStore && geodata::hasResolvedGeometry(*run.geometryStore, geometryKey);
}

// Whether a stored prepared model of the marker was found (or left for later) by the bulk read.
bool storedPrepared(const ModelPreparationRun& run, const common::OnlineModelMarker& marker, ModelSourceKind source) {
  // A deferred key counts as found although its blob is not in memory yet; prepareMarkerModel
  // reads it when the marker's turn comes.
  for (const bool textured : {false, true}) {
    const std::string key = textureKeyOf(run, marker, source, textured);
    if (run.storedBlobs.contains(key) || run.deferredBlobKeys.contains(key)) return true;
  }
  return false;
}

// Writes the pending prepared models: at once when forced, else in batches of 10.
void flushPendingWrites(ModelPreparationRun& run, bool force) {
  if (!run.geometryStore || run.pendingBlobWrites.empty()) return;
  // Nine waiting models stay for a later call and the tenth sends the batch. The forced call at
  // the end of the walk takes whatever remains.
  if (!force && run.pendingBlobWrites.size() < 10) return;
  std::map<std::string, std::string> batch = std::move(run.pendingBlobWrites);
  // A moved-from map has no promised content, so it is emptied explicitly before the walk adds new
  // entries to it.
  run.pendingBlobWrites.clear();
  // The write holds the store for as long as it runs.
  platform::runDetached(
      [](std::shared_ptr<geodata::OsmPoiCacheStore> store, std::map<std::string, std::string> blobs) -> QCoro::Task<> {
        // Store and blobs come in as parameters, not captures: a coroutine keeps its parameters in
        // its own frame, while the closure object is gone once the statement that started it ends.
        co_await geodata::writePlacedModelBlobs(*store, std::move(blobs));
      }(run.geometryStore, std::move(batch)));
}

}  // namespace

// Sorts the markers into those already prepared and the rest, starts one shared download for the
// texts still needed, then walks all markers in that order. prepareMarkerModel collects results in
// `run`, and publishPreparedBatch moves what is new into the page state. The run is shared because
// the download callbacks can outlast this coroutine's steps.
QCoro::Task<> SceneSolidsLoader::prepareModels(std::shared_ptr<ModelPreparationRun> run) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  // The expiry test has to stand first: current() is a member call and may be made only while the
  // loader lives. It is asked again after waits, since the loader can go or a newer run can start
  // during any of them.
  const auto stale = [this, alive, run] { return alive.expired() || !current(*run); };
  // 1-2. The markers whose models are drawn afresh count toward the progress.
  for (const common::OnlineModelMarker& marker : run->markersToPlace) {
    if (marker.showInScene && !marker.modelId.empty()) {
      // A set, so the total counts distinct keys. Hidden markers and those without a model do not
      // add to it.
      run->progressKeys.insert(sourceScopedId(sourceOf(*run, marker), marker.id));
    }
  }
  run->showProgress = !state.sharpenRunning && !run->progressKeys.empty();
  if (run->showProgress) setSceneActivity(host_.loadText(SceneLoadText::loadingBuildings));
  // 6-7. One bulk read of the stored prepared models of the markers not in memory.
  std::vector<std::string> readList;
  for (const common::OnlineModelMarker& marker : run->markersToPlace) {
    if (marker.modelId.empty() || !marker.showInScene) continue;
    const ModelSourceKind source = sourceOf(*run, marker);
    const std::string plain = textureKeyOf(*run, marker, source, false);
    const std::string textured = textureKeyOf(*run, marker, source, true);
    // Either variant in memory spares the marker both reads.
    if (preparedInstanceCached(plain) || preparedInstanceCached(textured)) continue;
    readList.push_back(plain);
    // The textured variant is asked for only when the marker already names a texture: one marker
    // with a texture and one without give three keys.
    if (!marker.modelTexture.empty()) readList.push_back(textured);
  }
  const RunStopwatch diskWatch;
  if (run->geometryStore && !readList.empty()) {
    geodata::PlacedModelBlobs read = geodata::readPlacedModelBlobs(*run->geometryStore, readList);
    // Blobs the bulk read put off are remembered by key, so that they still count as prepared in
    // the ordering below.
    run->storedBlobs = std::move(read.blobs);
    run->deferredBlobKeys = std::move(read.deferred);
  }
  run->diskWaitMs = diskWatch.elapsedMs();
  // 8. The prepared markers go first.
  std::vector<common::OnlineModelMarker> prepared;
  std::vector<common::OnlineModelMarker> others;
  for (const common::OnlineModelMarker& marker : run->markersToPlace) {
    const ModelSourceKind source = sourceOf(*run, marker);
    // A marker without a model never counts as ready. Splitting into two lists, instead of
    // sorting, keeps the given order within each group.
    const bool ready = !marker.modelId.empty() && (preparedInstanceCached(textureKeyOf(*run, marker, source, false)) ||
                                                   preparedInstanceCached(textureKeyOf(*run, marker, source, true)) ||
                                                   storedPrepared(*run, marker, source));
    (ready ? prepared : others).push_back(marker);
  }
  // Has to be taken before the list is moved into the walk.
  const std::size_t preparedCount = prepared.size();
  std::vector<common::OnlineModelMarker> walk = std::move(prepared);
  walk.insert(walk.end(), others.begin(), others.end());
  // 9. One download of the online models' texts that did not come with the
  // queries, not waited for: the walk does the markers at hand first.
  for (const common::OnlineModelMarker& marker : others) {
    // Only online markers with a model whose text is not here yet and whose geometry is not at
    // hand are asked for. With `others` as the source, models found by the bulk read are already
    // left out.
    if (!marker.modelId.empty() && run->onlineIds.contains(marker.id) && !run->modelBodies.contains(marker.modelId) &&
        !preparedOrPlaced(*run, state.solids, marker, ModelSourceKind::parse)) {
      run->rawBodyMarkers.push_back(marker);
      // Tells bodiesFor which markers are covered by the shared download, so it waits for that
      // instead of requesting the text again.
      run->rawBodyIds.insert(marker.id);
    }
  }
  const platform::SharedCompleter<std::map<std::string, std::string>> download = run->rawBodyDownload;
  if (run->rawBodyMarkers.empty() || !sources_.modelBodies) {
    // Completed even with nothing to fetch, because prepareMarkerModel waits on this completer and
    // would otherwise never go on.
    download.complete({});
  } else {
    const auto rawBodyProgress = [this, alive, run](int done, int total, std::string name) {
      // The download may report after the loader has gone or the run was replaced, so the expiry
      // test comes before any member is used. A sharpening run shows no activity.
      if (alive.expired() || !current(*run) || host_.loadState().sharpenRunning) return;
      // Keeps the fraction within 0 to 1: a report of 7 out of 5 is shown as 5 of 5, a full bar.
      // Without a positive total no fraction is given, which also avoids dividing by zero.
      const int shown = std::clamp(done, 0, std::max(total, 0));
      const std::optional<double> fraction =
          total > 0 ? std::optional<double>(static_cast<double>(shown) / total) : std::nullopt;
      setSceneActivity(name.empty() ? host_.loadText(SceneLoadText::downloadingBuildingModels, done, total)
                                    : host_.loadTextNamed(SceneLoadText::downloadingBuildingModel, done, total, name),
                       fraction);
    };
    platform::runDetached([](QCoro::Task<std::map<std::string, std::string>> bodies,
                             platform::SharedCompleter<std::map<std::string, std::string>> done) -> QCoro::Task<> {
      std::map<std::string, std::string> found;
      // A failed download ends as an empty result, so the completer is still completed and waiting
      // markers go on to report their missing text.
      try {
        found = co_await std::move(bodies);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[viewfinder] model download failed: ") + error.what());
      }
      done.complete(std::move(found));
    }(sources_.modelBodies(run->rawBodyMarkers, stale, rawBodyProgress), download));
  }
  // 10. The walk, one marker at a time, published at most every 32 ms.
  platform::logLine("[viewfinder] cache-first preparation: " + std::to_string(preparedCount) + " prepared, " +
                    std::to_string(run->rawBodyMarkers.size()) + " raw bodies needed");
  const RunStopwatch placing;
  std::optional<std::chrono::steady_clock::time_point> lastPublish;
  for (const common::OnlineModelMarker& marker : walk) {
    if (stale()) co_return;
    co_await prepareMarkerModel(run, marker);
    if (stale()) co_return;
    const auto now = std::chrono::steady_clock::now();
    // The first marker is published without delay. If that publication ends at 0 ms and markers
    // finish at 10, 25 and 40 ms, the one at 40 ms carries all three.
    if (!lastPublish || now - *lastPublish >= kPublishSpacing) {
      // The time is read again after the frame wait, so the wait does not use up the spacing. A
      // publication that showed nothing leaves the old time standing, and the next marker may
      // publish at once.
      if (co_await publishPreparedBatch(run)) lastPublish = std::chrono::steady_clock::now();
      if (stale()) co_return;
    }
  }
  if (stale()) co_return;
  // Picks up the markers finished since the last publication, which the spacing may have held
  // back.
  co_await publishPreparedBatch(run);
  // 13-14.
  flushPendingWrites(*run, true);
  const ResolvedGeometryCounters& counters = state.solids.placedMeshes.counters;
  if (counters.sessionHits + counters.diskHits + counters.resolvedFresh > 0) {
    platform::logLine(resolvedGeometryCacheLine(counters));
  }
  run->placingMs = placing.elapsedMs();
}

// Waits for a frame only when publishPartial added something visible, so the new models can be
// drawn before the walk takes the thread again. Answers false, without waiting, when there was
// nothing to show.
QCoro::Task<bool> SceneSolidsLoader::publishPreparedBatch(std::shared_ptr<ModelPreparationRun> run) {
  if (!publishPartial(*run)) co_return false;
  platform::Completer<void> frame;
  host_.afterNextFrame([frame] {
    // Guards against completing twice should the callback be called again.
    if (!frame.isCompleted()) frame.complete();
  });
  co_await frame;
  co_return true;
}

// Hands the page only what was added since the previous call. With three of five instances
// published, the fourth and fifth are appended and the count becomes five. Answers whether an
// instance or pin was added; finished keys alone are published too but give false.
bool SceneSolidsLoader::publishPartial(ModelPreparationRun& run) {
  // Stands before the early returns, so full batches are written even when the run is deferred and
  // shows nothing yet.
  flushPendingWrites(run, false);
  if (run.ticket.deferred || !current(run)) return false;
  std::vector<std::string> fresh;
  for (const std::string& key : run.doneKeys) {
    if (!run.publishedKeys.contains(key)) fresh.push_back(key);
  }
  if (fresh.empty() && run.publishedInstanceCount == run.instances.size() && run.publishedPinCount == run.pins.size()) {
    return false;
  }
  ViewfinderPageState& state = host_.loadState();
  const SceneLighting lighting = state.scene ? state.scene->inputs.lighting : SceneLighting{};
  // The published count serves as an offset, so `instances` and `pins` may only grow at their end
  // during a run. Removing or reordering entries would publish some twice and skip others.
  const auto firstInstance = run.instances.begin() + static_cast<std::ptrdiff_t>(run.publishedInstanceCount);
  const auto firstPin = run.pins.begin() + static_cast<std::ptrdiff_t>(run.publishedPinCount);
  // An instance was lit with the light of the moment it was built. The scene may have changed
  // since, so the new ones take the current light before they are shown.
  for (auto it = firstInstance; it != run.instances.end(); ++it) relightModelInstance(**it, lighting);
  const bool visibleAdded = firstInstance != run.instances.end() || firstPin != run.pins.end();
  host_.changeLoadState([&](ViewfinderPageState& s) {
    s.solids.placedMarkerKeys.insert(fresh.begin(), fresh.end());
    s.solids.instances.insert(s.solids.instances.end(), firstInstance, run.instances.end());
    s.solids.pins.insert(s.solids.pins.end(), firstPin, run.pins.end());
    for (const auto& [key, signature] : run.signatures) s.solids.signatures[key] = signature;
    ++s.solids.revision;
  });
  // The bookkeeping moves on after the state change, because the iterators used there start from
  // the old counts.
  run.publishedKeys.insert(fresh.begin(), fresh.end());
  run.publishedInstanceCount = run.instances.size();
  run.publishedPinCount = run.pins.size();
  if (visibleAdded && !run.firstDisplayMs) run.firstDisplayMs = run.loadWatch.elapsedMs();
  return visibleAdded;
}

// A marker in the shared download waits for that one result; any other gets a request of its own.
// The result is empty without a source of texts, and may lack the marker's model, so callers have
// to look for it.
QCoro::Task<std::map<std::string, std::string>> SceneSolidsLoader::bodiesFor(std::shared_ptr<ModelPreparationRun> run,
                                                                             common::OnlineModelMarker marker) {
  std::map<std::string, std::string> found;
  if (run->rawBodyIds.contains(marker.id)) {
    found = co_await run->rawBodyDownload.wait();
  } else if (sources_.modelBodies) {
    std::weak_ptr<int> alive = alive_;
    found =
        co_await sources_.modelBodies({marker}, [this, alive, run] { return alive.expired() || !current(*run); }, {});
  }
  co_return found;
}

// Takes one marker from key to finished result, trying the cheapest source first. It adds to the
// run's instances, pins or footprints and leaves publishing to the walk. The marker is a copy
// because its texture may be filled in here and it has to outlive the waits.
QCoro::Task<> SceneSolidsLoader::prepareMarkerModel(std::shared_ptr<ModelPreparationRun> run,
                                                    common::OnlineModelMarker marker) {
  std::weak_ptr<int> alive = alive_;
  const auto stale = [this, alive, run] { return alive.expired() || !current(*run); };
  // 1. A turn of the event loop between markers.
  run->yieldWatch.start();
  co_await platform::delay(std::chrono::milliseconds(0));
  run->yieldWatch.stop();
  if (stale()) co_return;
  // 2-3.
  const ModelSourceKind source = sourceOf(*run, marker);
  const std::string key = sourceScopedId(source, marker.id);
  if (run->progressKeys.contains(key) && run->showProgress) {
    // Counted as the marker's turn starts, not when it is finished: the third of twelve shows 3
    // and a fraction of 0.25.
    ++run->progressDone;
    const int total = static_cast<int>(run->progressKeys.size());
    setSceneActivity(host_.loadText(SceneLoadText::loadingBuildingsProgress, run->progressDone, total),
                     static_cast<double>(run->progressDone) / total);
  }
  // 4. Not shown in the scene: at most its name.
  if (!marker.showInScene) {
    if (std::optional<SceneMarkerPin> pin = buildMarkerPin(run->terrain, marker, source, false)) {
      run->pins.push_back(std::move(*pin));
      run->doneKeys.insert(key);
    }
    co_return;
  }
  // 5. The texture; an online model's may be named in its text.
  run->textureWatch.start();
  // A model at hand needs no text, so its text is not downloaded just to look for a texture name.
  const bool atHand = !marker.modelId.empty() && (preparedOrPlaced(*run, host_.loadState().solids, marker, source) ||
                                                  storedPrepared(*run, marker, source));
  if (source == ModelSourceKind::parse && !marker.modelId.empty() && marker.modelTexture.empty() && !atHand) {
    if (!run->modelBodies.contains(marker.modelId)) {
      std::map<std::string, std::string> found = co_await bodiesFor(run, marker);
      // merge keeps entries already present, so a text that arrived earlier is not replaced.
      run->modelBodies.merge(found);
      if (stale()) co_return;
    }
    if (const auto body = run->modelBodies.find(marker.modelId); body != run->modelBodies.end()) {
      if (const std::optional<std::string> texture = common::findTextureUrlInModel(body->second)) {
        marker.modelTexture = *texture;
        // The copy with its texture also goes into the registry, since the change to the local
        // marker would end with this coroutine.
        host_.loadState().solids.markerRegistry[marker.id] = marker;
      }
    }
  }
  const std::optional<QImage> texture = co_await loadModelTexture(marker.modelTexture);
  run->textureWatch.stop();
  if (stale()) co_return;
  // 6-11. The cheapest source first: the prepared instance in memory, then a
  // placed mesh of the page's memory or the store, then the model's text.
  std::string textureKey;
  bool inMemory = false;
  std::shared_ptr<ModelInstance> stored;
  std::shared_ptr<const PlacedMesh> cachedPlaced;
  if (!marker.modelId.empty()) {
    // Made after the texture load, because the key follows what was loaded, not what the marker
    // names: a texture that did not load leads to the variant ending in ":texture:0".
    textureKey = textureKeyOf(*run, marker, source, texture.has_value());
    inMemory = preparedInstanceCached(textureKey);
    if (inMemory) {
      ++run->preparedMemoryHits;
    } else if (run->geometryStore) {
      // 7-9. A stored prepared model: one the bulk read left is read now.
      if (run->deferredBlobKeys.contains(textureKey) && !run->storedBlobs.contains(textureKey)) {
        // Reads only this marker's blob, put off by the bulk read until it is needed.
        run->storedBlobs.merge(geodata::readPlacedModelBlobs(*run->geometryStore, {textureKey}).blobs);
        if (stale()) co_return;
      }
      if (const auto blob = run->storedBlobs.find(textureKey); blob != run->storedBlobs.end()) {
        // One that does not decode counts as absent: built afresh and written again.
        stored = decodePreparedModelBlob(blobView(blob->second), texture);
        if (stored) ++run->preparedDiskHits;
      }
    }
    if (!inMemory && !stored) {
      cachedPlaced = resolvePlacedMeshFromCaches(host_.loadState().solids.placedMeshes, run->geometryStore.get(),
                                                 run->surroundings, marker, marker.modelId);
    }
  }
  // 12-13. The geometry: the model's mesh, or the stand-in box.
  std::optional<common::MeshModel> mesh;
  bool faceCamera = false;
  BuildingBackfaceCullMode cullMode =
      marker.modelImported ? BuildingBackfaceCullMode::largeFaces : BuildingBackfaceCullMode::none;
  // The box can be missing too, as fallbackModelBox may give none. `mesh` then stays empty and the
  // marker falls through to the overlay or pin below.
  const auto standIn = [&] {
    mesh = fallbackModelBox(marker.width, marker.height);
    faceCamera = mesh.has_value();
    cullMode = BuildingBackfaceCullMode::none;
  };
  if (marker.modelId.empty()) {
    standIn();
  } else if (!inMemory && !stored && !cachedPlaced) {
    if (!run->modelBodies.contains(marker.modelId)) {
      // Waited for even when this marker did not ask for the download, since another marker with
      // the same model may have brought the text. Only an online marker outside that download then
      // gets a request of its own.
      std::map<std::string, std::string> found = co_await run->rawBodyDownload.wait();
      run->modelBodies.merge(found);
      if (stale()) co_return;
      if (!run->modelBodies.contains(marker.modelId) && source == ModelSourceKind::parse &&
          !run->rawBodyIds.contains(marker.id)) {
        std::map<std::string, std::string> single = co_await bodiesFor(run, marker);
        run->modelBodies.merge(single);
        if (stale()) co_return;
      }
    }
    const auto body = run->modelBodies.find(marker.modelId);
    if (body == run->modelBodies.end()) {
      // Leaves without a done key, so publishPartial does not list the marker as placed.
      reportSceneIssue(marker.name + ": model download failed");
      co_return;
    }
    common::MeshModel parsed;
    bool failed = false;
    try {
      if (readsAsObj(marker, body->second)) {
        // The text is copied into the task, so the background work does not depend on the run's
        // map while the interface thread goes on.
        parsed = co_await platform::runInBackground([text = body->second] { return common::parseObjModelText(text); });
      } else {
        parsed = common::readModelText(body->second, marker.modelVersion);
      }
    } catch (const std::exception& error) {
      platform::logLine("[viewfinder] parse failed for " + marker.name + ": " + error.what());
      reportSceneIssue(marker.name + ": parse failed");
      failed = true;
    }
    if (stale()) co_return;
    if (failed) {
      standIn();
    } else {
      for (const std::string& warning : parsed.messages) reportSceneIssue(marker.name + ": " + warning);
      // Each vertex takes three numbers: 180003 numbers are 60001 vertices, one above the limit.
      const std::size_t vertices = parsed.vertices.size() / 3;
      if (vertices > kMaxModelVertices) {
        reportSceneIssue(marker.name + ": too many vertices (" + std::to_string(vertices) + ")");
        standIn();
      } else if (common::isMeshEmpty(parsed)) {
        standIn();
      } else {
        mesh = std::move(parsed);
        // 14. A model given a size explicitly is scaled to it.
        if (marker.sizeCorrected) mesh = scaleMeshToSize(std::move(*mesh), marker.height, marker.width);
      }
    }
  }
  // 15. Nothing to build: a flat overlay on the ground, or a pin.
  if (!mesh && !inMemory && !stored && !cachedPlaced) {
    std::optional<map::KmlOverlay> overlay;
    if (const auto body = run->modelBodies.find(marker.modelId);
        !marker.modelId.empty() && body != run->modelBodies.end() && !body->second.empty()) {
      overlay = map::parseKmlOverlayId(body->second);
      // A text that holds no overlay is treated like no text at all, and the marker gets a pin.
      if (overlay->isEmpty()) overlay.reset();
    }
    if (!overlay) {
      std::optional<SceneMarkerPin> pin = buildMarkerPin(run->terrain, marker, source, true);
      if (!pin) co_return;
      run->pins.push_back(std::move(*pin));
    } else {
      // The key is the marker's source-scoped key, the same one recorded as done below.
      run->footprints.push_back({.colour = markerColourForIcon(marker.iconId), .footprint = *overlay, .key = key});
      if (std::optional<SceneMarkerPin> label = buildMarkerLabel(run->terrain, marker, source)) {
        run->pins.push_back(std::move(*label));
      }
    }
    run->doneKeys.insert(key);
    co_return;
  }
  // 16. The instance; the stand-in box turns to face the camera.
  const SolidsTerrain& terrain = run->terrain;
  const double base = terrain.markerBaseAltitude(marker);
  double rotation = marker.modelRotation;
  if (faceCamera) {
    // The box is turned by the bearing between camera and marker, converted from radians to
    // degrees: π/2 becomes 90.
    rotation = common::apparentDirectionToPoint(base, terrain.eyeAltitude, marker.latitude, terrain.cameraLatitude,
                                                marker.longitude, terrain.cameraLongitude)
                   .bearingRadians *
               180 / std::numbers::pi;
  }
  run->placeWatch.start();
  ViewfinderPageState& state = host_.loadState();
  // Before the first scene stands there is no light to take, so the default is used;
  // publishPartial relights the instance anyway.
  const SceneLighting lighting = state.scene ? state.scene->inputs.lighting : SceneLighting{};
  const MeshEye eye{
      .altitude = terrain.eyeAltitude, .latitude = terrain.cameraLatitude, .longitude = terrain.cameraLongitude};
  const MeshInstanceOptions options{
      .cullMode = cullMode, .source = source, .markerId = marker.id, .name = marker.name, .texture = texture};
  std::shared_ptr<ModelInstance> instance;
  if (faceCamera) {
    // The stand-in faces this camera only: never kept.
    instance = buildMeshModelInstance(placeMesh(*mesh, marker.latitude, marker.longitude, base, rotation), eye,
                                      lighting, options);
  } else {
    PreparedInstanceCache::Steps steps;
    // Used to make the instance, in order of cost: the decoded stored model, the cached placed
    // mesh, then the mesh placed afresh at the ground height under the marker. Gives none when no
    // source is there, which the check after it allows for.
    steps.build = [&]() -> std::shared_ptr<ModelInstance> {
      if (stored) return stored;
      std::shared_ptr<const PlacedMesh> placed = cachedPlaced;
      if (!placed && mesh) {
        placed = resolvePlacedMeshFresh(state.solids.placedMeshes, run->geometryStore.get(), run->surroundings, *mesh,
                                        marker, marker.modelId, terrain.groundAt(marker.latitude, marker.longitude),
                                        rotation);
      }
      return placed ? buildMeshModelInstance(*placed, eye, lighting, options) : nullptr;
    };
    steps.onBuilt = [&](const std::shared_ptr<ModelInstance>& built) {
      // A model that came from the store is not written back. The encoded blob waits in the run
      // until flushPendingWrites sends its batch.
      if (run->geometryStore && !stored) run->pendingBlobWrites[textureKey] = encodePreparedModelBlob(*built);
    };
    // Models stand uncut until the terrain clip comes: the clip is the instance itself.
    steps.clip = [](std::shared_ptr<ModelInstance> copy) { return copy; };
    steps.onClipped = [](const std::shared_ptr<ModelInstance>&, const std::shared_ptr<ModelInstance>&) {};
    instance = obtainPreparedInstance(textureKey, std::nullopt, lighting, steps, std::nullopt);
  }
  run->placeWatch.stop();
  if (instance) {
    run->instances.push_back(instance);
    // The same object is in both lists, not a copy. An instance exactly at the limit still counts
    // as near.
    if (instance->distance > kNearModelDistance) run->farInstances.push_back(instance);
    // A name made only of blanks gets no label.
    if (marker.showName && !marker.name.empty() && marker.name.find_first_not_of(" \t\r\n") != std::string::npos) {
      run->pins.push_back(modelNameLabel(*instance, marker, source));
    }
  }
  // Reached even when no instance resulted, so the marker still counts as done.
  run->doneKeys.insert(key);
}

}  // namespace orvane::viewfinder
