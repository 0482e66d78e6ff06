/*
 * Drives a real viewfinder page in a 960 × 600 window, with time moved by hand, through the life
 * of the aerial mode: entering, flying with the sticks, changing gear, opening the drone sheet,
 * dragging the altitude and leaving. The map pin, the planned place, the map camera and the
 * viewfinder settings are values shared by the whole process, so the fixture sets them before each
 * test and most go back to neutral after it. A flight moves the pin on each step, while the
 * planned place changes when the flight is committed, and a commit loads the terrain again. Tests
 * therefore call waitForScene() before reading a newly loaded scene.
 */
#include "viewfinder/page/ui/aerial_mode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/ui/aerial_flight_overlay.h"
#include "viewfinder/page/ui/altitude_slider.h"
#include "viewfinder/page/ui/drone_sheet.h"
#include "viewfinder/page/ui/flight_stick.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
// Multiplies radians into degrees. The pose holds yaw and pitch in radians, while the map camera
// and the shot settings hold degrees.
constexpr double kDegrees = 180 / std::numbers::pi;
// Lies inside the one tile that rememberMountainTile() supplies, at row 120 and column 108 of its
// samples, so scenes loaded here find terrain in memory.
const common::GeoPoint kStart{46.5, 8.45};

// A tile with a mountain north-east of (46.5, 8.45).
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  // 240 intervals need 241 posts on each side, because both edges of the tile carry samples.
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the northern edge at 47° and row 240 the southern at 46°, while columns run
      // eastward from 8° to 9°. Swapping the direction of the rows would put the mountain south of
      // its intended place.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Degrees become rough kilometres: about 111 for one degree of latitude, and about 76 for
      // one of longitude this far north.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // The summit is near 3100 m. At kStart d is about 11.7 km, so the bell adds next to nothing
      // and the ground there is a plain 900 m.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Holds the window, the page and the hand-driven clock for one test. The clock is declared first,
// so it is built before the widgets and destroyed after them.
class AerialModeTest : public ::testing::Test {
 protected:
  AerialModeTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // Building the layout with the window as parent installs it there, which is why
    // window.layout() can be used on the next line.
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    // The resets come before the gear and speed are set below, as they would otherwise undo those
    // values.
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
    resetDronePresetListForTesting();
    viewfinderSettingValues().aerialFlightGear.setValue(AerialFlightGear::normal);
    viewfinderSettingValues().aerialSpeedMultiplier.setValue(1);
    map::homeMapCameraState().cameraHeightM.setValue(1.5);
    // The caches are emptied before the mountain tile is put in. The other way round the tile
    // would be lost.
    geodata::clearHgtMemoryCaches();
    rememberMountainTile();
    // The planned place and the camera pin start equal, so a test can tell a flight in progress
    // (pin moved, place not) from a committed one (both moved).
    common::context::PlanningContext::instance().place().setValue(kStart);
    map::cameraPinLocation().setValue(kStart);
    map::homeMapCameraState().cameraDirectionDeg.setValue(40);
    map::homeMapCameraState().cameraPitchDeg.setValue(5);
  }
  ~AerialModeTest() override {
    // The page goes first, so it is no longer there to react while the shared values are cleared
    // below. Deleting it also takes it out of the window's children, so the window does not delete
    // it again, and a test that never opened a page deletes null, which does nothing.
    delete page;
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    map::homeMapCameraState().cameraHeightM.setValue(1.5);
    geodata::clearHgtMemoryCaches();
  }

  // The window owns the page as its parent. Returns after the first scene has been loaded and
  // drawn, so callers can read state().scene straight away.
  ViewfinderPage* open(ViewfinderConfiguration params = {.key = "vr"}) {
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    waitForScene();
    return page;
  }
  // Waits in three steps: until the page stops loading, then through four rounds of microtasks and
  // events, since handling one can queue the other, and last until the canvas has no drawing
  // pending. Call it after whatever starts a load and before reading the new scene.
  void waitForScene() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }
  // Keeps a picture for a person to look at. Nothing is compared, and the result of save() is not
  // checked, so a picture cannot fail a test.
  void snapshot(const char* name) {
    window.grab().toImage().save(common::testing::snapshotDir() + "/" + name + ".png");
  }
  // An absolute altitude, not a height above ground: a drone 120 m up over 900 m of terrain gives
  // 1020. Expectations therefore add ground() to a height.
  double sceneEye() const { return page->state().scene->inputs.cameraPose.z; }
  // Samples the loaded scene's own mesh at kStart, so expectations follow the terrain the page
  // really uses. After a flight has been committed elsewhere, sample at the new point instead.
  double ground() const {
    return page->state().scene->inputs.baseMesh.heightSampler(kStart.latitude, kStart.longitude).value();
  }

  platform::ui::ManualAnimationClock clock;
  QWidget window;
  ViewfinderPage* page = nullptr;
};

