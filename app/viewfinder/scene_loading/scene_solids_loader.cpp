// The solids load of a viewfinder scene: its request and status, the marker
// lookup (stage one), and the building areas, OSM buildings and hand-over
// (stage three). The models' preparation is marker_model_preparation.cpp.
#include "viewfinder/scene_loading/scene_solids_loader.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <utility>

#include "common/geo/local_frames.h"
#include "geodata/elevation/core/elevation_source_order.h"
#include "geodata/elevation/elevation_sources.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/models/footprint_model_instance.h"
#include "viewfinder/models/placed_model_keys.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/core/scene_solids_rules.h"
#include "viewfinder/scene_loading/far_model_terrain.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

// A load that ends within this delay never shows the buildings status, since loadSceneSolids
// cancels the timer on completion.
constexpr auto kSolidsStatusDelay = std::chrono::milliseconds(300);
// The near and the far query each have their own limit, so at most 1500 online markers reach the
// merge in one load.
constexpr int kNearMarkerLimit = 500;
constexpr int kFarMarkerLimit = 1000;
constexpr std::uint32_t kBuildingAreaColour = 0xFFD2CCC0u;
constexpr std::size_t kBuildingAreaFootprints = 1500;

// Gives 46.5 as "46.50000"; used for the region in the log line.
std::string fixed5(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

const char* flagText(bool on) { return on ? "true" : "false"; }

// Reads run.onlineIds, so the ids must be entered there before the first key is made; otherwise an
// online marker would get a local key.
std::string markerKeyOf(const ModelPreparationRun& run, const common::OnlineModelMarker& marker) {
  return sourceScopedId(run.onlineIds.contains(marker.id) ? ModelSourceKind::parse : ModelSourceKind::local, marker.id);
}

}  // namespace

// One scene is kept for the whole process and outlives the loader that stored it, so a page opened
// again at the same place can take its solids back. Callers get a reference and may reset or
// replace the content.
std::optional<RetainedSolidsScene>& retainedSolidsScene() {
  static std::optional<RetainedSolidsScene> kept;
  return kept;
}

SceneSolidsLoader::SceneSolidsLoader(SceneLoadHost& host, ViewfinderLoadProgress& progress, SceneMarkerSources sources)
    : host_(host), progress_(progress), sources_(std::move(sources)), statusTimer_(std::make_unique<ClockTimer>()) {}

SceneSolidsLoader::~SceneSolidsLoader() = default;

// The camera position is the base mesh's origin, while the eye altitude comes from the caller. The
// elevation source's name is read at the moment of the call.
SolidsTerrain solidsTerrainOf(const ScenePreview& scene, double eyeAltitude) {
  const TerrainMesh& mesh = scene.inputs.baseMesh;
  return {.terrainId = mesh.elevationGrid,
          .grid = scene.elevationGrid,
          .cameraLatitude = mesh.originLatitude,
          .cameraLongitude = mesh.originLongitude,
          .eyeAltitude = eyeAltitude,
          .cameraElevation = scene.groundElevation,
          .metresPerDegreeLongitude = mesh.metresPerDegreeLongitude,
          .demSource = std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource()))};
}

bool SceneSolidsLoader::pageShown() const { return host_.loadState().mounted; }

// Reads the page's state afresh, so the answer can change across a co_await and must not be
// stored.
bool SceneSolidsLoader::current(const ModelPreparationRun& run) const {
  return ticketCurrent(host_.loadState(), run.ticket);
}

void SceneSolidsLoader::setSceneActivity(const std::string& text, std::optional<double> progress) {
  progress_.reportViewfinderProgress(text, progress);
}

void SceneSolidsLoader::reportSceneIssue(const std::string& text) { addViewfinderLogLine(host_, text); }

// Leaves placedMarkerKeys alone. Callers follow it with endSolidsLoad, or the next load would take
// the cleared markers as still placed and skip them.
void SceneSolidsLoader::clearSceneSolids() {
  host_.changeLoadState([](ViewfinderPageState& s) {
    s.solids.instances.clear();
    s.solids.pins.clear();
    s.solids.osmPresent = false;
    ++s.solids.revision;
  });
}

