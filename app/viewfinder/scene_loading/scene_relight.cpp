/*
 * Recolours a viewfinder page's terrain and placed models when the light changes. A request passes
 * a gate for spacing and one wait per frame, then a coroutine copies normals and model surfaces
 * out of the scene, awaits the worker, and writes the colours back only if the scene, the lighting
 * setting and the geometry still match. Results are paired with meshes and models purely by
 * position, so the code that collects inputs and the code that collects colour targets must walk
 * the scene in the same order. After a failed pass the shading moves to the interface loop for
 * good.
 */
#include "viewfinder/scene_loading/scene_relight.h"

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

// Counted from the last scheduling, not from the end of a pass; playback ignores it.
constexpr std::chrono::milliseconds kRelightSpacing{250};

// A mesh is relit when it has one normal triple per colour.
bool relightable(const std::vector<float>& normals, const std::vector<std::uint32_t>& colours) {
  // Two colours need exactly six floats. An empty mesh is refused although 0 equals 3 * 0, and the
  // equality is what lets a visitor index the normals by colour index.
  return !colours.empty() && normals.size() == 3 * colours.size();
}

// Calls `visit(normals, colours)` for every relightable terrain mesh of the
// page, in the relight's order. On a page that may be written, the scene's
// shared sector patches are first replaced by copies, whose colours are then
// the ones visited.
template <typename Page, typename Visit>
void forEachTerrainMesh(Page& page, Visit&& visit) {
  if (page.scene) {
    auto& inputs = page.scene->inputs;
    if (relightable(inputs.baseMesh.normals, inputs.baseMesh.colours)) {
      visit(inputs.baseMesh.normals, inputs.baseMesh.colours);
    }
    for (auto& patch : inputs.sectorPatches) {
      if (!patch || !relightable(patch->normals, patch->colours)) continue;
      // The page's constness does not pass through the shared scene pointer, so this test is what
      // keeps a read-only walk from replacing patches.
      if constexpr (std::is_const_v<Page>) {
        visit(patch->normals, patch->colours);
      } else {
        auto copy = std::make_shared<TerrainSectorPatch>(*patch);
        visit(copy->normals, copy->colours);
        // Moving the pointer leaves the copied patch at the same address, so a colour vector's
        // address taken during the visit still holds after the swap; applyResult relies on this.
        patch = std::move(copy);
      }
    }
    for (auto& band : inputs.bandPatches) {
      if (relightable(band.vertices.normals, band.vertices.colours))
        visit(band.vertices.normals, band.vertices.colours);
    }
  }
  for (auto& patch : page.terrainPatches) {
    if (relightable(patch.vertices.normals, patch.vertices.colours)) {
      visit(patch.vertices.normals, patch.vertices.colours);
    }
  }
}

// The scene's model instances replaced by copies (their second parts too),
// in the order of sceneRelightModels, for writing their colours.
std::vector<ModelInstance*> copyRelightModels(ScenePreview& scene) {
  // Second parts are gathered apart and appended: models A (with second part a2) and B give A, B,
  // a2, the order of the worker's input. The scene owns the instances, so the pointers last only
  // while it keeps them.
  std::vector<ModelInstance*> firsts;
  std::vector<ModelInstance*> seconds;
  for (std::shared_ptr<ModelInstance>& model : scene.inputs.models) {
    if (!model) continue;
    model = std::make_shared<ModelInstance>(*model);
    firsts.push_back(model.get());
    if (model->secondPart) {
      // Copying an instance copies only its pointer to the second part, which would still be
      // shared with the old instance.
      model->secondPart = std::make_shared<ModelInstance>(*model->secondPart);
      seconds.push_back(model->secondPart.get());
    }
  }
  firsts.insert(firsts.end(), seconds.begin(), seconds.end());
  return firsts;
}

// Needs 3 * v + 2 within the normals, which relightable ensures for each v below the colour count.
// A normal of (0, 0, 1) gives just lightUp.
double dot(const std::vector<float>& normals, std::size_t v, const SceneLighting& l) {
  return normals[v * 3] * l.lightEast + normals[v * 3 + 1] * l.lightNorth + normals[v * 3 + 2] * l.lightUp;
}

}  // namespace