// Enters, turns the camera, holds a stick and leaves, then checks that the view, the pin and the
// place are as they were before.
TEST_F(AerialModeTest, EnteringTakesTheDronesViewAndLeavingGivesEverythingBack) {
  open();
  // A copy, because the page's own pose changes as soon as the aerial mode starts.
  const ViewfinderCameraPose before = page->state().pose;
  ASSERT_FALSE(page->state().controlsCollapsed);

  toggleAerialSimulation(*page);
  // A reference, so the checks after the second toggle see the page's state at that moment and not
  // the one from here.
  const ViewfinderPageState& state = page->state();
  ASSERT_TRUE(state.aerialMode);
  EXPECT_TRUE(state.controlsCollapsed);
  ASSERT_TRUE(state.aerial.poseBeforeAerial);
  EXPECT_EQ(state.aerial.poseBeforeAerial->cameraPin, kStart);
  // The default shot: the view's heading, 24 mm over the frame's 24 mm side, 120 m up.
  EXPECT_TRUE(page->frameInputs().aerialMode);
  EXPECT_EQ(frameWidthMm(page->frameInputs()), 24);
  // Half of the 24 mm side over the 24 mm focal length is 0.5, which makes the angle 2 ×
  // atan(0.5), about 53.1°.
  EXPECT_NEAR(state.pose.fieldOfView, 2 * std::atan(24.0 / 48), 1e-9);
  EXPECT_NEAR(state.pose.yaw * kDegrees, 40, 1e-9);
  EXPECT_NEAR(sceneEye(), ground() + 120, 1e-6);
  AerialFlightControls* controls = AerialFlightControls::find(*page);
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->leftStick()->isVisible());
  EXPECT_TRUE(controls->rightStick()->isVisible());
  EXPECT_FALSE(controls->altitudeSlider()->isVisible());
  ASSERT_NE(controls->readout(), nullptr);
  EXPECT_TRUE(controls->readout()->isVisible());

  // A second entry while the first is remembered keeps the first.
  AerialShotSettings turned = aerialShotOf(*page);
  turned.headingDeg = 200;
  // The gimbal counts downward tilt as positive and the pose as negative, so 30 here is expected
  // as -30 in the pose.
  turned.gimbalPitchDeg = 30;
  applyAerialShotSettings(*page, turned);
  EXPECT_NEAR(state.pose.yaw * kDegrees, 200, 1e-9);
  EXPECT_NEAR(state.pose.pitch * kDegrees, -30, 1e-9);
  waitForScene();
  // The left stick held up: it climbs, and says how fast (6 m/s).
  QTest::mousePress(controls->leftStick(), Qt::LeftButton, {}, QPoint(84, 84));
  QTest::mouseMove(controls->leftStick(), QPoint(84, 0));
  // 6 m/s is 21.6 km/h, shown rounded to a whole number.
  EXPECT_EQ(controls->leftStick()->speedText(), QString("22 km/h"));
  snapshot("aerial_mode_on");
  QTest::mouseRelease(controls->leftStick(), Qt::LeftButton, {}, QPoint(84, 0));

  toggleAerialSimulation(*page);
  EXPECT_FALSE(state.aerialMode);
  EXPECT_FALSE(state.controlsCollapsed);
  EXPECT_FALSE(state.aerial.poseBeforeAerial);
  EXPECT_EQ(state.aerial.generation, 1);
  // Compared exactly, without a tolerance: the remembered pose has to come back as it was, and one
  // worked out again with rounding would fail.
  EXPECT_EQ(state.pose.fieldOfView, before.fieldOfView);
  EXPECT_EQ(state.pose.yaw, before.yaw);
  EXPECT_EQ(state.pose.pitch, before.pitch);
  EXPECT_EQ(state.pose.roll, before.roll);
  EXPECT_EQ(state.pose.projection, before.projection);
  EXPECT_EQ(map::cameraPinLocation().value(), kStart);
  EXPECT_EQ(common::context::PlanningContext::instance().place().value(), kStart);
  EXPECT_FALSE(controls->leftStick()->isVisible());
  EXPECT_FALSE(controls->readout()->isVisible());
  EXPECT_FALSE(controls->tickerRunning());
  waitForScene();
  // The scene loaded after leaving has its eye at a standing person's height again. An eye left at
  // 120 m would fail here.
  EXPECT_LT(sceneEye(), ground() + 3);
  snapshot("aerial_mode_after_leaving");
}