// Raising the generation leaves earlier tickets with an old number, and emptying the keys makes
// the next load place its markers anew.
void SceneSolidsLoader::endSolidsLoad() {
  SceneSolids& solids = host_.loadState().solids;
  ++solids.solidsGeneration;
  solids.placedMarkerKeys.clear();
}

// Removes the marker from the kept scene as well as the shown one; otherwise a later load could
// bring the old model back. Id and source must both match, so an instance without a modelSource
// stays.
void SceneSolidsLoader::evictSceneMarker(ModelSourceKind source, const std::string& markerId) {
  const std::string key = sourceScopedId(source, markerId);
  if (std::optional<RetainedSolidsScene>& kept = retainedSolidsScene()) {
    kept->placedKeys.erase(key);
    kept->signatures.erase(key);
    std::erase_if(kept->instances, [&](const auto& m) { return m->markerId == markerId && m->modelSource == source; });
    std::erase_if(kept->pins, [&](const SceneMarkerPin& p) { return p.markerId == markerId && p.source == source; });
  }
  host_.changeLoadState([&](ViewfinderPageState& s) {
    s.solids.placedMarkerKeys.erase(key);
    s.solids.signatures.erase(key);
    std::erase_if(s.solids.instances,
                  [&](const auto& m) { return m->markerId == markerId && m->modelSource == source; });
    std::erase_if(s.solids.pins, [&](const SceneMarkerPin& p) { return p.markerId == markerId && p.source == source; });
    ++s.solids.revision;
  });
}

SolidsCamera SceneSolidsLoader::cameraOf(const SolidsTerrain& terrain) const {
  const ViewfinderCameraPose& pose = host_.loadState().pose;
  const bool rectilinear = pose.projection == ViewfinderProjection::rectilinear;
  // A viewport without a height counts as square, which avoids a division by zero.
  const double aspect = host_.loadState().viewportHeight > 0
                            ? static_cast<double>(host_.loadState().viewportWidth) / host_.loadState().viewportHeight
                            : 1.0;
  // The field of view is vertical and in radians. At 60 degrees and 1600 by 800 the aspect is 2,
  // the tangent 0.577 becomes 1.155 and the half angle about 49.1 degrees; doubling the angle
  // itself would give 60.
  const double halfHorizontal = std::atan(std::tan(pose.fieldOfView / 2) * aspect);
  // In a projection other than the rectilinear one the half view is pi, so no bearing lies outside
  // it.
  return {.latitude = terrain.cameraLatitude,
          .longitude = terrain.cameraLongitude,
          .metresPerDegreeLongitude = terrain.metresPerDegreeLongitude,
          .eyeAltitude = terrain.eyeAltitude,
          .viewAzimuth = pose.yaw,
          .halfView = rectilinear ? halfHorizontal : std::numbers::pi};
}

// Range and bearing are worked out from the marker's base altitude, not its top. The height is
// passed on separately, divided by 1000, so 12000 goes in as 12.
bool SceneSolidsLoader::isModelMarkerVisible(const common::OnlineModelMarker& marker, const SolidsTerrain& terrain,
                                             double radius) const {
  const double base = terrain.markerBaseAltitude(marker);
  const common::ApparentPosition seen = common::apparentDirectionToPoint(
      base, terrain.eyeAltitude, marker.latitude, terrain.cameraLatitude, marker.longitude, terrain.cameraLongitude);
  return modelMarkerInView(seen.rangeMetres, seen.bearingRadians, base, marker.height / 1000, cameraOf(terrain),
                           radius);
}

