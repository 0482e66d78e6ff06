// The scene pin's ground probe of a real page, over an elevation tile kept in memory.
#include "viewfinder/page/ui/scene_pin_ground_probe.h"

#include <QTest>

#include "geodata/elevation/elevation_grids.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

class ScenePinGroundProbeTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    clearPin();
  }
  void TearDown() override {
    clearPin();
    ViewfinderPageSheetTest::TearDown();
  }
  static void clearPin() {
    map::scenePinLocation().setValue(std::nullopt);
    map::homeMapCameraState().sceneGroundElevationM.setValue(std::nullopt);
    map::homeMapCameraState().sceneGroundElevationExplicit = false;
  }
  // The grid's own answer at a point, awaited.
  static std::optional<double> gridAt(common::GeoPoint point) {
    std::optional<std::optional<double>> answer;
    platform::runDetached([](common::GeoPoint at, std::optional<std::optional<double>>& out) -> QCoro::Task<> {
      out = co_await geodata::lookupGroundElevation(at.latitude, at.longitude);
    }(point, answer));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    return answer.value_or(std::nullopt);
  }
};

TEST_F(ScenePinGroundProbeTest, ThePinsGroundIsLookedUpOnceAndALateAnswerChangesNothing) {
  openPage(common::GeoPoint{46.5, 8.45});
  const common::GeoPoint valley{46.45, 8.2};
  const common::GeoPoint summit{46.58, 8.55};
  const std::optional<double> valleyGround = gridAt(valley);
  const std::optional<double> summitGround = gridAt(summit);
  ASSERT_TRUE(valleyGround && summitGround);
  ASSERT_GT(*summitGround - *valleyGround, 1000);

  map::scenePinLocation().setValue(summit);
  EXPECT_EQ(page->state().scenePinKey, "46.5800000,8.5500000");
  platform::ValueNotifier<std::optional<double>>& ground = map::homeMapCameraState().sceneGroundElevationM;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ground.value().has_value(); }, 20000));
  EXPECT_DOUBLE_EQ(*ground.value(), *summitGround);
  EXPECT_FALSE(map::homeMapCameraState().sceneGroundElevationExplicit) << "not set by the user";

  // With a ground set, a new position starts no probe.
  const std::int64_t generation = page->state().scenePinGeneration;
  map::scenePinLocation().setValue(valley);
  EXPECT_EQ(page->state().scenePinGeneration, generation);

  // Cleared, the ground of the new position is looked up; cleared again at
  // the same position, not.
  ground.setValue(std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ground.value().has_value(); }, 20000));
  EXPECT_DOUBLE_EQ(*ground.value(), *valleyGround);
  ground.setValue(std::nullopt);
  EXPECT_EQ(page->state().scenePinKey, "46.4500000,8.2000000");

  // The answer of a probe started before the pin last moved is dropped.
  bool done = false;
  platform::runDetached([](QPointer<ViewfinderPage> p, std::int64_t stale, bool& finished) -> QCoro::Task<> {
    co_await scenePinGroundProbe(p, common::GeoPoint{46.58, 8.55}, "46.5800000,8.5500000", stale);
    finished = true;
  }(QPointer<ViewfinderPage>(page), page->state().scenePinGeneration - 1, done));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
  EXPECT_FALSE(ground.value());
}

TEST_F(ScenePinGroundProbeTest, WithoutAnAnswerTheKeyIsForgottenSoThatTheNextChangeProbesAgain) {
  openPage(common::GeoPoint{46.5, 8.45});
  // Far from any elevation kept on this computer. The probe may answer before
  // the change returns (the tile folder's listing is already known from the
  // terrain build), so a started probe is seen by its generation.
  const std::int64_t before = page->state().scenePinGeneration;
  map::scenePinLocation().setValue(common::GeoPoint{-40.5, 120.5});
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().scenePinKey.empty(); }, 20000));
  EXPECT_GT(page->state().scenePinGeneration, before);
  EXPECT_FALSE(map::homeMapCameraState().sceneGroundElevationM.value());
  // The key forgotten, the next change probes again.
  const std::int64_t again = page->state().scenePinGeneration;
  map::scenePinLocation().setValue(common::GeoPoint{-40.6, 120.5});
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().scenePinKey.empty(); }, 20000));
  EXPECT_GT(page->state().scenePinGeneration, again);
}

}  // namespace
}  // namespace orvane::viewfinder
