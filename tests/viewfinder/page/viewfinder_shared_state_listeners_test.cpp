/*
 * Changes the camera, pin and drone preset values shared with the home map and checks how an open
 * viewfinder page follows them in its pose and state. The fixture resets these values before a
 * page exists and again after it is deleted, because they outlive both. Opening waits until the
 * scene has loaded and queued work has run, so later changes meet a settled page. Most reactions
 * are checked directly after the value is set and must therefore happen synchronously; only
 * drawing the scene and probing the ground are waited for.
 */
#include "viewfinder/page/ui/viewfinder_shared_state_listeners.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "support/local_satellite_tiles.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

// The page's pose is in radians and the shared map values are in degrees, so comparisons convert
// by this factor of about 57.3.
constexpr double kDegrees = 180 / std::numbers::pi;
// The full frame's short side spans the height of a landscape page.
constexpr double kFrameSideMm = 24;

// A tile with a mountain north-east of (46.5, 8.45), the ground at 900 m.
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  // 240 intervals need 241 samples a side, because both edges of the tile are stored.
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the northern edge at 47° and column 0 the western edge at 8°, so latitude falls
      // as the row index grows.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // The height falls off as a bell curve around (46.58, 8.55): 900 + 2200 = 3100 at the
      // centre. At the camera's place d is about 11.7, which leaves practically nothing of the
      // 2200, so the ground there is 900.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  // The name is built from the same corner, 46 and 8, as the tile's own latitude and longitude;
  // the two must agree for lookups to find the right ground.
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Runs before a page is created and after it is deleted, so no page of this fixture reacts to the
// reset. A shared value that a new test changes should be restored here or in the destructor.
void resetSharedCamera() {
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  camera.cameraDirectionDeg.setValue(0);
  camera.cameraPitchDeg.setValue(0);
  camera.cameraFocalMm.setValue(35);
  camera.cameraPortrait.setValue(false);
  camera.scenePinPoint.setValue(std::nullopt);
  camera.sceneGroundElevationM.setValue(std::nullopt);
  camera.sceneGroundElevationExplicit = false;
  map::homeMapPinSettings().cameraAimEvent().setValue(std::nullopt);
  map::cameraPinLocation().setValue(std::nullopt);
  common::selectedCameraNotifier().setValue(std::nullopt);
  setRotationMode(ViewfinderRotationMode::autoRotate);
  common::context::PlanningContext::instance().place().setValue(std::nullopt);
}

class ViewfinderSharedStateListenersTest : public ::testing::Test {
 protected:
  ViewfinderSharedStateListenersTest() {
    window.resize(960, 600);
    // Provided on the window before any page exists, so a page created as its child finds the
    // messages from the start.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    resetSharedCamera();
    // The caches are emptied before the mountain tile is stored, as the other order would drop it.
    // Likewise the camera pin is set after the reset, which clears it.
    geodata::clearHgtMemoryCaches();
    rememberMountainTile();
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  }
  ~ViewfinderSharedStateListenersTest() override {
    // The page goes first, so its listeners are gone when the shared values are reset. Left to the
    // window, it would be destroyed only after this body. A null page is fine, since deleting null
    // does nothing.
    delete page;
    resetSharedCamera();
    selectedDronePresetId().setValue(kDefaultDronePresetId);
    resetDronePresetListForTesting();
    geodata::clearHgtMemoryCaches();
  }