// Wraps the load with its status text. The request number tells whether this call is still the
// latest; only then may it stop the timer, which a newer call has started for itself. An exception
// is held until the status is settled and then passed on, or dropped if the loader has gone
// meanwhile.
QCoro::Task<> SceneSolidsLoader::loadSceneSolids(std::int64_t sceneGeneration, SolidsTerrain terrain,
                                                 common::GeoBox region, bool reportReady,
                                                 std::function<void(SolidsApplyAction)> deferredApply) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  const std::int64_t request = ++state.solids.solidsRequestCount;
  statusTimer_->start(kSolidsStatusDelay, [this, alive, sceneGeneration, request] {
    if (alive.expired()) return;
    const ViewfinderPageState& s = host_.loadState();
    // Tested when the timer fires, not when it is set: by then the page may have closed, changed
    // its scene, begun a newer request or started sharpening, and the text would be out of place.
    if (s.mounted && s.loadGeneration == sceneGeneration && s.solids.solidsRequestCount == request &&
        !s.sharpenRunning) {
      setSceneActivity(host_.loadText(SceneLoadText::loadingBuildings));
    }
  });
  std::exception_ptr error;
  try {
    co_await runSceneSolidsLoad(sceneGeneration, std::move(terrain), region, reportReady, std::move(deferredApply));
  } catch (...) {
    error = std::current_exception();
  }
  if (alive.expired()) co_return;
  // The solids generation would not do for this test, since endSolidsLoad raises it within the
  // same request and the timer would then be left running.
  if (state.solids.solidsRequestCount == request) {
    statusTimer_->cancel();
    // Far terrain jobs that are still going take over the status, but only while an activity is
    // being shown, so a finished display is not started again.
    if (state.mounted && state.loadGeneration == sceneGeneration && state.solids.farTerrainJobs > 0 &&
        !state.sharpenRunning && progress_.activityRunning()) {
      setSceneActivity(host_.loadText(SceneLoadText::farTerrain));
    }
  }
  if (error) std::rethrow_exception(error);
}