// One button does two things in turn: the first click ends the aerial mode without calling close,
// and the second calls it once. The same widget is clicked both times, so it has to outlive the
// change of mode.
TEST_F(AerialModeTest, TheBackButtonLeavesTheAerialModeBeforeItClosesThePage) {
  int closes = 0;
  ViewfinderConfiguration params{.key = "vr"};
  params.callbacks.close = [&] { ++closes; };
  open(std::move(params));
  toggleAerialSimulation(*page);
  auto* back = page->body()->findChild<QWidget*>("viewfinderBack");
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  EXPECT_FALSE(page->state().aerialMode);
  EXPECT_EQ(closes, 0);
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  EXPECT_EQ(closes, 1);
}

// Follows one flight from first touch to commit. The pin moves while the stick is held, but the
// planned place waits until the stick has been at rest for 260 ms.
TEST_F(AerialModeTest, TheStickFliesThePinAndTheReleaseCommitsTheFlightOnce) {
  open();
  toggleAerialSimulation(*page);
  waitForScene();
  AerialFlightControls& controls = *AerialFlightControls::find(*page);
  // Counts commits: the flight writes the pin as it goes and the planned place at a commit.
  int placeChanges = 0;
  auto listening = common::context::PlanningContext::instance().place().addListener([&] { ++placeChanges; });

  // Mode 2: the right stick's up is forward, at 15 m/s in the normal gear.
  controls.onStickChanged(std::nullopt, StickVector{0, 1});
  EXPECT_TRUE(controls.tickerRunning());
  clock.advance(1s);
  const std::optional<common::GeoPoint> flown = map::cameraPinLocation().value();
  ASSERT_TRUE(flown);
  const double moved = common::geodesicDistance(kStart, *flown);
  EXPECT_NEAR(moved, 15, 0.6);
  // Forward means along the camera's heading, which the fixture set to 40°.
  EXPECT_NEAR(common::vincentyBearing(kStart, *flown), 40, 0.5);
  EXPECT_TRUE(page->state().aerial.flightMoved);
  EXPECT_EQ(page->state().aerial.preFlightCameraPoint, kStart);
  // The eye follows the pin within the loaded terrain.
  EXPECT_NEAR(std::hypot(page->state().pose.eyeOffsetX, page->state().pose.eyeOffsetY), moved, 0.01);
  EXPECT_EQ(placeChanges, 0);

  // Let go, and touched again within 260 ms: no commit.
  controls.onStickChanged(std::nullopt, StickVector{});
  EXPECT_FALSE(controls.tickerRunning());
  clock.advance(200ms);
  controls.onStickChanged(std::nullopt, StickVector{0, 0.5});
  clock.advance(100ms);
  controls.onStickChanged(std::nullopt, StickVector{});
  // The wait runs from the second release. 259 ms is just short of the 260 ms and the 2 ms below
  // pass it, at 261. Had the first release still counted, the commit would have come during this
  // step or before it.
  clock.advance(259ms);
  EXPECT_EQ(placeChanges, 0);
  EXPECT_TRUE(controls.releasePending());
  clock.advance(2ms);
  EXPECT_EQ(placeChanges, 1);
  // One release gives one commit, however much time passes afterwards.
  clock.advance(1s);
  EXPECT_EQ(placeChanges, 1);
  const std::optional<common::GeoPoint> committed = map::cameraPinLocation().value();
  EXPECT_EQ(common::context::PlanningContext::instance().place().value(), committed);
  // A commit also clears the flight's own records, so the next flight starts with no movement and
  // no earlier point to return to.
  EXPECT_FALSE(page->state().aerial.flightMoved);
  EXPECT_FALSE(page->state().aerial.preFlightCameraPoint);
  // The terrain is loaded around the drone, and the eye brought up to it.
  waitForScene();
  EXPECT_EQ(page->state().sceneLocation, committed);
  // The mesh is sampled at the committed point and not through ground(), which looks at kStart.
  // The drone keeps its 120 m above the terrain it has reached.
  EXPECT_NEAR(
      sceneEye(),
      page->state().scene->inputs.baseMesh.heightSampler(committed->latitude, committed->longitude).value() + 120,
      1e-6);
}

