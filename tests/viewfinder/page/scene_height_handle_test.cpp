// The scene pin's height handle over a real page: where it stands, what a
// drag does to the pin's height and what its release stores.
#include "viewfinder/page/ui/scene_height_handle.h"

#include <QTest>
#include <cmath>

#include "common/geo/geo_point.h"
#include "common/settings/display_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/core/overlay_control_rules.h"
#include "viewfinder/page/ui/viewfinder_taps.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kSceneHeightPreference = "PREF_HOME_MAP_SCENE_HEIGHT_M";
const common::GeoPoint kCamera{46.5, 8.45};

class SceneHeightHandleTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::homeMapCameraState().sceneHeightM.setValue(std::nullopt);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    platform::Preferences::instance().remove(kSceneHeightPreference);
  }
  void TearDown() override {
    map::scenePinLocation().setValue(std::nullopt);
    map::homeMapCameraState().sceneHeightM.setValue(std::nullopt);
    platform::Preferences::instance().remove(kSceneHeightPreference);
    ViewfinderPageSheetTest::TearDown();
  }
  // The page looking north with the scene pin `northMetres` ahead and its handle open.
  SceneHeightHandle* openWithPin(double northMetres) {
    openPage(kCamera);
    EXPECT_TRUE(page->state().scene);
    map::scenePinLocation().setValue(common::offsetByMetres(kCamera, 0, northMetres));
    page->update([](ViewfinderPageState& s) {
      s.pose.yaw = 0;
      s.pose.pitch = 0;
      s.sceneHandleOpen = true;
    });
    relayout();
    return sceneHeightHandleOf(*page);
  }
  void dragUp(SceneHeightHandle* handle, int pixels) {
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start - QPoint(0, pixels / 2));
    QTest::mouseMove(handle, start - QPoint(0, pixels));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(0, pixels));
  }
};

TEST_F(SceneHeightHandleTest, TheHandleStandsBesideThePinAndADragRaisesItByTheGroundCovered) {
  SceneHeightHandle* handle = openWithPin(2000);
  ASSERT_NE(handle, nullptr);
  const std::optional<common::PlanePoint> anchor = scenePinHandleAnchor(*page);
  ASSERT_TRUE(anchor);
  ASSERT_TRUE(handle->isVisible());
  // Looking north at a pin ahead: the anchor in the middle across, the handle 46 px to its right.
  EXPECT_NEAR(anchor->x, page->width() / 2.0, 1);
  EXPECT_NEAR(QRectF(handle->geometry()).center().x(), anchor->x + 46, 1);
  EXPECT_NEAR(QRectF(handle->geometry()).center().y(), std::max(64.0, anchor->y), 1);
  EXPECT_EQ(handle->label(), "0 m");
  snapshot("scene_height_handle");

  // 50 px up over a view of fov across h px, at 2 km: 50 · 2000 · fov / h metres.
  map::homeMapCameraState().sceneHeightM.setValue(10);
  const double fov = page->state().pose.fieldOfView;
  const double expected = 10 + 50 * 2000 * fov / page->height();
  dragUp(handle, 50);
  const std::optional<double> height = map::homeMapCameraState().sceneHeightM.value();
  ASSERT_TRUE(height);
  EXPECT_NEAR(*height, expected, 0.01 * (expected - 10));
  // The release stores it.
  const std::optional<double> stored = platform::Preferences::instance().getDouble(kSceneHeightPreference);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, *height);
  relayout();
  EXPECT_EQ(handle->label().toStdString(), sceneHeightText(*height, false));

  // Closed, it is gone.
  page->update([](ViewfinderPageState& s) { s.sceneHandleOpen = false; });
  EXPECT_FALSE(handle->isVisible());
}

TEST_F(SceneHeightHandleTest, APinAtTheSceneOriginOrBehindTheCameraGivesNoChangeAndNoHandle) {
  SceneHeightHandle* handle = openWithPin(2000);
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(handle->isVisible());
  // Behind the camera: the handle goes with the pin's move.
  map::scenePinLocation().setValue(common::offsetByMetres(kCamera, 0, -2000));
  EXPECT_FALSE(scenePinHandleAnchor(*page));
  EXPECT_FALSE(handle->isVisible());

  // Half a metre and 0.99 m from the scene's origin a drag changes nothing.
  const TerrainMesh& mesh = page->state().scene->inputs.baseMesh;
  const common::GeoPoint origin{mesh.originLatitude, mesh.originLongitude};
  map::homeMapCameraState().sceneHeightM.setValue(10);
  for (double metres : {0.5, 0.99}) {
    map::scenePinLocation().setValue(common::offsetByMetres(origin, 0, metres));
    dragSceneHeight(*page, 0, -50);
    EXPECT_EQ(map::homeMapCameraState().sceneHeightM.value(), 10) << metres << " m from the origin";
  }
  map::scenePinLocation().setValue(common::offsetByMetres(origin, 0, 1.5));
  dragSceneHeight(*page, 0, -50);
  EXPECT_GT(map::homeMapCameraState().sceneHeightM.value().value_or(0), 10) << "1.5 m from the origin";
}

TEST_F(SceneHeightHandleTest, TheLabelFollowsTheDisplayUnits) {
  map::homeMapCameraState().sceneHeightM.setValue(10);
  EXPECT_EQ(sceneHeightText(), "10 m");
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  EXPECT_EQ(sceneHeightText(), "32.8 ft");
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::metric);
}

}  // namespace
}  // namespace orvane::viewfinder