// Looks up the markers, then passes the run to prepareModels and addBuildingsAndHandOver. What the
// load gathers lives in the shared run, so a callback can hold it beyond this coroutine. With
// deferredApply set, this function leaves the shown solids in place and the caller receives an
// action that swaps them.
QCoro::Task<> SceneSolidsLoader::runSceneSolidsLoad(std::int64_t sceneGeneration, SolidsTerrain terrain,
                                                    common::GeoBox region, bool reportReady,
                                                    std::function<void(SolidsApplyAction)> deferredApply) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  auto run = std::make_shared<ModelPreparationRun>();
  // 1. The ticket.
  run->ticket = {.sceneGeneration = sceneGeneration,
                 .solidsGeneration = ++state.solids.solidsGeneration,
                 .terrain = terrain.terrainId,
                 .deferred = static_cast<bool>(deferredApply)};
  // The ticket above reads terrainId first, because the parameter must not be used after this
  // move.
  run->terrain = std::move(terrain);
  run->region = region;
  run->reportReady = reportReady;
  const bool deferred = run->ticket.deferred;
  // 2. The tiles show their own buildings.
  const bool tiles = host_.keepsThreeDTiles();
  // Fixed once for the run, so the later steps agree even if the setting changes during a wait.
  run->osmOn = state.showOsmBuildings && !tiles;
  // alive comes first because current reads host_ through this; swapping the two would touch a
  // loader that has gone.
  const auto stale = [this, alive, run] { return alive.expired() || !current(*run); };
  // 3.
  if (stale()) co_return;
  // 4. No solids drawn over the 3D tiles.
  if (tiles) {
    if (deferred) {
      // The swapped-in terrain comes bare: the tiles show their own buildings.
      deferredApply([this, alive] {
        if (alive.expired()) return;
        clearSceneSolids();
        endSolidsLoad();
      });
      co_return;
    }
    clearSceneSolids();
    endSolidsLoad();
    co_return;
  }
  // Copied before the first wait, so the queries, the log line and the retained key speak of the
  // same settings.
  const bool online = state.showOnlineBuildingModels;
  const bool mine = state.showMyBuildingModels;
  // 5.
  platform::logLine(std::string("[viewfinder] load buildings: online=") + flagText(online) + " mine=" + flagText(mine) +
                    " osm=" + flagText(run->osmOn) + " region=" + fixed5(region.south) + "," + fixed5(region.west) +
                    ".." + fixed5(region.north) + "," + fixed5(region.east));
  // 6.
  state.solids.placedMeshes.counters = {};
  // 7. Nothing to load.
  if (!deferred && !online && !mine && !run->osmOn) {
    // Solids are cleared only when the page shows the terrain this load was made for. A deferred
    // load does not come here: even with everything off, its hand-over must still clear the old
    // solids.
    if (shownTerrainId(state) == run->ticket.terrain) clearSceneSolids();
    if (reportReady) progress_.completeViewfinderActivity(host_.loadText(SceneLoadText::ready));
    endSolidsLoad();
    co_return;
  }
  // 8.
  run->loadRadius = solidsLoadRadius(run->terrain.eyeAltitude, state.pose.fieldOfView * 180 / std::numbers::pi);
  // 9.
  run->geometryStore = co_await geodata::openModelGeometryStore();
  // From here on each wait is followed by this test, because a newer load or another scene may
  // have taken over and the page's state is then no longer this run's to change.
  if (stale()) co_return;
  // The grid is a raw pointer into what run->terrain owns, so the surroundings must not outlive
  // the run and the run's terrain must not be replaced.
  run->surroundings = {.userId = std::nullopt,
                       .cameraLatitude = run->terrain.cameraLatitude,
                       .cameraLongitude = run->terrain.cameraLongitude,
                       .eyeAltitude = run->terrain.eyeAltitude,
                       .cameraElevation = run->terrain.cameraElevation,
                       .grid = run->terrain.grid.get(),
                       .demSource = run->terrain.demSource};
  // 10.
  const common::GeoBox box = solidsQueryBox(region);
  // Lets the online source give up during its query. The empty set it then answers is not mistaken
  // for "no markers", as the stale test after the wait ends the load.
  const auto cancelled = [stale] { return stale(); };
  // 11-12. Near queries.
  ModelMarkerSet nearOnline;
  // A source that is not set counts like a setting that is off: the set stays empty and the load
  // goes on.
  if (online && sources_.onlineMarkers) nearOnline = co_await sources_.onlineMarkers(box, kNearMarkerLimit, cancelled);
  run->nearFetchMs = run->loadWatch.elapsedMs();
  if (stale()) co_return;
  ModelMarkerSet nearOwn;
  // Takes the page's cancel token instead of the callback. A cancellation arrives as an exception,
  // which ends the load and leaves through loadSceneSolids, not as an empty set.
  if (mine && sources_.localMarkers) nearOwn = co_await sources_.localMarkers(box, state.loadCancelToken);
  if (stale()) co_return;
  // 13-15. The far sector of a long view.
  const std::optional<common::GeoBox> far = farSectorBox(cameraOf(run->terrain), run->loadRadius);
  ModelMarkerSet farOnline;
  // Without a far sector both far queries are skipped and the merge works on the near sets alone.
  if (online && far && sources_.onlineMarkers) {
    farOnline = co_await sources_.onlineMarkers(*far, kFarMarkerLimit, cancelled);
  }
  if (stale()) co_return;
  ModelMarkerSet farOwn;
  if (mine && far && sources_.localMarkers) farOwn = co_await sources_.localMarkers(*far, state.loadCancelToken);
  if (stale()) co_return;
  // 16. Merged, each id once, only markers in view.
  const auto visible = [this, run](const common::OnlineModelMarker& marker) {
    return isModelMarkerVisible(marker, run->terrain, run->loadRadius);
  };
  const ModelMarkerSet onlineSet = mergeModelMarkerSets({nearOnline, farOnline}, visible);
  const ModelMarkerSet ownMerged = mergeModelMarkerSets({nearOwn, farOwn}, visible);
  // 17. The user's published markers show once, as their online copies.
  const bool originals = sources_.publishedOriginals && sources_.publishedOriginals();
  auto [ownSet, lost] = dropPublishedOriginals(ownMerged, onlineSet, originals);
  // A dropped original may still stand from an earlier load, so it is taken out of the shown and
  // the kept scene. A deferred load skips this, because its hand-over replaces the solids as a
  // whole.
  if (!deferred) {
    for (const common::OnlineModelMarker& marker : lost) evictSceneMarker(ModelSourceKind::local, marker.id);
  }
  // 18. The list and the registry.
  for (const common::OnlineModelMarker& marker : onlineSet.markers) {
    // The ids are registered before any signature is made, since markerKeyOf tells the two sources
    // apart by this set.
    run->onlineIds.insert(marker.id);
    run->markers.push_back(marker);
  }
  run->markers.insert(run->markers.end(), ownSet.markers.begin(), ownSet.markers.end());
  for (const common::OnlineModelMarker& marker : run->markers) state.solids.markerRegistry[marker.id] = marker;
  for (const auto& [key, body] : onlineSet.localModelBodies) run->modelBodies[key] = body;
  // Written after the online texts, so the user's own text wins where both have the same model
  // key.
  for (const auto& [key, body] : ownSet.localModelBodies) run->modelBodies[key] = body;
  // 19. The kept scene of the same place and settings.
  if (!tiles) {
    // A kept scene is taken back only if its key equals this one; a changed local marker revision,
    // for one, makes it unusable.
    run->retainedKey = retainedSolidsKey({.cameraLatitude = run->terrain.cameraLatitude,
                                          .cameraLongitude = run->terrain.cameraLongitude,
                                          .eyeAltitude = run->terrain.eyeAltitude,
                                          .demSource = run->terrain.demSource,
                                          .flattenTerrain = state.flattenTerrain,
                                          .showOnline = online,
                                          .showMine = mine,
                                          .publishedOriginals = originals,
                                          .localMarkerRevision = host_.localMarkerRevision()});
  }
  for (const common::OnlineModelMarker& marker : run->markers) {
    // The signature shows a later load that a marker's fields have changed although its key is the
    // same.
    run->signatures[markerKeyOf(*run, marker)] = markerFieldsKey(marker);
  }
  if (!deferred && run->retainedKey) {
    std::optional<RetainedSolidsScene>& kept = retainedSolidsScene();
    // Only a page without solids takes the kept scene, because the inserts below append and would
    // otherwise double what already stands.
    const bool empty = state.solids.instances.empty() && state.solids.pins.empty();
    if (kept && kept->key == *run->retainedKey && empty) {
      bool same = true;
      for (const auto& [key, signature] : run->signatures) {
        const auto found = kept->signatures.find(key);
        // One marker of this run that is new to the kept scene, or has other fields there, is
        // enough to give the whole kept scene up.
        same = same && found != kept->signatures.end() && found->second == signature;
      }
      if (same) {
        const SceneLighting lighting = state.scene ? state.scene->inputs.lighting : SceneLighting{};
        // The kept instances still carry the light they were stored with, so they are relit for
        // the present scene before they are shown.
        for (const auto& instance : kept->instances) relightModelInstance(*instance, lighting);
        host_.changeLoadState([&kept](ViewfinderPageState& s) {
          // The keys return with the instances, so these markers are left out of markersToPlace
          // below. A marker that was not placed last time has no key here and is tried again.
          s.solids.placedMarkerKeys.insert(kept->placedKeys.begin(), kept->placedKeys.end());
          s.solids.instances.insert(s.solids.instances.end(), kept->instances.begin(), kept->instances.end());
          s.solids.pins.insert(s.solids.pins.end(), kept->pins.begin(), kept->pins.end());
          ++s.solids.revision;
        });
      } else {
        kept.reset();
      }
    }
    // Serves a page that already has solids. Evicting a marker whose signature differs also
    // removes its key from placedMarkerKeys, which puts it among the markers to place below;
    // without that the old model would stay.
    if (kept && kept->key == *run->retainedKey) {
      for (const common::OnlineModelMarker& marker : run->markers) {
        const std::string key = markerKeyOf(*run, marker);
        const auto old = kept->signatures.find(key);
        if (state.solids.placedMarkerKeys.contains(key) && old != kept->signatures.end() &&
            old->second != run->signatures[key]) {
          evictSceneMarker(run->onlineIds.contains(marker.id) ? ModelSourceKind::parse : ModelSourceKind::local,
                           marker.id);
        }
      }
    }
  }
  // 20-21.
  run->lookupMs = run->loadWatch.elapsedMs();
  for (const common::OnlineModelMarker& marker : run->markers) {
    // Of 12 markers with 9 already placed, an immediate load takes the remaining 3. A deferred one
    // takes all 12, as its hand-over empties the scene first.
    if (deferred || !state.solids.placedMarkerKeys.contains(markerKeyOf(*run, marker))) {
      run->markersToPlace.push_back(marker);
    }
  }
  // 22.
  if (!deferred && run->markersToPlace.empty() && !run->osmOn) {
    // Reached when the markers already stand and no OSM buildings are wanted. A deferred load does
    // not end here, since its caller has yet to receive the action.
    if (reportReady && current(*run)) progress_.completeViewfinderActivity(host_.loadText(SceneLoadText::ready));
    co_return;
  }
  co_await prepareModels(run);
  if (alive.expired() || !current(*run)) co_return;
  co_await addBuildingsAndHandOver(run, std::move(deferredApply));
}