// A long flight must not outrun the loaded terrain, so the distance flown triggers a commit too,
// without ending the flight.
TEST_F(AerialModeTest, AFlightIsCommittedEvery600MetresWhileTheStickIsHeld) {
  open();
  toggleAerialSimulation(*page);
  waitForScene();
  AerialFlightControls& controls = *AerialFlightControls::find(*page);
  viewfinderSettingValues().aerialFlightGear.setValue(AerialFlightGear::sport);
  viewfinderSettingValues().aerialSpeedMultiplier.setValue(4);
  // Sport's 21 m/s times the multiplier of 4.
  EXPECT_EQ(controls.currentFlightSpeeds().horizontalMs, 84);
  int placeChanges = 0;
  auto listening = common::context::PlanningContext::instance().place().addListener([&] { ++placeChanges; });
  controls.onStickChanged(std::nullopt, StickVector{0, 1});
  // 84 m/s: 588 m after 7 s, 605 m a fifth of a second later.
  clock.advance(7s);
  EXPECT_EQ(placeChanges, 0);
  clock.advance(200ms);
  EXPECT_EQ(placeChanges, 1);
  EXPECT_TRUE(controls.tickerRunning()) << "the flight goes on";
  // The distance count starts again at the commit. Without that it would still read about 605 m
  // here, and the next step would commit again.
  EXPECT_LT(page->state().aerial.flownDistanceM, 20);
  const std::optional<common::GeoPoint> committed = common::context::PlanningContext::instance().place().value();
  ASSERT_TRUE(committed);
  // The commit falls somewhere between the 588 m and 604.8 m reached in the two steps, and 17 m of
  // tolerance covers both ends.
  EXPECT_NEAR(common::geodesicDistance(kStart, *committed), 600, 17);
}

