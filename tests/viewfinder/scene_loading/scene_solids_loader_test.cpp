/*
 * Runs the loader of a scene's solids from the marker queries to what the page shows: placed
 * models, boxes, pins, OSM buildings and warnings. The fixture plays the page and the backend:
 * tests fill its marker lists and model texts, call load() and read the page's state. A load waits
 * for frames as well as for its sources, so load() draws them while it runs the loop. Models can
 * also come from a kept scene, a memory cache or a store on disk, which outlive one load; the
 * tests of reuse clear them one by one to show which of them answered.
 */
#include "viewfinder/scene_loading/scene_solids_loader.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/state/background_work_centre.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "viewfinder/models/prepared_instance_cache.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
using common::OnlineModelMarker;

constexpr double kLatitude = 46.5;
constexpr double kLongitude = 8.45;
constexpr double kGround = 500;
// Names the terrain a scene was built on. Tests give a refined terrain the next number, so it
// counts as another one although its ground is equally flat.
constexpr std::uint64_t kTerrain = 777;

class FlatGrid final : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return kGround; }
};

// A flat terrain at the camera point, the eye 1.7 m over the ground.
std::shared_ptr<ScenePreview> flatScene(std::uint64_t terrain = kTerrain) {
  auto scene = std::make_shared<ScenePreview>();
  scene->inputs.baseMesh.originLatitude = kLatitude;
  scene->inputs.baseMesh.originLongitude = kLongitude;
  // A degree of longitude shrinks with the cosine of the latitude, to about 76.6 km here against
  // 111.32 km for a degree of latitude.
  scene->inputs.baseMesh.metresPerDegreeLongitude = 111320 * std::cos(kLatitude * M_PI / 180);
  scene->inputs.baseMesh.elevationGrid = terrain;
  scene->elevationGrid = std::make_shared<FlatGrid>();
  scene->groundElevation = kGround;
  return scene;
}

// A marker `north` metres north of the camera.
OnlineModelMarker marker(std::string id, double north, std::string modelId = {}) {
  OnlineModelMarker m;
  m.id = id;
  m.name = "Marker " + id;
  // A metre is 1 / 111320 of a degree of latitude; the longitude stays the camera's, so the
  // distance is exactly `north`.
  m.latitude = kLatitude + north / 111320;
  m.longitude = kLongitude;
  m.modelId = std::move(modelId);
  m.showInScene = true;
  m.modelImported = true;
  return m;
}

// An OBJ text of one triangle over `vertices` vertices (the rest unused).
std::string objText(int vertices) {
  std::string text;
  // The coordinates repeat after a few steps, since only the number of vertices matters to the
  // tests. It must be at least 3: OBJ faces count from 1, and the face below uses the first three.
  for (int i = 0; i < vertices; ++i) text += "v " + std::to_string(i % 7) + " 0 " + std::to_string(i % 5) + "\n";
  return text + "f 1 2 3\n";
}

// Serves as the page of a load. It changes its state at once when asked, keeps the frame callbacks
// until a test draws them, and gives fixed answers for the camera and settings.
class Page final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return common::GeoPoint{kLatitude, kLongitude}; }
  std::string contentKey() const override { return "key"; }
  std::string loadText(SceneLoadText text, int done, int total) const override {
    // Makes each status recognisable without real wording: the text numbered 2 at 3 of 5 reads
    // "text2:3/5".
    return "text" + std::to_string(static_cast<int>(text)) + ":" + std::to_string(done) + "/" + std::to_string(total);
  }
  CameraGroundSettings groundSettings() const override { return {}; }
  double aerialAltitude() const override { return 100; }
  void afterNextFrame(std::function<void()> callback) override { frames.push_back(std::move(callback)); }
  bool backgroundAllowsLoad() const override { return true; }
  bool keepsThreeDTiles() const override { return threeDTiles; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool) override {}

  void drawFrames() {
    // The callbacks are moved out before they run, so one that asks for the next frame is kept for
    // the next call and does not grow the list being walked.
    std::vector<std::function<void()>> due = std::move(frames);
    frames.clear();
    for (auto& callback : due) callback();
  }

  ViewfinderPageState state;
  bool threeDTiles = false;
  std::vector<std::function<void()>> frames;
  int changes = 0;
};

class SceneSolidsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::initBackgroundWorkCentre(centre);
    // The kept scene is global and would otherwise carry over from an earlier test, letting a load
    // succeed without asking its sources.
    retainedSolidsScene().reset();
    page.state.scene = flatScene();
    page.state.loadGeneration = 3;
    page.state.pose.fieldOfView = 50 * M_PI / 180;
    page.state.pose.eyeHeight = kGround + 1.7;
    page.state.showOnlineBuildingModels = true;
    page.state.showMyBuildingModels = true;
    // The sources read the fixture's fields when they are called, not now, so a test can change
    // its markers or model texts between two loads.
    sources.onlineMarkers = [this](common::GeoBox box, int limit,
                                   std::function<bool()>) -> QCoro::Task<ModelMarkerSet> {
      queries.push_back({box, limit});
      co_return ModelMarkerSet{.markers = online, .localModelBodies = {}};
    };
    sources.localMarkers = [this](common::GeoBox, std::shared_ptr<TerrainBuildToken>) -> QCoro::Task<ModelMarkerSet> {
      co_return ModelMarkerSet{.markers = own, .localModelBodies = ownBodies};
    };
    sources.modelBodies =
        [this](std::vector<OnlineModelMarker> markers, std::function<bool()>,
               std::function<void(int, int, std::string)>) -> QCoro::Task<std::map<std::string, std::string>> {
      // Counts calls, not models: one request for two bodies is one download.
      ++downloads;
      std::map<std::string, std::string> found;
      for (const OnlineModelMarker& m : markers) {
        // A model the backend lacks is left out of the answer, with no entry and no error; the
        // loader has to notice the gap by itself.
        if (const auto body = bodies.find(m.modelId); body != bodies.end()) found[m.modelId] = body->second;
      }
      co_return found;
    };
    sources.publishedOriginals = [] { return false; };
  }
  void TearDown() override {
    loader.reset();
    retainedSolidsScene().reset();
    common::initBackgroundWorkCentre(centre);
  }

  SceneSolidsLoader& make() {
    // The progress comes first because the loader is built on it. Tests that need an earlier
    // status call this themselves; load() only calls it when there is no loader yet, so repeated
    // loads share one.
    progress = std::make_unique<ViewfinderLoadProgress>(page, centre);
    loader = std::make_unique<SceneSolidsLoader>(page, *progress, sources);
    return *loader;
  }
  SolidsTerrain terrain() { return solidsTerrainOf(*page.state.scene, kGround + 1.7); }
  // Starts a load and runs it to its end, drawing the frames it waits for.
  void load(SolidsTerrain t, bool reportReady = true, std::function<void(SolidsApplyAction)> deferred = {}) {
    if (!loader) make();
    bool done = false;
    // The task is moved into the coroutine's own frame, which keeps it alive while it is
    // suspended.
    platform::runDetached([](QCoro::Task<> task, bool& flag) -> QCoro::Task<> {
      co_await std::move(task);
      flag = true;
    }(loader->loadSceneSolids(page.state.loadGeneration, t, region, reportReady, std::move(deferred)), done));
    // Frames are drawn each time the condition is checked. Without that, a load waiting for the
    // next frame would never go on.
    ASSERT_TRUE(testing::runLoopUntil([&] {
      page.drawFrames();
      return done;
    }));
  }
  std::vector<std::string> pinLabels() const {
    std::vector<std::string> labels;
    for (const SceneMarkerPin& pin : page.state.solids.pins) labels.push_back(pin.label);
    return labels;
  }

  platform::ui::ManualAnimationClock clock;
  common::BackgroundWorkCentre centre;
  Page page;
  SceneMarkerSources sources;
  std::vector<OnlineModelMarker> online;
  std::vector<OnlineModelMarker> own;
  std::map<std::string, std::string> ownBodies;
  std::map<std::string, std::string> bodies;
  std::vector<std::pair<common::GeoBox, int>> queries;
  int downloads = 0;
  common::GeoBox region{.south = 46.45, .west = 8.4, .north = 46.6, .east = 8.5};
  std::unique_ptr<ViewfinderLoadProgress> progress;
  std::unique_ptr<SceneSolidsLoader> loader;
  testing::LogCapture log;
};