// The run is taken by value, so the coroutine keeps it alive and the terrain reference below stays
// valid across the waits.
QCoro::Task<> SceneSolidsLoader::addBuildingsAndHandOver(std::shared_ptr<ModelPreparationRun> run,
                                                         std::function<void(SolidsApplyAction)> deferredApply) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  const auto stale = [this, alive, run] { return alive.expired() || !current(*run); };
  const SolidsTerrain& terrain = run->terrain;
  // Captures a copy of the terrain, so the sampler does not depend on the run.
  const GroundSampler ground = [terrain](double latitude, double longitude) {
    return terrain.groundAt(latitude, longitude);
  };
  // Without a near box neither the building areas nor the OSM footprints are asked for.
  const std::optional<common::GeoBox> nearBox =
      solidsNearBox(run->region, terrain.cameraLatitude, terrain.cameraLongitude, terrain.metresPerDegreeLongitude);
  const SceneLighting lighting = state.scene ? state.scene->inputs.lighting : SceneLighting{};
  const bool online = state.showOnlineBuildingModels;
  const bool mine = state.showMyBuildingModels;
  std::vector<common::GeoBox> areaBoxes;
  // 1. Building areas.
  if ((online || mine) && nearBox && sources_.buildingAreas) {
    const std::vector<SceneBuildingArea> areas = co_await sources_.buildingAreas(*nearBox);
    if (stale()) co_return;
    for (const SceneBuildingArea& entry : areas) {
      // Each area follows the setting of its origin: with online off and mine on, a backend area
      // is skipped and the user's own is built.
      if (entry.fromServer ? !online : !mine) continue;
      if (const std::optional<common::GeoBox> areaBox = common::buildingAreaOutlineBox(entry.area)) {
        // Noted before the footprints are built, so the OSM step takes the area into account even
        // if no instance comes of it.
        areaBoxes.push_back(*areaBox);
      }
      std::vector<FootprintPolygon> footprints;
      for (const common::BuildingOutline& outline : entry.area.outlines) {
        if (outline.excluded) continue;
        FootprintPolygon footprint{.ring = {}, .height = outline.height};
        for (const common::OutlinePoint& point : common::placedOutlinePoints(outline)) {
          footprint.ring.push_back({point[0], point[1]});
        }
        if (!footprint.ring.empty()) footprints.push_back(std::move(footprint));
      }
      std::shared_ptr<ModelInstance> instance =
          buildFootprintModelInstance(ground, footprints, terrain.grid.get(), lighting, terrain.eyeAltitude,
                                      terrain.cameraLatitude, terrain.cameraLongitude, terrain.metresPerDegreeLongitude,
                                      {.colour = kBuildingAreaColour,
                                       .maxFootprints = kBuildingAreaFootprints,
                                       .source = BuildingSource::model,
                                       .name = entry.area.name});
      if (instance) run->instances.push_back(std::move(instance));
    }
  }
  // 2. OSM buildings, where no model or area stands.
  if (run->osmOn) {
    if (!state.sharpenRunning) setSceneActivity(host_.loadText(SceneLoadText::loadingOsmBuildings));
    std::vector<FootprintPolygon> footprints;
    if (nearBox && sources_.osmFootprints) {
      footprints = co_await sources_.osmFootprints(*nearBox, terrain.cameraLatitude, terrain.cameraLongitude);
      if (stale()) co_return;
    }
    std::vector<SolidsSite> sites;
    // Goes through all markers of the run, not just those to place, so models from an earlier load
    // count as well. A marker with neither a model nor a size is passed over.
    for (const common::OnlineModelMarker& marker : run->markers) {
      if (!marker.modelId.empty() || marker.width > 0 || marker.height > 0) {
        sites.push_back({marker.latitude, marker.longitude});
      }
    }
    // A building is judged by the mean of its ring's points: (46.0, 7.0), (46.0, 7.2), (46.2,
    // 7.2), (46.2, 7.0) gives (46.1, 7.1). Empty rings are dropped first, which also avoids a
    // division by zero.
    std::erase_if(footprints, [&](const FootprintPolygon& footprint) {
      if (footprint.ring.empty()) return true;
      double latitude = 0;
      double longitude = 0;
      for (const common::GeoPoint& point : footprint.ring) {
        latitude += point.latitude;
        longitude += point.longitude;
      }
      const double n = static_cast<double>(footprint.ring.size());
      return osmBuildingOverlapsModels(latitude / n, longitude / n, sites, areaBoxes, terrain.metresPerDegreeLongitude);
    });
    // Stored apart from the list of instances too, because applySceneSolids sets osmPresent by
    // this pointer.
    run->osmInstance =
        buildFootprintModelInstance(ground, footprints, terrain.grid.get(), lighting, terrain.eyeAltitude,
                                    terrain.cameraLatitude, terrain.cameraLongitude, terrain.metresPerDegreeLongitude);
  }
  // 3.
  if (run->osmInstance) run->instances.push_back(run->osmInstance);
  // 4. The hand-over.
  if (stale()) co_return;
  if (!deferredApply) {
    applySceneSolids(*run);
    co_return;
  }
  // The action keeps the run alive until the caller uses it. The page may have moved on by then,
  // so applySceneSolids tests the ticket again.
  deferredApply([this, alive, run] {
    if (!alive.expired()) applySceneSolids(*run);
  });
}

