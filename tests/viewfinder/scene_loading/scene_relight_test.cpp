/*
 * Drives the relighting of a scene through a fake host whose clock, frames and delays move only by
 * hand, while the colours are computed by a worker. A pass suspends until the worker answers, so a
 * test can start one, change the host's state in between and then run the loop to see what the
 * pass does with its result. Expected terrain colours are shaded here from the normals, and
 * expected model colours come from relighting a copy. The tests cover replaced scenes, merged and
 * spaced requests, worker errors and disposal.
 */
#include "viewfinder/scene_loading/scene_relight.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testing::runLoopUntil;
using testing::runTask;

// Two lights from unit directions, as the scene's lightings are.
constexpr SceneLighting kMorning{.lightEast = 0.6, .lightNorth = -0.48, .lightUp = 0.64, .shadowStrength = 1};
// An upright normal (0, 0, 1) has a dot product of 0.64 with the morning light and 0.48 with this
// one, so even flat ground meets the two lights differently.
constexpr SceneLighting kEvening{.lightEast = -0.64, .lightNorth = 0.6, .lightUp = 0.48, .shadowStrength = 1};

// Unit normals leaning towards `east`, one per vertex, each a little different.
std::vector<float> normalsFor(int vertices, double east) {
  std::vector<float> normals;
  for (int v = 0; v < vertices; ++v) {
    // Four vertices starting at -0.8 get x = -0.8, -0.75, -0.7 and -0.65 before scaling, so
    // colours given to the wrong vertex can show up in a comparison.
    const double x = east + 0.05 * v, z = 1;
    const double length = std::sqrt(x * x + z * z);
    normals.insert(normals.end(), {float(x / length), 0.0f, float(z / length)});
  }
  return normals;
}

// What a mesh of these normals shows under `lighting`, shaded vertex by vertex.
std::vector<std::uint32_t> shadedBy(const std::vector<float>& normals, const SceneLighting& lighting) {
  std::vector<std::uint32_t> colours;
  // Three floats make one vertex: 12 floats give colours for v = 0 to 3, and an empty mesh gives
  // none.
  for (std::size_t v = 0; v * 3 < normals.size(); ++v) {
    // The result is compared for exact equality with the colours of a pass, so another order or
    // precision in this sum could round a colour differently and fail the tests.
    const double d = normals[v * 3] * lighting.lightEast + normals[v * 3 + 1] * lighting.lightNorth +
                     normals[v * 3 + 2] * lighting.lightUp;
    colours.push_back(shadeTerrainVertex(lighting, d));
  }
  return colours;
}

std::shared_ptr<ModelInstance> oneFaceModel(double east) {
  ModelInstance model;
  // One upright triangle with the second coordinate 10 throughout; the line below follows its
  // vertical edge from height 0 to 8.
  model.vertices = {east, 10, 0, east + 5, 10, 0, east, 10, 8};
  model.baseColours = {0xFFB4A08Cu};
  model.lineColours = {0xFF303030u};
  model.linePositions = {east, 10, 0, east, 10, 8};
  model.viewEye = {0, 0, 1.7};
  initModelInstance(model);
  return std::make_shared<ModelInstance>(std::move(model));
}

// A floor (face 0) under a wide roof (face 1) that shades it from a light
// above: the model's own shadow.
std::shared_ptr<ModelInstance> roofedModel() {
  ModelInstance model;
  // A ray from the floor towards the morning light climbs the 8 m to the roof while moving 7.5 m
  // along the first axis (8 / 0.64 * 0.6) and -6 m along the second. From a floor of 5 m that
  // still lands well inside the roof, so the whole floor is shaded.
  model.vertices = {0, 0, 0, 5, 0, 0, 0, 5, 0, -100, -100, 8, 300, -100, 8, -100, 300, 8};
  model.baseColours = {0xFFB4A08Cu, 0xFF8C7864u};
  model.viewEye = {0, -30, 1.7};
  initModelInstance(model);
  return std::make_shared<ModelInstance>(std::move(model));
}