TEST_F(SceneSolidsLoaderTest, MarkersBecomeModelsBoxesAndPinsWithIssuesForWhatFailed) {
  // Each marker takes another way: a has a model, b only a size, c only a name, and d a model that
  // cannot be had. The user's own e brings its model text along.
  online = {marker("a", 300, "m1"), marker("b", 400), marker("c", 500), marker("d", 600, "m2")};
  online[1].width = 2000;         // no model, a size: a box
  online[2].showInScene = false;  // not shown, a name to show: its pin
  online[2].showName = true;
  bodies["m1"] = objText(3);  // "m2" the backend does not have
  OnlineModelMarker mine = marker("e", 200, "local:e");
  mine.showName = true;
  own = {mine};
  ownBodies["local:e"] = objText(4);
  load(terrain());

  const SceneSolids& solids = page.state.solids;
  // The models of a and e and the box of b. Marker d has neither a model nor a size, so it leaves
  // only a warning.
  ASSERT_EQ(solids.instances.size(), 3u);
  std::vector<std::string> names;
  for (const auto& instance : solids.instances) names.push_back(instance->markerId);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "e"}));
  EXPECT_EQ(solids.instances[0]->modelSource, ModelSourceKind::parse);
  EXPECT_EQ(solids.instances[2]->modelSource, ModelSourceKind::local);
  // The stand-in box is 10 m tall where no height is given, 300 m out.
  const ModelBounds box = modelBounds(*solids.instances[1]);
  // The ground is at 500 m, so the top of the box is expected at about 510 m.
  EXPECT_NEAR(box.top - kGround, 10, 0.1);
  EXPECT_EQ(pinLabels(), (std::vector<std::string>{"Marker c", "Marker e"}));
  EXPECT_TRUE(solids.pins[0].hasPin);
  EXPECT_FALSE(solids.pins[1].hasPin) << "a model's name stands over it, without a pin";
  // Marker d is missing here, so a failed marker does not count as placed. The prefix keeps an
  // online and a local marker of the same id apart.
  EXPECT_EQ(solids.placedMarkerKeys, (std::set<std::string>{"parse:a", "parse:b", "parse:c", "local:e"}));
  EXPECT_EQ(page.state.modelWarnings, (std::vector<std::string>{"Marker d: model download failed"}));
  // The two are m1 and m2, found or not; the text of e came with its marker and needs no download.
  EXPECT_TRUE(log.contains("[viewfinder] cache-first preparation: 0 prepared, 2 raw bodies needed"));
  EXPECT_TRUE(log.contains("[viewfinder] building display ready: "));
  EXPECT_TRUE(log.contains("markers (yield "));
  // A wide view loads 40 km: the near box only.
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].second, 500);
}

TEST_F(SceneSolidsLoaderTest, TheVertexLimitIsSixtyThousand) {
  online = {marker("at", 300, "limit"), marker("over", 400, "over")};
  // Gives the marker a size, so a box can take the place of the refused model.
  online[1].width = 3000;
  bodies["limit"] = objText(60000);
  // One vertex over the limit is enough to refuse the model, while exactly 60000 above still
  // passes.
  bodies["over"] = objText(60001);
  load(terrain());
  ASSERT_EQ(page.state.solids.instances.size(), 2u);
  EXPECT_GT(page.state.solids.instances[0]->triangleCount(), 0);
  EXPECT_EQ(page.state.solids.instances[1]->triangleCount(), 2) << "the stand-in box";
  EXPECT_EQ(page.state.modelWarnings, (std::vector<std::string>{"Marker over: too many vertices (60001)"}));
}

TEST_F(SceneSolidsLoaderTest, AWarningOfTwoMarkersWithOneNameIsReportedOnce) {
  online = {marker("x", 300, "bad"), marker("y", 320, "bad")};
  online[1].name = online[0].name;
  // The last face names vertex 9 of only three. Both markers use this text and share a name, so
  // they produce the same warning, which is to appear once.
  bodies["bad"] = "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\nf 1 2 9\n";
  load(terrain());
  ASSERT_EQ(page.state.modelWarnings.size(), 1u);
  EXPECT_TRUE(page.state.modelWarnings[0].starts_with("Marker x: ")) << page.state.modelWarnings[0];
}