// The lists are copies, so the worker's input does not depend on the scene during a pass; a second
// set taken afterwards shows whether the geometry changed.
std::vector<std::vector<float>> sceneNormalLists(const ViewfinderPageState& page) {
  std::vector<std::vector<float>> lists;
  forEachTerrainMesh(
      page, [&](const std::vector<float>& normals, const std::vector<std::uint32_t>&) { lists.push_back(normals); });
  return lists;
}

// Null entries are skipped here and in copyRelightModels alike; skipping them in only one would
// shift later results onto the wrong models.
std::vector<const ModelInstance*> sceneRelightModels(const ScenePreview& scene) {
  std::vector<const ModelInstance*> models;
  for (const std::shared_ptr<ModelInstance>& model : scene.inputs.models) {
    if (model) models.push_back(model.get());
  }
  for (const std::shared_ptr<ModelInstance>& model : scene.inputs.models) {
    if (model && model->secondPart) models.push_back(model->secondPart.get());
  }
  return models;
}

std::vector<ModelRelightData> modelRelightData(const std::vector<const ModelInstance*>& models) {
  std::vector<ModelRelightData> data;
  data.reserve(models.size());
  for (const ModelInstance* model : models) {
    ModelRelightData d;
    ModelSurfaceArrays& s = d.surfaces;
    s.positions.assign(model->vertices.begin(), model->vertices.end());
    s.baseColours = model->baseColours;
    if (!model->specularColours.empty()) s.specularColours = model->specularColours;
    if (!model->shininess.empty()) s.shininess = model->shininess;
    if (!model->refractionIndices.empty()) s.refractionIndices = model->refractionIndices;
    s.lineColours = model->lineColours;
    s.eye = {model->viewEye.east, model->viewEye.north, model->viewEye.up};
    d.source = model->kind;
    d.selfShadowing = model->selfShadowing;
    data.push_back(std::move(d));
  }
  return data;
}

SceneRelight::SceneRelight(SceneRelightHost& host, RelightWorkerStarter starter)
    : host_(host), worker_(std::move(starter)) {}

SceneRelight::~SceneRelight() {
  // Passes waiting for the worker resume after this and must not touch it.
  alive_.reset();
  worker_.disposeRelightWorker();
}

// The alive token stays valid here, so a pass that resumes afterwards, with a result or an
// exception, stops at a disposed_ check without logging a failure or falling back.
void SceneRelight::dispose() {
  disposed_ = true;
  worker_.disposeRelightWorker();
}

bool SceneRelight::relightNeeded() const {
  const ViewfinderPageState& page = host_.relightState();
  // The weak pointer keeps no old scene in memory; once expired it locks to null and so differs
  // from any scene present.
  if (!appliedLighting_ || appliedLightingTerrain_.lock() != page.scene) return true;
  return !lightingNearlyEqual(host_.sceneLighting(page.terrainDynamicLighting), *appliedLighting_);
}

void SceneRelight::scheduleSceneRelight() {
  const ViewfinderPageState& page = host_.relightState();
  // scheduled_ covers only the wait for the next frame. A pass already running does not block a
  // request here; relightSceneInBackground turns it into a rerun.
  if (disposed_ || page.pinDragActive || !host_.sceneShown() || !page.scene || scheduled_) return;
  const auto now = host_.now();
  std::weak_ptr<int> alive = alive_;
  // With the last scheduling at 0 ms and a call at 100 ms, the retry is set for 150 ms later.
  // Further calls in that time return, as one armed retry is enough.
  if (!page.playbackRunning && lastScheduled_ && now - *lastScheduled_ < kRelightSpacing) {
    // The light asked for now comes once the spacing has passed.
    if (retryArmed_) return;
    retryArmed_ = true;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kRelightSpacing - (now - *lastScheduled_));
    host_.afterDelay(wait, [this, alive] {
      if (alive.expired()) return;
      retryArmed_ = false;
      // Asked anew because another relight may have brought the colours up to date during the
      // wait.
      if (relightNeeded()) scheduleSceneRelight();
    });
    return;
  }
  lastScheduled_ = now;
  scheduled_ = true;
  host_.afterNextFrame([this, alive] {
    if (alive.expired()) return;
    scheduled_ = false;
    platform::runDetached(relightSceneInBackground());
  });
}

