// The detailed terrain under distant models: the cells refined, their
// patches' boxes and the page states in which nothing is installed.
#include "viewfinder/scene_loading/far_model_terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geodata/elevation/dem_grid.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "viewfinder/scene_loading/scene_load_conductor_fixture.h"

namespace orvane::viewfinder {
namespace {

// Identifies the terrain of the viewed scene; the last test puts kTerrain + 1 in its place to
// stand for another one.
constexpr std::uint64_t kTerrain = 31;

class LevelGround final : public geodata::DemGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return 500.0; }
};

// A model `north` degrees north and `east` east of kOrigin, its origin
// `height` m up, 30 km out.
std::shared_ptr<ModelInstance> distantModel(double north, double east, double height) {
  // The distance is fixed and does not follow from the offsets. An instance made without this
  // helper has no origin set, which the second test uses.
  auto instance = std::make_shared<ModelInstance>();
  instance->originLatitude = kOrigin.latitude + north;
  instance->originLongitude = kOrigin.longitude + east;
  instance->originHeight = height;
  instance->distance = 30000;
  return instance;
}

// The detached task works on page and writes to done, both members here, so each test waits for
// done before it ends.
class FarModelTerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same generation that refine passes on, so the build belongs to the page's current load.
    page.state.loadGeneration = 4;
    page.state.scene = viewedScene(kOrigin, kTerrain);
    page.state.showFarTerrain = true;
    page.state.showSatellite = false;
  }
  SolidsTerrain terrain() const { return solidsTerrainOf(*page.state.scene, 1.7); }
  LiveSceneHost host() {
    return [this]() -> SceneLoadHost* { return &page; };
  }
  // A grid loader that records the boxes asked for and, when `held`, waits
  // for the test before answering.
  ElevationGridLoader loader(bool held = false) {
    // The box arrives as north, east, south, west and is stored by field name. It is recorded
    // before any wait, so a test can read it while the answer is held.
    return [this, held](double north, double east, double south, double west,
                        geodata::GridProgress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
      boxes.push_back({.south = south, .west = west, .north = north, .east = east});
      if (held) {
        platform::Completer<void> answer;
        // The copy shares its state with the local completer, so completing holds[0] resumes this
        // coroutine.
        holds.push_back(answer);
        co_await answer;
      }
      co_return std::make_shared<LevelGround>();
    };
  }
  void refine(std::vector<std::shared_ptr<ModelInstance>> models, ElevationGridLoader load) {
    // Task and flag are passed as parameters because a coroutine keeps those in its frame, while
    // captures would go with the temporary lambda. The flag is set only once the task has ended
    // normally; an exception skips it.
    platform::runDetached([](QCoro::Task<> task, bool* flag) -> QCoro::Task<> {
      co_await std::move(task);
      *flag = true;
    }(refineTerrainAtFarModels(host(), 4, terrain(), std::move(models), std::move(load)), &done));
  }
  // A set, so the order in which patches were installed does not matter.
  std::set<std::string> patchLabels() const {
    std::set<std::string> labels;
    for (const TerrainPatchMesh& patch : page.state.terrainPatches) labels.insert(patch.label);
    return labels;
  }

  ScriptedLoadPage page;
  std::vector<common::GeoBox> boxes;
  std::vector<platform::Completer<void>> holds;
  bool done = false;
};

TEST_F(FarModelTerrainTest, TheSixCellsWithTheHighestModelsGetAPatchOverTheirModelsAndAMargin) {
  // Seven cells, one model each, the lowest origin in 48_8; two models share 46_8.
  std::vector<std::shared_ptr<ModelInstance>> models;
  const double heights[] = {900, 800, 700, 600, 500, 400, 300};
  // Offsets run from 2.8° south to 3.2° north while the heights fall from 900 to 300, so the
  // northernmost cell is the lowest and is the one left out.
  for (int cell = 0; cell < 7; ++cell) models.push_back(distantModel(cell - 3 + 0.2, 0.1, heights[cell]));
  // This 100 m model shares its cell with the 600 m one. The cell still gets its patch, so it is
  // ranked by its highest model, not its lowest.
  models.push_back(distantModel(0.3, 0.12, 100));
  refine(models, loader());
  ASSERT_TRUE(testing::runLoopUntil([&] { return done; }));
  EXPECT_EQ(patchLabels(), (std::set<std::string>{"43_8", "44_8", "45_8", "46_8", "47_8", "48_8"}));
  EXPECT_EQ(page.state.solids.farTerrainJobs, 0);
  // The box of 46_8's two models, 0.01° wider on every side, snapped outwards.
  const auto asked46 = std::find_if(boxes.begin(), boxes.end(), [](const common::GeoBox& b) {
    return b.south < kOrigin.latitude + 0.2 && b.north > kOrigin.latitude + 0.3;
  });
  ASSERT_NE(asked46, boxes.end());
  // Inequalities, because snapping outwards can only widen the box beyond the margin.
  EXPECT_LE(asked46->south, kOrigin.latitude + 0.2 - kModelCellMargin);
  EXPECT_GE(asked46->north, kOrigin.latitude + 0.3 + kModelCellMargin);
  EXPECT_LE(asked46->west, kOrigin.longitude + 0.1 - kModelCellMargin);
  EXPECT_GE(asked46->east, kOrigin.longitude + 0.12 + kModelCellMargin);
}

TEST_F(FarModelTerrainTest, WithoutTheFarTerrainOrWithoutModelOriginsNothingIsBuilt) {
  page.state.showFarTerrain = false;
  refine({distantModel(0.2, 0.1, 900)}, loader());
  ASSERT_TRUE(testing::runLoopUntil([&] { return done; }));
  // No box was asked for, so the run stopped before loading a grid and not merely before
  // installing a patch.
  EXPECT_TRUE(boxes.empty());

  page.state.showFarTerrain = true;
  // Still true from the first run; without the reset the next wait would end at once.
  done = false;
  auto unplaced = std::make_shared<ModelInstance>();
  refine({unplaced}, loader());
  ASSERT_TRUE(testing::runLoopUntil([&] { return done; }));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(page.state.terrainPatches.empty());
}

TEST_F(FarModelTerrainTest, APatchBuiltForATerrainThatWentIsNotInstalled) {
  refine({distantModel(0.2, 0.1, 900)}, loader(true));
  // Once the completer is in holds, the build is suspended in its grid load, which is the moment
  // the scene has to change.
  ASSERT_TRUE(testing::runLoopUntil([&] { return holds.size() == 1; }));
  EXPECT_EQ(page.state.solids.farTerrainJobs, 1);
  // Only the terrain changes and the generation stays 4, so the terrain's identity alone has to
  // stop the patch.
  page.state.scene = viewedScene(kOrigin, kTerrain + 1);
  holds[0].complete();
  ASSERT_TRUE(testing::runLoopUntil([&] { return done; }));
  EXPECT_TRUE(page.state.terrainPatches.empty());
  // The job count returns to 0 on the discarded path too.
  EXPECT_EQ(page.state.solids.farTerrainJobs, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