  // A test that opens a second page must delete the first and clear the pointer, because this
  // overwrites it.
  void open(ViewfinderConfiguration params = {.key = "vr"}) {
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // Microtasks can post events and events can queue microtasks, so the two are drained in turn
    // several times rather than once.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  const ViewfinderCameraPose& pose() const { return page->state().pose; }
  // Sets a selection as a marker: the tests then see from its loss whether the view was really
  // moved.
  void selectPeak() {
    page->update([](ViewfinderPageState& state) { state.selectedItem = ViewfinderSelection{.title = "Peak"}; });
  }
  bool selected() const { return page->state().selectedItem.has_value(); }

  testing::LocalSatelliteTiles tiles;
  QWidget window;
  ViewfinderPage* page = nullptr;
};

TEST_F(ViewfinderSharedStateListenersTest, TheViewTakesTheHomeMapsDirectionAndPitchWithinItsLimits) {
  open();
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  camera.cameraDirectionDeg.setValue(40);
  EXPECT_NEAR(pose().yaw * kDegrees, 40, 1e-9);
  // Less than 1e-4 rad leaves the view alone; a little more turns it.
  const double yaw = pose().yaw;
  selectPeak();
  camera.cameraDirectionDeg.setValue(40 + 0.9e-4 * kDegrees);
  EXPECT_EQ(pose().yaw, yaw);
  EXPECT_TRUE(selected()) << "a view left alone keeps its selection";
  // The map moved by only 0.2e-4 rad since its last value, yet the view turns by 1.1e-4. The
  // threshold is measured against the view's own yaw, so small steps add up instead of being lost.
  camera.cameraDirectionDeg.setValue(40 + 1.1e-4 * kDegrees);
  EXPECT_NEAR(pose().yaw - yaw, 1.1e-4, 1e-12);
  EXPECT_FALSE(selected()) << "a turned view drops its selection";
  // Across north the view takes the map's direction as it is.
  camera.cameraDirectionDeg.setValue(359);
  EXPECT_NEAR(pose().yaw * kDegrees, 359, 1e-9);

  selectPeak();
  // -0.69 rad lies just above the lower limit of -0.7 and passes unchanged, while -0.8 below is
  // held at the limit. Upwards, 95° is held at 90°, which is π/2.
  camera.cameraPitchDeg.setValue(-0.69 * kDegrees);
  EXPECT_NEAR(pose().pitch, -0.69, 1e-12);
  EXPECT_FALSE(selected()) << "a tilted view drops its selection";
  camera.cameraPitchDeg.setValue(-0.8 * kDegrees);
  EXPECT_NEAR(pose().pitch, -0.7, 1e-12) << "held at the lowest pitch";
  camera.cameraPitchDeg.setValue(95);
  EXPECT_NEAR(pose().pitch, std::numbers::pi / 2, 1e-12);
  // In aerial mode the view may look straight down.
  page->update([](ViewfinderPageState& state) { state.aerialMode = true; });
  // -80° is about -1.4 rad, far below the limit of -0.7 that held the view before aerial mode.
  camera.cameraPitchDeg.setValue(-80);
  EXPECT_NEAR(pose().pitch * kDegrees, -80, 1e-9);
}

TEST_F(ViewfinderSharedStateListenersTest, TheHomeMapsFocalLengthSetsTheLensAndTheTelephotoFlag) {
  open();
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  // The field of view is 2·atan(24 / (2·200)), about 6.9°. 200 mm itself already counts as
  // telephoto, and 199 mm clears the flag again.
  camera.cameraFocalMm.setValue(200);
  EXPECT_NEAR(pose().fieldOfView, 2 * std::atan(kFrameSideMm / 400), 1e-12);
  EXPECT_TRUE(page->state().telephoto);
  camera.cameraFocalMm.setValue(199);
  EXPECT_NEAR(pose().fieldOfView, 2 * std::atan(kFrameSideMm / 398), 1e-12);
  EXPECT_FALSE(page->state().telephoto);
  // Another camera body: the lens is fitted to its frame.
  common::CameraSensor body;
  body.widthMm = 23.5;
  body.heightMm = 15.6;
  // No new focal length is set: the 199 mm stay, and only the frame height changes from 24 to 15.6
  // mm, hence 15.6 / 398.
  common::selectedCameraNotifier().setValue(body);
  EXPECT_NEAR(pose().fieldOfView, 2 * std::atan(15.6 / 398), 1e-12);
  // The fisheye keeps its own view.
  page->update([](ViewfinderPageState& state) { state.pose.projection = ViewfinderProjection::fisheye; });
  const double fisheye = pose().fieldOfView;
  camera.cameraFocalMm.setValue(50);
  EXPECT_EQ(pose().fieldOfView, fisheye);
}

TEST_F(ViewfinderSharedStateListenersTest, TheSkyOnlyPageKeepsItsOwnView) {
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  open({.sceneMode = ViewfinderSceneMode::skyOnly, .key = "sky"});
  const ViewfinderCameraPose before = pose();
  // These values differ from the reset ones of 0°, 0° and 35 mm, so a page that followed the map
  // would move. The pose is compared exactly because nothing may touch it.
  map::homeMapCameraState().cameraDirectionDeg.setValue(123);
  map::homeMapCameraState().cameraPitchDeg.setValue(20);
  map::homeMapCameraState().cameraFocalMm.setValue(300);
  EXPECT_EQ(pose().yaw, before.yaw);
  EXPECT_EQ(pose().pitch, before.pitch);
  EXPECT_EQ(pose().fieldOfView, before.fieldOfView);
}

TEST_F(ViewfinderSharedStateListenersTest, AnAimRequestTurnsTheViewIsConsumedAndReloadsTheContent) {
  open();
  ASSERT_NE(page->state().scene, nullptr);
  selectPeak();
  map::homeMapPinSettings().cameraAimEvent().setValue(map::CameraAim{.yawRad = 1.0, .pitchRad = 0.2});
  // The page empties the request as it handles it, so the same aim is not applied twice.
  EXPECT_FALSE(map::homeMapPinSettings().cameraAimEvent().value());
  EXPECT_FALSE(selected());
  EXPECT_NEAR(pose().yaw, 1.0, 1e-12);
  EXPECT_NEAR(pose().pitch, 0.2, 1e-12);
  EXPECT_NEAR(map::homeMapCameraState().cameraDirectionDeg.value(), 1.0 * kDegrees, 1e-9) << "published to the map";
  EXPECT_TRUE(page->sceneLoads().contentReloadPending());
  // The scene is drawn from the new direction, the mountain (at 40.7°) left of its centre.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  // The pose in the state changes at once, while the canvas reports the pose of the picture it
  // shows. That one is compared only after rendering has finished.
  EXPECT_NEAR(page->sceneCanvas()->shownPose().heading, 1.0, 1e-9);
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_aimed_by_request.png");
}

TEST_F(ViewfinderSharedStateListenersTest, APageWithAFixedDirectionOrAPictureIgnoresAimRequests) {
  open({.initialHeading = 10.0, .initialPitch = 5.0, .key = "vr"});
  // 2.0 rad is about 115°, far from the fixed 10°, so a page that obeyed the request would clearly
  // fail the check.
  map::homeMapPinSettings().cameraAimEvent().setValue(map::CameraAim{.yawRad = 2.0, .pitchRad = 0.3});
  EXPECT_NEAR(pose().yaw * kDegrees, 10, 1e-9);
  EXPECT_NEAR(pose().pitch * kDegrees, 5, 1e-9);
  delete page;
  page = nullptr;
  // Keeps the first page's request from reaching the second one, which has no fixed direction.
  map::homeMapPinSettings().cameraAimEvent().setValue(std::nullopt);

  open();
  page->update([](ViewfinderPageState& state) { state.background = ViewfinderBackground::picture; });
  const ViewfinderCameraPose before = pose();
  map::homeMapPinSettings().cameraAimEvent().setValue(map::CameraAim{.yawRad = 2.0, .pitchRad = 0.3});
  map::homeMapCameraState().cameraDirectionDeg.setValue(77);
  EXPECT_EQ(pose().yaw, before.yaw);
  EXPECT_EQ(pose().pitch, before.pitch);
}

TEST_F(ViewfinderSharedStateListenersTest, ANewScenePinWithoutGroundIsProbedOnceForItsPlace) {
  open();
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  // Probes are counted relative to this value, since the page may already have counted some while
  // opening.
  const std::int64_t generation = page->state().scenePinGeneration;
  // The mountain's top stands 3100 m high, between the tile's samples.
  camera.scenePinPoint.setValue(common::GeoPoint{46.58, 8.55});
  // The key is the position written with seven decimals, and a pin with the key of the last probe
  // is not probed again.
  EXPECT_EQ(page->state().scenePinKey, "46.5800000,8.5500000");
  EXPECT_EQ(page->state().scenePinGeneration, generation + 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return camera.sceneGroundElevationM.value().has_value(); }, 20000));
  // The peak lies between two sample rows of about 3062 and 3097 m, so the probed height falls
  // slightly short of 3100 and needs the tolerance.
  EXPECT_NEAR(*camera.sceneGroundElevationM.value(), 3100, 20);
  EXPECT_FALSE(camera.sceneGroundElevationExplicit);
  // A pin with its ground, or one at the same key, starts no probe.
  camera.scenePinPoint.setValue(common::GeoPoint{46.55, 8.5});
  EXPECT_EQ(page->state().scenePinGeneration, generation + 1);
  camera.sceneGroundElevationM.setValue(std::nullopt);
  // 46.58000001 rounds to 46.5800000, the key of the last probe, so nothing starts. The pin set in
  // between brought its ground with it and left that key in place; otherwise this step would count
  // as a probe and the total below would be three.
  camera.scenePinPoint.setValue(common::GeoPoint{46.58000001, 8.55});
  camera.scenePinPoint.setValue(common::GeoPoint{46.55, 8.5});
  EXPECT_EQ(page->state().scenePinGeneration, generation + 2);
  EXPECT_EQ(page->state().scenePinKey, "46.5500000,8.5000000");
  ASSERT_TRUE(QTest::qWaitFor([&] { return camera.sceneGroundElevationM.value().has_value(); }, 20000));
}