// The label's life is measured from the latest gear change: up for 1.4 s, then faded out within
// 300 ms.
TEST_F(AerialModeTest, TheGearChipStoresTheGearAndShowsItForAWhile) {
  std::vector<platform::services::HapticKind> haptics;
  platform::services::setHapticFeedback([&](platform::services::HapticKind kind) { haptics.push_back(kind); });
  // The handler writes into the local vector above. This guard is declared after the vector and so
  // runs before it is destroyed, leaving no handler that points at it.
  const auto restoreHaptics = qScopeGuard([] { platform::services::setHapticFeedback({}); });
  open();
  toggleAerialSimulation(*page);
  AerialFlightControls& controls = *AerialFlightControls::find(*page);
  FlightGearSwitch* gears = controls.gearSwitch();
  QTest::mousePress(gears, Qt::LeftButton, {}, QPoint(47, 20));
  QTest::mouseMove(gears, QPoint(80, 20));
  QTest::mouseRelease(gears, Qt::LeftButton, {}, QPoint(80, 20));
  EXPECT_EQ(viewfinderSettingValues().aerialFlightGear.value(), AerialFlightGear::sport);
  EXPECT_EQ(page->state().aerial.gearToast, AerialFlightGear::sport);
  EXPECT_EQ(controls.gearToast()->text(), "Sport");
  // Sport flies at 21 m/s.
  EXPECT_EQ(controls.currentFlightSpeeds(), kDefaultFlightSpeeds[2]);
  clock.advance(100ms);
  EXPECT_EQ(controls.gearToast()->opacity(), 1);
  snapshot("aerial_gear_toast");
  // 1390 ms after the change, 10 ms before the label's time is up. The 20 ms below take it to 1410
  // and past the end.
  clock.advance(1290ms);
  EXPECT_TRUE(page->state().aerial.gearToast);
  clock.advance(20ms);
  EXPECT_FALSE(page->state().aerial.gearToast);
  clock.advance(300ms);
  EXPECT_EQ(controls.gearToast()->opacity(), 0);

  // A second change within the 1.4 s keeps the label until 1.4 s after it.
  const auto dragGear = [&](int from, int to) {
    QTest::mousePress(gears, Qt::LeftButton, {}, QPoint(from, 20));
    QTest::mouseMove(gears, QPoint(to, 20));
    QTest::mouseRelease(gears, Qt::LeftButton, {}, QPoint(to, 20));
  };
  dragGear(80, 47);
  EXPECT_EQ(controls.gearToast()->text(), "Normal");
  clock.advance(1000ms);
  dragGear(47, 80);
  EXPECT_EQ(controls.gearToast()->text(), "Sport");
  // 2390 ms after the first of these two drags but only 1390 after the second, so the label stands
  // only if the second change restarted the wait.
  clock.advance(1390ms);
  EXPECT_TRUE(page->state().aerial.gearToast);
  clock.advance(20ms);
  EXPECT_FALSE(page->state().aerial.gearToast);
  // One light tick for each change of gear: to sport, to normal and back to sport.
  EXPECT_EQ(haptics, (std::vector<platform::services::HapticKind>(3, platform::services::HapticKind::light)));
}

// The sheet can be asked for from the settings button, the readout and openDroneSheet(), and all
// three lead to the same one. Leaving the aerial mode closes it.
TEST_F(AerialModeTest, TheDroneSheetOpensOnceAndItsAltitudeChipSwapsTheSticksForTheSlider) {
  open();
  toggleAerialSimulation(*page);
  AerialFlightControls& controls = *AerialFlightControls::find(*page);
  QTest::mouseClick(controls.settingsButton(), Qt::LeftButton);
  DroneSheet* sheet = droneSheetOf(*page);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(page->state().aerial.droneSheetOpen);
  // The readout's tap opens the same sheet, not a second one.
  controls.readout()->params().onTap();
  EXPECT_EQ(page->findChildren<QWidget*>("droneSheet", Qt::FindDirectChildrenOnly).size(), 1u);
  EXPECT_EQ(&openDroneSheet(*page), sheet);
  // Without a catalogue the drone is the user's own, which rolls: six tiles.
  ASSERT_NE(sheet->tile(DroneSheetTile::drone), nullptr);
  EXPECT_EQ(sheet->tile(DroneSheetTile::drone)->value(), "Custom");
  EXPECT_EQ(sheet->tile(DroneSheetTile::lens)->value(), "24mm");
  EXPECT_EQ(sheet->tile(DroneSheetTile::direction)->value(), "40°");
  EXPECT_NE(sheet->tile(DroneSheetTile::roll), nullptr);
  // tile() gives null for a tile the sheet does not show. A drone that can roll has the roll tile
  // in place of the orientation one.
  EXPECT_EQ(sheet->tile(DroneSheetTile::orientation), nullptr);
  EXPECT_EQ(sheet->tile(DroneSheetTile::speed)->value(), "1×");
  EXPECT_LE(sheet->width(), 640);
  // QRect::bottom() is top + height - 1, so a sheet flush with the page's lower edge ends at
  // height() - 1.
  EXPECT_EQ(sheet->geometry().bottom(), page->height() - 1);
  waitForScene();
  snapshot("aerial_drone_sheet");

  QTest::mouseClick(sheet->altitudeChip(), Qt::LeftButton);
  EXPECT_TRUE(page->state().aerial.altitudeSliderShown);
  EXPECT_FALSE(controls.leftStick()->isVisible());
  EXPECT_TRUE(controls.altitudeSlider()->isVisible());
  // A full apply rebuilds the open sheet.
  AerialShotSettings turned = aerialShotOf(*page);
  turned.headingDeg = 12.34;
  applyAerialShotSettings(*page, turned);
  // The sheet is looked up again because the apply rebuilt it, so the earlier pointer must not be
  // relied on. 12.34 is shown with one decimal, while the whole 40 above had none.
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::direction)->value(), "12.3°");

  leaveAerialSimulation(*page);
  EXPECT_EQ(droneSheetOf(*page), nullptr);
  EXPECT_FALSE(page->state().aerial.droneSheetOpen);
}