QCoro::Task<> SceneRelight::relightSceneInBackground() {
  // The running pass reads this flag at the end of its loop, so ten calls during one pass cost a
  // single further pass.
  if (running_) {
    rerun_ = true;
    co_return;
  }
  if (workerFailed_) {
    relightSceneOnInterface();
    co_return;
  }
  running_ = true;
  const std::weak_ptr<int> alive = alive_;
  std::optional<std::string> failure;
  try {
    do {
      // Cleared before the inputs are read, so that a call made while the worker computes counts
      // as a newer request.
      rerun_ = false;
      ViewfinderPageState& page = host_.relightState();
      const std::shared_ptr<ScenePreview> terrain = page.scene;
      if (disposed_ || !host_.sceneShown() || !terrain || page.pinDragActive) {
        running_ = false;
        co_return;
      }
      const bool dynamicLighting = page.terrainDynamicLighting;
      const SceneLighting lighting = host_.sceneLighting(dynamicLighting);
      ++workerPasses_;
      const RelightResult result = co_await worker_.relightInBackground(
          sceneNormalLists(page), modelRelightData(sceneRelightModels(*terrain)), lighting);
      // Must come before any member is read, running_ included, since the object may have gone
      // during the wait.
      if (alive.expired()) co_return;
      ViewfinderPageState& now = host_.relightState();
      if (disposed_ || !host_.sceneShown() || now.pinDragActive) {
        running_ = false;
        co_return;
      }
      // The colours fit only the geometry they were computed for.
      if (now.scene != terrain || now.terrainDynamicLighting != dynamicLighting ||
          !relightGeometryMatches(*result.geometry, sceneNormalLists(now),
                                  modelRelightData(sceneRelightModels(*terrain)))) {
        // In a do-while, continue jumps to the condition, so without this flag the loop would end
        // with the colours dropped and no new pass.
        rerun_ = true;
        continue;
      }
      applyResult(result, now);
    } while (rerun_);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (alive.expired()) co_return;
  if (!failure) {
    running_ = false;
    co_return;
  }
  if (disposed_ || !host_.sceneShown()) {
    running_ = false;
    co_return;
  }
  platform::logLine("Background terrain relight failed: " + *failure);
  // Set before the fallback runs, so later calls go straight to the interface loop even if the
  // fallback throws.
  workerFailed_ = true;
  worker_.disposeRelightWorker();
  try {
    relightSceneOnInterface();
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
}

// Needs a page whose scene is not null and has the geometry the result was computed for; the
// caller checks both just before.
void SceneRelight::applyResult(const RelightResult& result, ViewfinderPageState& page) {
  RelightColourTargets targets;
  forEachTerrainMesh(page, [&](const std::vector<float>&, std::vector<std::uint32_t>& colours) {
    targets.terrain.push_back(&colours);
  });
  const std::vector<ModelInstance*> models = copyRelightModels(*page.scene);
  for (ModelInstance* model : models) targets.models.push_back({&model->colours, &model->litLineColours});
  applyRelightResult(result, targets);
  for (ModelInstance* model : models) model->litWith = result.lighting;
  host_.relightMovingInstances(result.lighting);
  recordApplied(result.lighting, page.scene);
  host_.sceneRelit();
}

void SceneRelight::relightSceneOnInterface() {
  ViewfinderPageState& page = host_.relightState();
  if (disposed_ || !host_.sceneShown() || !page.scene) return;
  const SceneLighting lighting = host_.sceneLighting(page.terrainDynamicLighting);
  recordApplied(lighting, page.scene);
  // Each colour is computed from its normal and the light without reading the old colour, so
  // repeated relights do not build up rounding errors.
  forEachTerrainMesh(page, [&](const std::vector<float>& normals, std::vector<std::uint32_t>& colours) {
    for (std::size_t v = 0; v < colours.size(); ++v)
      colours[v] = shadeTerrainVertex(lighting, dot(normals, v, lighting));
  });
  // The copies' second parts are relit with them.
  for (std::shared_ptr<ModelInstance>& model : page.scene->inputs.models) {
    if (!model) continue;
    model = std::make_shared<ModelInstance>(*model);
    if (model->secondPart) model->secondPart = std::make_shared<ModelInstance>(*model->secondPart);
    relightModelInstance(*model, lighting);
  }
  host_.relightMovingInstances(lighting);
  host_.sceneRelit();
}

void SceneRelight::recordApplied(const SceneLighting& lighting, const std::shared_ptr<ScenePreview>& scene) {
  appliedLighting_ = lighting;
  appliedLightingTerrain_ = scene;
}

}  // namespace orvane::viewfinder