// Adds to the page what the run holds beyond its published counts, then stores the scene for
// reuse, reports ready and starts the detached terrain work. An outdated run changes nothing.
void SceneSolidsLoader::applySceneSolids(ModelPreparationRun& run) {
  if (!current(run)) return;
  ViewfinderPageState& state = host_.loadState();
  const SceneLighting lighting = state.scene ? state.scene->inputs.lighting : SceneLighting{};
  // The light is read at this moment, since the scene or its light may have changed while the
  // instances were being built.
  for (const auto& instance : run.instances) relightModelInstance(*instance, lighting);
  const bool deferred = run.ticket.deferred;
  host_.changeLoadState([&](ViewfinderPageState& s) {
    SceneSolids& solids = s.solids;
    // With 5 instances of which 3 are published, an immediate run adds the last 2. A deferred run
    // empties the scene and sets the counts back to zero, so the inserts below add all 5.
    if (deferred) {
      solids.placedMarkerKeys.clear();
      solids.instances.clear();
      solids.pins.clear();
      run.publishedInstanceCount = run.publishedPinCount = 0;
      run.publishedKeys.clear();
    }
    for (const std::string& key : run.doneKeys) {
      // A key published earlier is not put back: its marker may have been evicted since, and the
      // key would then claim a model that no longer stands.
      if (!run.publishedKeys.contains(key)) solids.placedMarkerKeys.insert(key);
    }
    solids.osmPresent = run.osmInstance != nullptr;
    solids.instances.insert(solids.instances.end(),
                            run.instances.begin() + static_cast<std::ptrdiff_t>(run.publishedInstanceCount),
                            run.instances.end());
    solids.pins.insert(solids.pins.end(), run.pins.begin() + static_cast<std::ptrdiff_t>(run.publishedPinCount),
                       run.pins.end());
    for (const auto& [key, signature] : run.signatures) solids.signatures[key] = signature;
    ++solids.revision;
  });
  // The counts move to the end only after the inserts have used them; applying an immediate run
  // again would then add nothing twice.
  run.publishedInstanceCount = run.instances.size();
  run.publishedPinCount = run.pins.size();
  run.publishedKeys.insert(run.doneKeys.begin(), run.doneKeys.end());
  const std::int64_t total = run.loadWatch.elapsedMs();
  platform::logLine(
      "[viewfinder] building display ready: " + std::to_string(total) + " ms total, " + std::to_string(run.lookupMs) +
      " ms lookup (near fetch " + std::to_string(run.nearFetchMs) + "), " + std::to_string(run.terrainOcclusionMs) +
      " ms terrain occlusion, " + std::to_string(run.diskWaitMs) + " ms waiting for prepared disk cache, " +
      std::to_string(run.preparedMemoryHits) + " prepared-cache memory hits, " + std::to_string(run.preparedDiskHits) +
      " prepared-cache disk hits, " + std::to_string(run.terrainClipDiskHits) +
      " terrain-clip disk hits, first display " + std::to_string(run.firstDisplayMs.value_or(total)) + " ms, " +
      std::to_string(run.placingMs) + " ms placing " + std::to_string(run.markersToPlace.size()) + " markers (yield " +
      std::to_string(run.yieldWatch.totalMs()) + ", texture " + std::to_string(run.textureWatch.totalMs()) +
      ", place " + std::to_string(run.placeWatch.totalMs()) + "), " + std::to_string(run.instances.size()) +
      " bodies built");
  if (run.retainedKey) {
    // Taken from the page's solids, not the run's, so markers placed by earlier loads are kept
    // too. It must therefore follow the state change above.
    RetainedSolidsScene kept{.key = *run.retainedKey,
                             .signatures = run.signatures,
                             .placedKeys = {},
                             .instances = {},
                             .pins = state.solids.pins};
    kept.placedKeys = state.solids.placedMarkerKeys;
    for (const auto& instance : state.solids.instances) {
      // Keeps just the instances that evictSceneMarker can find again by source and marker id.
      if (instance->modelSource) kept.instances.push_back(instance);
    }
    retainedSolidsScene() = std::move(kept);
  }
  if (run.reportReady) progress_.completeViewfinderActivity(host_.loadText(SceneLoadText::ready));
  if (!run.farInstances.empty()) {
    std::weak_ptr<int> alive = alive_;
    // The task runs on after this call and may outlive the loader. It gets the host through a
    // function that answers null from then on, so a host obtained before a wait must not be used
    // after it.
    platform::runDetached(
        refineTerrainAtFarModels([this, alive]() -> SceneLoadHost* { return alive.expired() ? nullptr : &host_; },
                                 run.ticket.sceneGeneration, run.terrain, run.farInstances));
  }
  if (!run.footprints.empty()) {
    std::weak_ptr<int> alive = alive_;
    platform::runDetached(
        applyModelFootprintDrapes([this, alive]() -> SceneLoadHost* { return alive.expired() ? nullptr : &host_; },
                                  drapeTerrainOf(run.terrain), run.footprints));
  }
}

// Makes a label without a pin, placed over the centre of the model's bounds at their top. Altitude
// and sceneUp share that one value, while latitude and longitude are the marker's own and not
// derived from the centre.
SceneMarkerPin modelNameLabel(const ModelInstance& instance, const common::OnlineModelMarker& marker,
                              ModelSourceKind source) {
  SceneMarkerPin pin;
  pin.east = instance.bounds.centre.east;
  pin.north = instance.bounds.centre.north;
  pin.altitude = pin.sceneUp = instance.bounds.top;
  pin.label = pin.name = marker.name;
  pin.hasPin = false;
  pin.visible = true;
  pin.latitude = marker.latitude;
  pin.longitude = marker.longitude;
  pin.markerId = marker.id;
  pin.source = source;
  return pin;
}

}  // namespace orvane::viewfinder