TEST_F(SceneSolidsLoaderTest, WithEverySourceOffTheSolidsAreClearedAndTheLoadIsReady) {
  // An old solid, so that an empty list afterwards proves the clearing.
  page.state.solids.instances.push_back(std::make_shared<ModelInstance>());
  page.state.showOnlineBuildingModels = page.state.showMyBuildingModels = false;
  make();
  // Opens an entry in the work centre for this load; the final status is looked up there under the
  // prefix and the load generation.
  progress->reportViewfinderProgress("loading");
  load(terrain());
  EXPECT_TRUE(page.state.solids.instances.empty());
  EXPECT_TRUE(queries.empty());
  const common::BackgroundWorkEntry* entry =
      centre.entryOf(progress->scope().prefix + ":" + std::to_string(page.state.loadGeneration));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->message, page.loadText(SceneLoadText::ready, 0, 0));
}

TEST_F(SceneSolidsLoaderTest, BehindTheThreeDTilesNothingIsQueriedAndTheSolidsGo) {
  page.threeDTiles = true;
  page.state.solids.instances.push_back(std::make_shared<ModelInstance>());
  // The online source is switched on and has a marker to give, so only the tiles can be the reason
  // that nothing is asked.
  online = {marker("a", 300, "m1")};
  load(terrain());
  EXPECT_TRUE(queries.empty());
  EXPECT_TRUE(page.state.solids.instances.empty());
}

TEST_F(SceneSolidsLoaderTest, TheDrawingStatusShowsOnlyAfter300Ms) {
  platform::Completer<ModelMarkerSet> answer;
  // The query stays open until the test answers it, so the load is held while the clock moves.
  sources.onlineMarkers = [&](common::GeoBox, int, std::function<bool()>) -> QCoro::Task<ModelMarkerSet> {
    co_return co_await answer;
  };
  make();
  progress->reportViewfinderProgress("terrain");
  bool done = false;
  platform::runDetached([](QCoro::Task<> task, bool& flag) -> QCoro::Task<> {
    co_await std::move(task);
    flag = true;
  }(loader->loadSceneSolids(page.state.loadGeneration, terrain(), region), done));
  const auto message = [&] {
    return centre.entryOf(progress->scope().prefix + ":" + std::to_string(page.state.loadGeneration))->message;
  };
  // The clock moves only by hand: 299 ms is just short of the delay, and 2 ms more make 301, just
  // past it.
  clock.advance(299ms);
  EXPECT_EQ(message(), "terrain");
  clock.advance(2ms);
  EXPECT_EQ(message(), page.loadText(SceneLoadText::loadingBuildings, 0, 0));
  // An empty answer lets the load end, which it must do before the locals it refers to go out of
  // scope.
  answer.complete({});
  ASSERT_TRUE(testing::runLoopUntil([&] {
    page.drawFrames();
    return done;
  }));
}

TEST_F(SceneSolidsLoaderTest, ANewerRequestMakesTheFirstStaleAtItsNextCheck) {
  std::vector<platform::Completer<ModelMarkerSet>> answers;
  sources.onlineMarkers = [&](common::GeoBox, int, std::function<bool()>) -> QCoro::Task<ModelMarkerSet> {
    platform::Completer<ModelMarkerSet> answer;
    // The list gets a copy that shares its state with the one awaited below, so completing the
    // copy resumes the coroutine.
    answers.push_back(answer);
    co_return co_await answer;
  };
  bodies["m1"] = objText(3);
  make();
  int finished = 0;
  const auto start = [&] {
    platform::runDetached([](QCoro::Task<> task, int& count) -> QCoro::Task<> {
      co_await std::move(task);
      ++count;
    }(loader->loadSceneSolids(page.state.loadGeneration, terrain(), region), finished));
  };
  start();
  start();
  ASSERT_EQ(answers.size(), 2u);
  // The older request is answered first and still may not publish, because the second start has
  // already overtaken it. Both tasks must end all the same, the stale one without a result.
  answers[0].complete({.markers = {marker("old", 300, "m1")}, .localModelBodies = {}});
  answers[1].complete({.markers = {marker("new", 300, "m1")}, .localModelBodies = {}});
  ASSERT_TRUE(testing::runLoopUntil([&] {
    page.drawFrames();
    return finished == 2;
  }));
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_EQ(page.state.solids.instances[0]->markerId, "new");
}