// The first argument tells a drag in progress (false) from its end (true). The eye follows both at
// once, without a new scene load.
TEST_F(AerialModeTest, TheAltitudeSliderPreviewsWhileDraggedAndSavesAtTheEnd) {
  open();
  toggleAerialSimulation(*page);
  AerialFlightControls& controls = *AerialFlightControls::find(*page);
  controls.setAerialHeight(false, 300);
  EXPECT_TRUE(page->state().aerial.sticksActive);
  EXPECT_EQ(aerialShotOf(*page).heightM, 300);
  EXPECT_NEAR(sceneEye(), ground() + 300, 1e-6);
  // During the drag the stored camera still equals the defaults, so the preview has not reached
  // the settings.
  EXPECT_EQ(viewfinderSettingValues().aerialCamera.value(), AerialCameraPrefs{});
  controls.setAerialHeight(true, 500);
  EXPECT_FALSE(page->state().aerial.sticksActive);
  EXPECT_NEAR(sceneEye(), ground() + 500, 1e-6);
}

// The eye is moved within the loaded scene for small changes, and a larger one loads again. Both
// the current eye and the altitude of the last reload count, which keeps one change from loading
// over and over.
TEST_F(AerialModeTest, OnTheGroundAHeightChangeOfMoreThan3MetresReloadsOnce) {
  open();
  // Taken once from the first scene, so later expectations do not depend on which scene is loaded
  // at the time.
  const double ground = this->ground();
  const auto loads = [&] { return page->state().loadGeneration; };
  const std::int64_t first = loads();
  // 1.5 m instead of the loaded 1.7 m: moved in place.
  applyEyeHeight(*page);
  EXPECT_EQ(loads(), first);
  EXPECT_NEAR(sceneEye(), ground + 1.5, 1e-9);
  map::homeMapCameraState().cameraHeightM.setValue(4.5);
  applyEyeHeight(*page);
  EXPECT_EQ(loads(), first) << "3 m exactly: in place";
  EXPECT_NEAR(sceneEye(), ground + 4.5, 1e-9);
  map::homeMapCameraState().cameraHeightM.setValue(8);
  applyEyeHeight(*page);
  // From 4.5 m to 8 m is 3.5 m, over the limit, so this one loads again.
  EXPECT_EQ(loads(), first + 1);
  EXPECT_NEAR(page->state().aerial.lastReloadEyeAltitude.value(), ground + 8, 1e-9);
  waitForScene();
  // The new scene's eye is far below, but within 3 m of that reload: no second one.
  map::homeMapCameraState().cameraHeightM.setValue(10);
  applyEyeHeight(*page);
  EXPECT_EQ(loads(), first + 1);
  EXPECT_NEAR(sceneEye(), ground + 10, 1e-9);
  // With the camera height sheet open nothing reloads.
  page->update([](ViewfinderPageState& state) { state.aerial.cameraHeightSheetOpen = true; });
  // 50 m above the previous eye and 52 m above the last reload, so only the open sheet holds the
  // load back.
  map::homeMapCameraState().cameraHeightM.setValue(60);
  applyEyeHeight(*page);
  EXPECT_EQ(loads(), first + 1);
  EXPECT_NEAR(sceneEye(), ground + 60, 1e-9);
}

}  // namespace
}  // namespace orvane::viewfinder
