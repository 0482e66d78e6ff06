// The snapshot the map hands its layers: taken at one moment, renewed on
// every change of what it holds, and an older one keeps its moment.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "common/context/planning_context.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_preferences.h"
#include "map/surface/map_layer_snapshot.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

class MapLayerSnapshotTest : public ::testing::Test {
 protected:
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    map::homeMapCameraState().scenePinPoint.setValue(std::nullopt);
  }
  void moveCamera(common::GeoPoint target) {
    controller.camera().setCameraTarget(target);
    controller.camera().setCameraZoom(10);
    controller.camera().bumpCameraMoveRevision();
  }

  HomeMapController controller;
  QWidget view;
  std::vector<MapLayerContext> seen;
};

TEST_F(MapLayerSnapshotTest, EveryChangeHandsANewSnapshotAndAnOlderOneKeepsItsMoment) {
  view.resize(400, 300);
  MapPreference layerSwitch{"PREF_TEST_SNAPSHOT_LAYER", false};
  MapLayerRegistry registry;
  registry.add({.key = "switched", .toggle = &layerSwitch});
  MapLayerSnapshotFeed feed(controller, &view, [this](const MapLayerContext& context) { seen.push_back(context); },
                            registry);
  common::PlanningContext& planning = common::PlanningContext::instance();
  const base::DateTime then = base::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
  const base::DateTime later = base::DateTime::fromMillisecondsSinceEpoch(1'700'003'600'000, true);
  const common::GeoPoint zurich{47.37, 8.54};
  const common::GeoPoint bern{46.95, 7.45};

  // The clock tells its listeners in a microtask.
  planning.applyPlanningTime(then);
  platform::drainMicrotasks();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().planningTime, then);
  EXPECT_EQ(seen.back().viewport, QSize(400, 300));

  map::homeMapCameraState().cameraPinPoint.setValue(bern);
  EXPECT_EQ(seen.back().cameraPin, bern);
  map::homeMapCameraState().scenePinPoint.setValue(zurich);
  EXPECT_EQ(seen.back().scenePin, zurich);

  moveCamera(zurich);
  const MapLayerContext atZurich = seen.back();
  ASSERT_EQ(atZurich.camera.target, zurich);
  ASSERT_TRUE(atZurich.screenOf(zurich));
  EXPECT_NEAR(atZurich.screenOf(zurich)->x(), 200, 1e-6);
  EXPECT_NEAR(atZurich.screenOf(zurich)->y(), 150, 1e-6);

  // The map moves on and the planning time with it: the new snapshot says
  // so, the one a layer still paints from does not.
  moveCamera(bern);
  planning.applyPlanningTime(later);
  platform::drainMicrotasks();
  const MapLayerContext now = seen.back();
  EXPECT_EQ(now.planningTime, later);
  EXPECT_EQ(now.camera.target, bern);
  ASSERT_TRUE(now.screenOf(zurich));
  EXPECT_GT(now.screenOf(zurich)->x(), 200);
  EXPECT_EQ(atZurich.planningTime, then);
  EXPECT_NEAR(atZurich.screenOf(zurich)->x(), 200, 1e-6);

  // A registered layer's switch renews the snapshot too.
  const std::size_t before = seen.size();
  layerSwitch.setValue(true);
  EXPECT_EQ(seen.size(), before + 1);
}

TEST_F(MapLayerSnapshotTest, BeforeTheMapHasACameraNoPointHasAPlace) {
  const MapLayerContext context = takeMapLayerSnapshot(controller, &view);
  EXPECT_FALSE(context.camera.target);
  EXPECT_FALSE(context.screenOf({47.37, 8.54}));
}

}  // namespace
}  // namespace orvane::map