TEST_F(SceneSolidsLoaderTest, ADeferredLoadPublishesNothingUntilItsApplyActionRuns) {
  online = {marker("a", 300, "m1")};
  bodies["m1"] = objText(3);
  // The solid of the terrain shown so far; it must survive the load and go only with the swap.
  page.state.solids.instances.push_back(std::make_shared<ModelInstance>());
  // The refined terrain waits to be swapped in.
  page.state.stagedScene = flatScene(kTerrain + 1);
  make();
  SolidsTerrain refined = solidsTerrainOf(*page.state.stagedScene, kGround + 1.7);
  SolidsApplyAction apply;
  // The load runs to its end and hands over its result as an action, while the page still shows
  // the old terrain.
  load(refined, false, [&](SolidsApplyAction action) { apply = std::move(action); });
  ASSERT_TRUE(apply);
  EXPECT_EQ(page.state.solids.instances.size(), 1u) << "the scene keeps what it had";
  // The swap: the refined terrain is shown, then its solids replace the old ones.
  page.state.scene = page.state.stagedScene;
  // The action is run after the new terrain is in place, in the order a real swap needs: the
  // solids were placed on the staged terrain, not on the old one.
  page.state.stagedScene.reset();
  apply();
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_EQ(page.state.solids.instances[0]->markerId, "a");
}

TEST_F(SceneSolidsLoaderTest, UnderTheTilesADeferredLoadHandsOverAnActionThatLeavesTheNewTerrainBare) {
  page.threeDTiles = true;
  page.state.solids.instances.push_back(std::make_shared<ModelInstance>());
  page.state.stagedScene = flatScene(kTerrain + 1);
  make();
  SolidsApplyAction apply;
  // Even with nothing to load, the caller must get an action, since it waits for one before it
  // swaps the terrain.
  load(solidsTerrainOf(*page.state.stagedScene, kGround + 1.7), false,
       [&](SolidsApplyAction action) { apply = std::move(action); });
  ASSERT_TRUE(apply) << "the swap waiting for it would never install its terrain";
  EXPECT_EQ(page.state.solids.instances.size(), 1u);
  page.state.scene = page.state.stagedScene;
  apply();
  // Running the action clears the old solids, which belonged to the terrain just replaced.
  EXPECT_TRUE(page.state.solids.instances.empty());
}

TEST_F(SceneSolidsLoaderTest, AKeptSceneIsShownAgainUnlessAMarkerChanged) {
  online = {marker("a", 300, "m1")};
  bodies["m1"] = objText(3);
  load(terrain());
  ASSERT_EQ(page.state.solids.instances.size(), 1u);
  // The first load leaves its scene behind for the next one; the rest of the test depends on it.
  ASSERT_TRUE(retainedSolidsScene());
  // The page opens again: the kept scene stands without a download.
  page.state.solids = {};
  downloads = 0;
  load(terrain());
  EXPECT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_EQ(downloads, 0);
  // A marker moved: it is placed again.
  page.state.solids = {};
  // Id, place and model stay the same, so the rotation alone must make the kept scene out of date.
  // The download count goes from 0 to 1 as the marker is prepared again.
  online[0].modelRotation = 90;
  load(terrain());
  EXPECT_EQ(page.state.solids.instances.size(), 1u);
  EXPECT_EQ(downloads, 1);
}

TEST_F(SceneSolidsLoaderTest, ASecondLoadOverTheSameViewTakesTheModelsFromMemory) {
  online = {marker("a", 300, "m1"), marker("b", 500, "m2")};
  bodies["m1"] = objText(3);
  bodies["m2"] = objText(5);
  load(terrain());
  ASSERT_EQ(page.state.solids.instances.size(), 2u);
  // The first load finds nothing in either cache and prepares both models itself, which fills the
  // memory for the second.
  EXPECT_TRUE(log.contains("[viewfinder] resolved geometry cache: 0 session-hit, 0 disk-hit, 2 resolved fresh"));
  EXPECT_EQ(downloads, 1);
  // The page opens again elsewhere in the process: no kept scene, the same view.
  retainedSolidsScene().reset();
  // The shown instances and their keys go together; keys left behind would make the markers count
  // as placed already.
  page.state.solids.instances.clear();
  page.state.solids.placedMarkerKeys.clear();
  log.clear();
  downloads = 0;
  bodies.clear();  // nothing could be downloaded now
  load(terrain());
  EXPECT_EQ(page.state.solids.instances.size(), 2u);
  EXPECT_EQ(downloads, 0);
  EXPECT_TRUE(log.contains("0 raw bodies needed"));
  // Both models come from memory: the kept scene is gone and the backend has no texts left to
  // give.
  EXPECT_TRUE(log.contains(" 2 prepared-cache memory hits"));
  EXPECT_TRUE(page.state.modelWarnings.empty());
}