// A scene with a base mesh, one sector patch, one band patch and one model
// with a second part that shades itself; each mesh's normals lean another way.
std::shared_ptr<ScenePreview> makeScene(double lean = 0) {
  auto scene = std::make_shared<ScenePreview>();
  TerrainMesh& base = scene->inputs.baseMesh;
  base.vertexCount = 4;
  // A lean keeps the vertex counts and changes the normals: makeScene(0.4) starts this mesh at
  // -0.4 where makeScene() starts it at -0.8. A rebuilt scene therefore has the same sizes as the
  // old one and differs in what the colours depend on.
  base.normals = normalsFor(4, -0.8 + lean);
  // The starting colours end in 1, 2 and 3 for the three kinds of mesh, so a test can tell a mesh
  // that no pass has written.
  base.colours.assign(4, 0xFF000001u);
  auto patch = std::make_shared<TerrainSectorPatch>();
  patch->vertexCount = 3;
  patch->normals = normalsFor(3, 0.9 + lean);
  patch->colours.assign(3, 0xFF000002u);
  scene->inputs.sectorPatches.push_back(patch);
  TerrainPatchMesh band;
  band.vertices.vertexCount = 2;
  band.vertices.normals = normalsFor(2, 0.1 + lean);
  band.vertices.colours.assign(2, 0xFF000003u);
  scene->inputs.bandPatches.push_back(std::move(band));
  std::shared_ptr<ModelInstance> model = oneFaceModel(50);
  model->secondPart = roofedModel();
  scene->inputs.models.push_back(model);
  return scene;
}

// Stands in for the page and records what the relight asks of it. Callbacks are only stored: a
// frame happens when a test calls runFrame, and a delay ends when a test runs its stored callback,
// whatever the clock says.
class FakeRelightHost : public SceneRelightHost {
 public:
  ViewfinderPageState state;
  bool shown = true;
  // The argument is the page's dynamic lighting setting, so switching that off turns the answer
  // into the neutral light. Tests replace this function to let the light move on.
  std::function<SceneLighting(bool)> lighting = [](bool dynamic) { return dynamic ? kMorning : neutralSceneLighting; };
  std::vector<SceneLighting> movingRelights;
  int relitCount = 0;
  std::vector<std::function<void()>> frameCallbacks;
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> delayed;
  std::chrono::steady_clock::time_point clock{std::chrono::seconds(1000)};

  ViewfinderPageState& relightState() override { return state; }
  bool sceneShown() const override { return shown; }
  SceneLighting sceneLighting(bool dynamicLighting) const override { return lighting(dynamicLighting); }
  void relightMovingInstances(const SceneLighting& l) override { movingRelights.push_back(l); }
  void sceneRelit() override { ++relitCount; }
  void afterNextFrame(std::function<void()> callback) override { frameCallbacks.push_back(std::move(callback)); }
  void afterDelay(std::chrono::milliseconds delay, std::function<void()> callback) override {
    delayed.emplace_back(delay, std::move(callback));
  }
  std::chrono::steady_clock::time_point now() const override { return clock; }

  void runFrame() {
    // The list is emptied before the callbacks run, so one that asks for another frame neither
    // disturbs this loop nor runs before the next call.
    for (auto& callback : std::exchange(frameCallbacks, {})) callback();
  }
};

// A worker that loses every geometry sent to it: its requests fail in the worker.
RelightWorkerStarter geometryLosingStarter() {
  return [](const std::string& name, platform::Worker::Handler main) {
    return startRelightWorkerThread(name, [main](const json& message, platform::WorkerPort& port) {
      // Only the two-element geometry message is dropped. Everything else reaches the real
      // handler, which is then asked to light a geometry it has never received.
      if (message.size() == 2 && message[0] == "geometry") return;
      main(message, port);
    });
  };
}

class SceneRelightTest : public ::testing::Test {
 protected:
  void SetUp() override { host.state.scene = makeScene(); }