TEST_F(ViewfinderSharedStateListenersTest, TheCamerasOrientationTurnsTheFrame) {
  open();
  const double level = pose().fieldOfView;
  // Works the focal length back from the open view, so the test does not depend on which lens the
  // page starts with.
  const double focal = kFrameSideMm / (2 * std::tan(level / 2));
  map::homeMapCameraState().cameraPortrait.setValue(true);
  // The orientation is set before the counter rises, so whatever the counter wakes reads the new
  // value. It is raised from its current value because the fixture does not reset it.
  map::homeMapPinSettings().viewfinderRotationRevision().setValue(
      map::homeMapPinSettings().viewfinderRotationRevision().value() + 1);
  EXPECT_EQ(viewfinderSettingValues().rotationMode.value(), ViewfinderRotationMode::portrait);
  EXPECT_EQ(page->state().lastUpright, true);
  // Upright, the 36 mm side spans the height with the same lens.
  EXPECT_NEAR(pose().fieldOfView, 2 * std::atan(36 / (2 * focal)), 1e-9);
}

TEST_F(ViewfinderSharedStateListenersTest, AnotherDronePresetGivesTheShotItsLens) {
  DronePreset wide{.presetId = "wide", .label = "Wide", .focalOptions35mm = {24, 70}};
  DronePreset tele{.presetId = "tele", .label = "Tele", .focalOptions35mm = {48}};
  // The list is filled before the page opens, so both ids can be resolved when the selection
  // changes. The fixture's destructor restores the list and the selected id.
  dronePresetList().setValue({wide, tele});
  open();
  page->update(
      [](ViewfinderPageState& state) { state.aerial.shot = AerialShotSettings{.presetId = "wide", .focalMm = 70}; });
  // The shot was set to 70 mm, which "tele" does not offer. Its focal length must therefore become
  // 48, the only option of the new preset, along with the preset id.
  selectedDronePresetId().setValue("tele");
  ASSERT_TRUE(page->state().aerial.shot);
  EXPECT_EQ(page->state().aerial.shot->presetId, "tele");
  EXPECT_EQ(page->state().aerial.shot->focalMm, 48);
}

}  // namespace
}  // namespace orvane::viewfinder