TEST_F(SceneSolidsLoaderTest, PreparedModelsKeptInTheStoreServeTheNextStart) {
  online = {marker("a", 300, "m1"), marker("b", 500, "m2")};
  bodies["m1"] = objText(3);
  bodies["m2"] = objText(5);
  load(terrain());
  ASSERT_EQ(page.state.solids.instances.size(), 2u);
  // The prepared models are written in the background.
  std::shared_ptr<geodata::OsmPoiCacheStore> store;
  // The store is opened as a task, so its handle arrives through the reference once the loop has
  // run.
  platform::runDetached([](std::shared_ptr<geodata::OsmPoiCacheStore>& out) -> QCoro::Task<> {
    out = co_await geodata::openModelGeometryStore();
  }(store));
  ASSERT_TRUE(testing::runLoopUntil([&] { return store != nullptr; }));
  ASSERT_TRUE(testing::runLoopUntil([&] {
    try {
      // Looks at the file over a connection of its own, read-only, while the background write may
      // still be under way. An exception, such as for a table not there yet or a locked file, only
      // means to look again.
      SQLite::Database db(store->path(), SQLite::OPEN_READONLY);
      return db.execAndGet("SELECT count(*) FROM placed_models").getInt() == 2;
    } catch (const SQLite::Exception&) {
      return false;
    }
  }));
  // A new start: nothing in memory, nothing to download.
  preparedInstanceCache().clear();
  // The kept scene has to go as well as the memory cache, or the load could be served by it and
  // would not show whether the store works.
  retainedSolidsScene().reset();
  page.state.solids = {};
  bodies.clear();
  downloads = 0;
  log.clear();
  load(terrain());
  EXPECT_EQ(page.state.solids.instances.size(), 2u);
  EXPECT_EQ(downloads, 0);
  EXPECT_TRUE(log.contains("cache-first preparation: 2 prepared, 0 raw bodies needed"));
  // Both models come from disk now, where the test before found them in memory.
  EXPECT_TRUE(log.contains(" 2 prepared-cache disk hits"));
  EXPECT_TRUE(page.state.modelWarnings.empty());
}

TEST_F(SceneSolidsLoaderTest, OsmBuildingsGiveWayToModelMarkersAndJoinAsOneInstance) {
  page.state.showOsmBuildings = true;
  online = {marker("a", 300, "m1")};
  bodies["m1"] = objText(3);
  const auto square = [](double north, double east) {
    const double m = 111320 * std::cos(kLatitude * M_PI / 180);
    FootprintPolygon footprint{.ring = {}, .height = 12};
    // The corners lie 5 m either side of the centre, a square of 10 m. The ring has four points
    // and does not repeat the first.
    for (const auto& [dn, de] : std::vector<std::pair<double, double>>{{-5, -5}, {-5, 5}, {5, 5}, {5, -5}}) {
      footprint.ring.push_back({kLatitude + (north + dn) / 111320, kLongitude + (east + de) / m});
    }
    return footprint;
  };
  std::vector<common::GeoBox> asked;
  sources.osmFootprints = [&](common::GeoBox box, double, double) -> QCoro::Task<std::vector<FootprintPolygon>> {
    asked.push_back(box);
    // The first square is centred 344 m north, 44 m beyond the marker at 300 m, and has to give
    // way. The second at 100 m is 200 m from it and stays.
    co_return std::vector<FootprintPolygon>{square(300 + 44, 10), square(300 - 200, 0)};
  };
  load(terrain());
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(page.state.solids.instances.size(), 2u);
  // The buildings are joined into one instance that comes after the marker's model.
  const ModelInstance& osm = *page.state.solids.instances[1];
  EXPECT_EQ(osm.kind, BuildingSource::osm);
  EXPECT_TRUE(page.state.solids.osmPresent);
  // One prism of 12 m is left: the one beside the model went.
  EXPECT_NEAR(modelBounds(osm).centre.north, 100, 6);
}

}  // namespace
}  // namespace orvane::viewfinder