  // The colours of every mesh and model of `scene`, as shown under `lighting`.
  static void expectLitWith(const ScenePreview& scene, const SceneLighting& lighting) {
    EXPECT_EQ(scene.inputs.baseMesh.colours, shadedBy(scene.inputs.baseMesh.normals, lighting));
    EXPECT_EQ(scene.inputs.sectorPatches[0]->colours, shadedBy(scene.inputs.sectorPatches[0]->normals, lighting));
    EXPECT_EQ(scene.inputs.bandPatches[0].vertices.colours,
              shadedBy(scene.inputs.bandPatches[0].vertices.normals, lighting));
    for (const ModelInstance* model : {scene.inputs.models[0].get(), scene.inputs.models[0]->secondPart.get()}) {
      ModelInstance byLoop = *model;
      // The copy arrives with the colours under test, so its record of the light is cleared to
      // have it lit afresh for the comparison.
      byLoop.litWith.reset();
      relightModelInstance(byLoop, lighting);
      EXPECT_EQ(model->colours, byLoop.colours);
      EXPECT_EQ(model->litLineColours, byLoop.litLineColours);
      EXPECT_EQ(model->litWith, lighting);
    }
  }

  FakeRelightHost host;
};

TEST_F(SceneRelightTest, APassColoursEveryMeshAndModelOfTheScene) {
  host.state.terrainPatches.push_back(host.state.scene->inputs.bandPatches[0]);
  // These normals differ from those of the scene's own band, so the page's patch needs colours of
  // its own and cannot pass with the scene's.
  host.state.terrainPatches[0].vertices.normals = normalsFor(2, -0.3);
  SceneRelight relight(host);
  EXPECT_TRUE(relight.relightNeeded());
  // Holding the old patch and model keeps them alive, so the pointer comparisons below cannot be
  // fooled by a new object at a freed address, and their contents can still be read.
  const std::shared_ptr<const TerrainSectorPatch> sharedPatch = host.state.scene->inputs.sectorPatches[0];
  const std::shared_ptr<ModelInstance> sharedModel = host.state.scene->inputs.models[0];
  runTask(relight.relightSceneInBackground());
  expectLitWith(*host.state.scene, kMorning);
  EXPECT_EQ(host.state.terrainPatches[0].vertices.colours,
            shadedBy(host.state.terrainPatches[0].vertices.normals, kMorning));
  // What painters may still draw is replaced, never written.
  EXPECT_NE(host.state.scene->inputs.sectorPatches[0], sharedPatch);
  EXPECT_EQ(sharedPatch->colours, std::vector<std::uint32_t>(3, 0xFF000002u));
  EXPECT_NE(host.state.scene->inputs.models[0], sharedModel);
  EXPECT_FALSE(sharedModel->litWith.has_value());
  EXPECT_EQ(host.movingRelights, std::vector<SceneLighting>{kMorning});
  EXPECT_EQ(host.relitCount, 1);
  EXPECT_FALSE(relight.running());
  // The worker's colours keep the roof's shadow on the floor.
  const ModelInstance& roofed = *host.state.scene->inputs.models[0]->secondPart;
  // The same model without its own shadow serves as the measure: colours[0] belongs to the floor
  // and must differ, colours[3] belongs to the roof, which nothing covers, and must not.
  ModelInstance unshadowed = roofed;
  unshadowed.selfShadowing = false;
  unshadowed.litWith.reset();
  relightModelInstance(unshadowed, kMorning);
  EXPECT_NE(roofed.colours[0], unshadowed.colours[0]);
  EXPECT_EQ(roofed.colours[3], unshadowed.colours[3]);
  EXPECT_FALSE(relight.relightNeeded());
  // The light moves on: needed again; the lighting setting off: the neutral light.
  host.lighting = [](bool dynamic) { return dynamic ? kEvening : neutralSceneLighting; };
  EXPECT_TRUE(relight.relightNeeded());
  host.state.terrainDynamicLighting = false;
  runTask(relight.relightSceneInBackground());
  expectLitWith(*host.state.scene, neutralSceneLighting);
  EXPECT_EQ(relight.appliedLighting(), neutralSceneLighting);
}

TEST_F(SceneRelightTest, ThreeCallsDuringAPassCauseExactlyOneMorePass) {
  SceneRelight relight(host);
  bool firstDone = false;
  // The lambda gets its data as parameters because a coroutine keeps those in its frame, whereas
  // captures would go with the temporary lambda at the first suspension. The references still need
  // their locals to live until the pass ends.
  platform::runDetached([](SceneRelight& r, bool& done) -> QCoro::Task<> {
    co_await r.relightSceneInBackground();
    done = true;
  }(relight, firstDone));
  ASSERT_TRUE(relight.running());
  // Each returns at once while the pass waits for the worker.
  for (int call = 0; call < 3; ++call) runTask(relight.relightSceneInBackground(), 1s);
  // Still the first pass: the three calls have only left word that another is wanted.
  EXPECT_EQ(relight.workerPasses(), 1);
  ASSERT_TRUE(runLoopUntil([&] { return firstDone; }));
  // The task of the first call ends after the extra pass, not before it, which is why both counts
  // can be read as soon as firstDone is set.
  EXPECT_EQ(relight.workerPasses(), 2);
  EXPECT_EQ(host.relitCount, 2);
  EXPECT_FALSE(relight.running());
}

TEST_F(SceneRelightTest, ChangesWhileTheWorkerComputesAreNeverOverwritten) {
  struct Case {
    std::string what;
    std::function<void(FakeRelightHost&)> change;
    int passes;              // worker passes in all
    bool appliedToNewScene;  // the second pass lit the scene the page has then
    // Compared only where appliedToNewScene is true; the drag preview ends without lighting
    // anything.
    SceneLighting finalLight;
  };
  const std::vector<Case> cases{
      {"the terrain is rebuilt", [](FakeRelightHost& h) { h.state.scene = makeScene(0.4); }, 2, true, kMorning},
      {"a mesh's normals change in place",
       [](FakeRelightHost& h) { h.state.scene->inputs.baseMesh.normals[2] += 0.01f; }, 2, true, kMorning},
      {"the lighting setting is switched off", [](FakeRelightHost& h) { h.state.terrainDynamicLighting = false; }, 2,
       true, neutralSceneLighting},
      {"the camera-pin drag preview starts", [](FakeRelightHost& h) { h.state.pinDragActive = true; }, 1, false,
       kMorning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRelightHost h;
    h.state.scene = makeScene();
    const std::shared_ptr<ScenePreview> first = h.state.scene;
    SceneRelight relight(h);
    bool done = false;
    platform::runDetached([](SceneRelight& r, bool& finished) -> QCoro::Task<> {
      co_await r.relightSceneInBackground();
      finished = true;
    }(relight, done));
    // The pass is already waiting for its worker, so the change falls between the request and the
    // answer.
    c.change(h);
    ASSERT_TRUE(runLoopUntil([&] { return done; }));
    EXPECT_EQ(relight.workerPasses(), c.passes);
    if (h.state.scene != first) {
      // The old scene kept its colours.
      EXPECT_EQ(first->inputs.baseMesh.colours, std::vector<std::uint32_t>(4, 0xFF000001u));
    }
    if (c.appliedToNewScene) {
      expectLitWith(*h.state.scene, c.finalLight);
      // One relight for two passes: the first answer no longer fits the scene or the setting, so
      // its colours are dropped and only the second pass reports to the host.
      EXPECT_EQ(h.relitCount, 1);
      EXPECT_FALSE(relight.relightNeeded());
    } else {
      // The single pass drops its answer altogether. No colour, moving instance or applied light
      // may record it, or the scene would later count as lit when it is not.
      EXPECT_EQ(h.state.scene->inputs.baseMesh.colours, std::vector<std::uint32_t>(4, 0xFF000001u));
      EXPECT_EQ(h.relitCount, 0);
      EXPECT_TRUE(h.movingRelights.empty());
      EXPECT_FALSE(relight.appliedLighting().has_value());
    }
    EXPECT_FALSE(relight.running());
  }
}

TEST_F(SceneRelightTest, AWorkerErrorLogsOnceAndRelightsOnTheInterfaceLoopFromThenOn) {
  testing::LogCapture log;
  SceneRelight relight(host, geometryLosingStarter());
  runTask(relight.relightSceneInBackground());
  EXPECT_TRUE(relight.workerFailed());
  EXPECT_TRUE(relight.worker().disposed());
  expectLitWith(*host.state.scene, kMorning);
  // The call whose worker failed still lights the scene itself, so one request gives one relight
  // and the page does not stay dark until the next.
  EXPECT_EQ(host.relitCount, 1);
  // Later calls light the scene at once, on the loop, without the worker.
  host.lighting = [](bool) { return kEvening; };
  runTask(relight.relightSceneInBackground());
  expectLitWith(*host.state.scene, kEvening);
  EXPECT_EQ(relight.workerPasses(), 1);
  EXPECT_EQ(host.relitCount, 2);
  EXPECT_EQ(host.movingRelights, (std::vector<SceneLighting>{kMorning, kEvening}));
  int failures = 0;
  // A match at position 0 means the line starts with this text; each such line adds one to the
  // count.
  for (const std::string& line : log.lines()) failures += line.rfind("Background terrain relight failed: ", 0) == 0;
  EXPECT_EQ(failures, 1);
}

TEST_F(SceneRelightTest, AWorkerErrorOnAPageNoLongerShownOnlyEndsThePass) {
  testing::LogCapture log;
  SceneRelight relight(host, geometryLosingStarter());
  bool done = false;
  platform::runDetached([](SceneRelight& r, bool& finished) -> QCoro::Task<> {
    co_await r.relightSceneInBackground();
    finished = true;
  }(relight, done));
  // The page goes while the pass waits, so the worker's error arrives with nobody to light for. It
  // then neither marks the worker as failed nor writes to the log, unlike in the test before.
  host.shown = false;
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_FALSE(relight.workerFailed());
  EXPECT_FALSE(relight.running());
  EXPECT_FALSE(log.contains("Background terrain relight failed: "));
}

TEST_F(SceneRelightTest, APageWithoutModelsRelightsItsTerrainAndItsVehiclesAndAircraft) {
  // expectLitWith reads the first model, so the mesh is compared directly here. The moving
  // instances must be relit even though the list of models is empty.
  host.state.scene->inputs.models.clear();
  SceneRelight relight(host);
  runTask(relight.relightSceneInBackground());
  EXPECT_EQ(host.state.scene->inputs.baseMesh.colours, shadedBy(host.state.scene->inputs.baseMesh.normals, kMorning));
  EXPECT_EQ(host.movingRelights, std::vector<SceneLighting>{kMorning});
}

TEST_F(SceneRelightTest, NothingRunsWithoutAShownSceneOrDuringTheDragPreview) {
  struct Case {
    std::string what;
    std::function<void(FakeRelightHost&)> make;
    // A relight on the interface loop asked for directly still runs.
    int relitOnInterface;
  };
  for (const Case& c :
       std::vector<Case>{{"no scene", [](FakeRelightHost& h) { h.state.scene.reset(); }, 0},
                         {"page not shown", [](FakeRelightHost& h) { h.shown = false; }, 0},
                         {"drag preview", [](FakeRelightHost& h) { h.state.pinDragActive = true; }, 1}}) {
    SCOPED_TRACE(c.what);
    FakeRelightHost h;
    h.state.scene = makeScene();
    c.make(h);
    SceneRelight relight(h);
    relight.scheduleSceneRelight();
    EXPECT_TRUE(h.frameCallbacks.empty());
    runTask(relight.relightSceneInBackground());
    EXPECT_EQ(relight.workerPasses(), 0);
    EXPECT_EQ(h.relitCount, 0);
    // The direct call passes over the drag preview, which only holds back scheduled and background
    // relights. It still needs a scene and a shown page.
    relight.relightSceneOnInterface();
    EXPECT_EQ(h.relitCount, c.relitOnInterface);
  }
}

TEST_F(SceneRelightTest, SchedulingWaitsForTheFrameAndSpacesRelightsOutsidePlayback) {
  SceneRelight relight(host);
  relight.scheduleSceneRelight();
  relight.scheduleSceneRelight();  // already scheduled
  ASSERT_EQ(host.frameCallbacks.size(), 1u);
  host.runFrame();
  // The frame only starts the pass; the colours arrive later through the loop, so the count has to
  // be waited for.
  ASSERT_TRUE(runLoopUntil([&] { return host.relitCount == 1; }));
  // 249 ms later: not yet; the spacing's end asks again, once.
  host.clock += 249ms;
  relight.scheduleSceneRelight();
  relight.scheduleSceneRelight();
  EXPECT_TRUE(host.frameCallbacks.empty());
  ASSERT_EQ(host.delayed.size(), 1u);
  // Relights are spaced by 250 ms: after 249 ms there is 1 ms left to wait. The second request
  // adds no second delay.
  EXPECT_EQ(host.delayed[0].first, 1ms);
  // Nothing changed meanwhile: the late call finds nothing to do.
  host.clock += 1ms;
  // Taking the list out first leaves it empty, so a delay asked for by the callback would show as
  // a new entry.
  std::exchange(host.delayed, {})[0].second();
  EXPECT_TRUE(host.frameCallbacks.empty());
  // A new light at 250 ms is scheduled at once.
  host.lighting = [](bool) { return kEvening; };
  relight.scheduleSceneRelight();
  ASSERT_EQ(host.frameCallbacks.size(), 1u);
  host.runFrame();
  ASSERT_TRUE(runLoopUntil([&] { return host.relitCount == 2; }));
  // A light asked for within the spacing comes when it ends.
  host.clock += 100ms;
  host.lighting = [](bool) { return kMorning; };
  relight.scheduleSceneRelight();
  ASSERT_EQ(host.delayed.size(), 1u);
  // 250 - 100 ms are left. The clock is moved by the same amount before the callback runs, or the
  // spacing would not be over yet.
  EXPECT_EQ(host.delayed[0].first, 150ms);
  host.clock += 150ms;
  std::exchange(host.delayed, {})[0].second();
  ASSERT_EQ(host.frameCallbacks.size(), 1u);
  host.runFrame();
  ASSERT_TRUE(runLoopUntil([&] { return host.relitCount == 3; }));
  expectLitWith(*host.state.scene, kMorning);
  // During playback every frame may relight.
  host.state.playbackRunning = true;
  host.clock += 10ms;
  relight.scheduleSceneRelight();
  // Only 10 ms have passed and the light is the one already applied, yet playback gets its frame
  // at once and no delay.
  EXPECT_EQ(host.frameCallbacks.size(), 1u);
  EXPECT_TRUE(host.delayed.empty());
}

TEST_F(SceneRelightTest, APassWaitingWhenTheRelightGoesEndsQuietly) {
  auto relight = std::make_unique<SceneRelight>(host);
  bool done = false;
  platform::runDetached([](SceneRelight& r, bool& finished) -> QCoro::Task<> {
    co_await r.relightSceneInBackground();
    finished = true;
  }(*relight, done));
  // The object itself stays alive until the end of the test because the suspended coroutine still
  // refers to it; only its work is called off.
  relight->dispose();
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_EQ(host.relitCount, 0);
  EXPECT_FALSE(relight->workerFailed());
}

}  // namespace
}  // namespace orvane::viewfinder
