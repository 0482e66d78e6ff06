/*
 * Opens a viewfinder page in a plain window, lets its scene load and render, and checks the page's
 * state, its canvas and the values it shares with the rest of the application. The inputs are
 * process-wide: the planning place, the camera pin, the home map camera, the pending background
 * and the elevation cache. Tests set them before opening the page, which takes its first view and
 * scene from them, and some change them again afterwards to see the page follow. The fixture
 * clears them around a test, so that one test's position or terrain does not reach the next.
 */
#include "viewfinder/page/ui/viewfinder_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_drag_state.h"
#include "platform/core/microtask_queue.h"
#include "support/local_satellite_tiles.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/ui/terrain_unavailable_message.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {
namespace {

// Multiplying by this turns radians into degrees, dividing turns degrees into radians. The page's
// pose is in radians while the home map camera is in degrees.
constexpr double kDegrees = 180 / std::numbers::pi;

// A tile with a mountain north-east of (46.5, 8.45).
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  // Both edges of the degree square are stored, hence 241 samples a side for 240 intervals. The
  // index is row * 241 + col.
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Rows run from north to south and columns from west to east: row 0 is latitude 47, row 240
      // is latitude 46.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Distance from the summit in kilometres, with 111 km to a degree of latitude and about 76
      // km to a degree of longitude at this latitude.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // A bell-shaped mountain on a 900 m plain: 3100 m at the summit, and 4 km away 900 + 2200 *
      // exp(-2), which is stored as 1197.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  // The fixture's constructor clears the caches, so the tile has to be remembered in the test's
  // body, before the page opens.
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Holds the window, the local satellite tiles and at most one page. The constructor prepares the
// surroundings without a page, so that a test can first set pins, directions and terrain and then
// call open().
class ViewfinderPageTest : public ::testing::Test {
 protected:
  ViewfinderPageTest() {
    window.resize(960, 600);
    // Provided on the window before a page exists, so that a page created as its child finds the
    // English messages.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
  }
  ~ViewfinderPageTest() override {
    // The page goes before the shared values are reset, so it does not react to the resets.
    // Deleting null does nothing, but a test that deletes the page itself must set the pointer to
    // null.
    delete page;
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    map::homeMapCameraState().cameraFocalMm.setValue(35);
    pendingViewfinderBackground().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
  }

  // Builds the page as a child of the window, shows it and returns once the first load and drawing
  // are over. A timeout in waitForScene() ends only that helper: the failure is recorded and the
  // page is still returned.
  ViewfinderPage* open(ViewfinderConfiguration params = {}) {
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    waitForScene();
    return page;
  }
  void waitForScene() {
    // The end of loading does not mean that the satellite atlas is in place. Tests that need it
    // also wait for sceneComplete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // Microtasks and events can queue one another, so a few alternating rounds let the follow-up
    // work of the load settle.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    // Rendering finishes separately from loading, and a picture taken earlier could miss the
    // scene.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }
  QImage snapshot(const char* name) {
    // Grabs the whole window and hands the image back, so that a test can also look at single
    // pixels.
    const QImage image = window.grab().toImage();
    image.save(common::testing::snapshotDir() + "/" + name + ".png");
    return image;
  }

  // The scene's satellite atlas comes from here.
  testing::LocalSatelliteTiles tiles;
  QWidget window;
  // Null until a test opens a page. The destructor deletes it, ahead of the window that is its
  // parent.
  ViewfinderPage* page = nullptr;
};

TEST_F(ViewfinderPageTest, TheStoredTerrainAtTheCameraPinIsShownInTheHomeMapsDirection) {
  // The only tile covers latitude 46 to 47 and longitude 8 to 9, so an elevation scene can come
  // from the camera pin alone.
  rememberMountainTile();
  // The camera pin wins over the planning place, which has no terrain here.
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{-33.9, 18.4});
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  map::homeMapCameraState().cameraPitchDeg.setValue(5);
  open({.key = "vr"});
  EXPECT_EQ(page->state().sceneSource, ScenePreviewSource::elevation);
  ASSERT_NE(page->sceneCanvas()->painter(), nullptr);
  EXPECT_EQ(page->terrainMessage(), nullptr);
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 40, 1e-9);
  EXPECT_NEAR(page->state().pose.pitch * kDegrees, 5, 1e-9);
  // The scene is drawn from the page's direction, the scene's own eye kept.
  const ViewCameraPose shown = page->sceneCanvas()->shownPose();
  EXPECT_NEAR(shown.heading * kDegrees, 40, 1e-9);
  EXPECT_EQ(shown.z, page->state().scene->inputs.cameraPose.z);
  // Copied out, because the shared value is emptied when the page goes.
  const std::optional<PublishedViewfinderView> published = publishedViewfinderView().value();
  ASSERT_TRUE(published);
  EXPECT_NEAR(published->azimuthDegrees, 40, 1e-9);
  EXPECT_NEAR(published->altitudeDegrees, 5, 1e-9);
  snapshot("viewfinder_page_terrain");
  delete page;
  // Without this the fixture's destructor would delete the page a second time.
  page = nullptr;
  EXPECT_FALSE(publishedViewfinderView().value());
}

TEST_F(ViewfinderPageTest, OnceTheTerrainStandsTheSatelliteAtlasTexturesIt) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  // Looking 8 degrees down brings ground into the lower part of the picture, where the pixel is
  // read below.
  map::homeMapCameraState().cameraPitchDeg.setValue(-8);
  open({.key = "vr"});
  // open() returns when loading ends, while the atlas may still be on its way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().sceneComplete; }, orvane::testing::kSceneLoadWaitMs));
  const std::shared_ptr<ScenePreview> scene = page->state().scene;
  ASSERT_TRUE(scene->atlas.has_value());
  EXPECT_TRUE(scene->atlas->complete);
  // Shows that the atlas was really requested from the local tiles.
  EXPECT_GT(tiles.asks(), 0);
  EXPECT_FALSE(page->state().completeAtlasKey.empty());
  // The ground is drawn from the tiles: their blue is 90 before shading.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  const QImage shot = snapshot("viewfinder_page_satellite");
  // The middle column at nine tenths of the height, taken from the image's own size, since a grab
  // can have more pixels than the window has units.
  const QColor ground = shot.pixelColor(shot.width() / 2, shot.height() * 9 / 10);
  EXPECT_NE(ground, QColor(Qt::black));
  EXPECT_GT(ground.blue(), 0) << ground.name().toStdString();
}

TEST_F(ViewfinderPageTest, WithoutStoredTerrainThePageSaysSoOverTheSky) {
  // No tile is remembered in this test, so the place is known but has no terrain.
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{-33.9, 18.4});
  open({.key = "vr"});
  EXPECT_EQ(page->state().sceneSource, ScenePreviewSource::generatedNoData);
  // No made-up ridges stand in for the place's terrain.
  EXPECT_EQ(page->state().scene, nullptr);
  EXPECT_EQ(page->sceneCanvas()->painter(), nullptr);
  ASSERT_NE(page->terrainMessage(), nullptr);
  EXPECT_TRUE(page->terrainMessage()->isVisible());
  EXPECT_EQ(page->terrainMessage()->text(), "Terrain data unavailable");
  EXPECT_TRUE(page->skyOverlay()->isVisible());
  snapshot("viewfinder_page_no_terrain");
}

TEST_F(ViewfinderPageTest, WithoutAnyPositionTheSceneIsUnavailable) {
  open({.key = "vr"});
  // The fixture cleared both the place and the pin. This is a different outcome from a known place
  // without terrain, which reports generatedNoData.
  EXPECT_TRUE(page->state().sceneUnavailable);
  EXPECT_EQ(page->state().scene, nullptr);
  EXPECT_NE(page->terrainMessage(), nullptr);
}

TEST_F(ViewfinderPageTest, APendingBackgroundThatCannotBeShownLeavesTheTerrain) {
  // Street View without the user's key: the slot is taken, the terrain stays.
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{-33.9, 18.4});
  open({.key = "vr"});
  // The page empties the slot on opening even though it cannot show the background, so the request
  // is not left for a later page.
  EXPECT_FALSE(pendingViewfinderBackground().value());
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_EQ(page->streetView(), nullptr);
  EXPECT_EQ(page->state().sceneSource, ScenePreviewSource::generatedNoData);
  // Asked again while the page is open: the same.
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  // No events are processed in between, so the page must answer the change within setValue itself.
  EXPECT_FALSE(pendingViewfinderBackground().value());
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
}

TEST_F(ViewfinderPageTest, TheSkyOnlyPageKeepsNoSceneLayersAndNoBackground) {
  // A pending background and a known place are both set, to show that the sky-only page uses
  // neither for its picture.
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  open({.sceneMode = ViewfinderSceneMode::skyOnly, .key = "airplane-simple-vr-aircraft-1"});
  const ViewfinderPageState& state = page->state();
  EXPECT_EQ(state.background, ViewfinderBackground::synthetic);
  // One joined condition: a single layer left on makes it fail.
  EXPECT_FALSE(state.showTerrain || state.showSatellite || state.showFarTerrain || state.showOnlineBuildingModels ||
               state.showMyBuildingModels || state.showOsmBuildings || state.showPeaks || state.flattenTerrain);
  EXPECT_EQ(state.sceneDotMode, SceneDotMode::off);
  EXPECT_EQ(state.pose.projection, ViewfinderProjection::rectilinear);
  // With no terrain wanted, missing terrain is nothing to report.
  EXPECT_EQ(page->terrainMessage(), nullptr);
  // A sky-only view does not stand for the camera's view.
  EXPECT_FALSE(publishedViewfinderView().value());
}

TEST_F(ViewfinderPageTest, AFixedDirectionReplacesTheHomeMapsAndIsKeptInRange) {
  map::homeMapCameraState().cameraDirectionDeg.setValue(90);
  open({.initialHeading = -30, .initialPitch = 120, .key = "plan-preview-1-2-3"});
  // The heading wraps round the circle, -30 + 360 = 330, and the home map's 90 is not used.
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 330, 1e-9);
  // Pitch is clamped, not wrapped: 120 degrees stops at straight up, 90 degrees.
  EXPECT_NEAR(page->state().pose.pitch, std::numbers::pi / 2, 1e-12);
}

TEST_F(ViewfinderPageTest, TheBackButtonAsksTheOpenerToClose) {
  int closes = 0;
  ViewfinderConfiguration params{.key = "vr"};
  params.callbacks.close = [&] { ++closes; };
  open(std::move(params));
  // The button is found by its object name, so renaming it in the page breaks this test.
  auto* back = page->body()->findChild<QWidget*>("viewfinderBack");
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  EXPECT_EQ(closes, 1);
}

TEST_F(ViewfinderPageTest, TheLensFollowsTheFrameAndIsSharedWithTheHomeMapCamera) {
  map::homeMapCameraState().cameraFocalMm.setValue(35);
  map::homeMapCameraState().cameraDirectionDeg.setValue(120);
  open({.key = "vr"});
  // A level full frame: 35 mm over the 24 mm side spans the view's height.
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(24.0 / 70), 1e-12);

  // The angle is 2 * atan(24 / (2 * focal length)): about 37.9 degrees at 35 mm and 27.0 degrees
  // at 50 mm.
  applyLensFocalMm(*page, 50);
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(24.0 / 100), 1e-12);
  EXPECT_NEAR(map::homeMapCameraState().cameraFocalMm.value(), 50, 1e-9);
  // Zero, negative and not-a-number lengths have no usable angle. They must leave the 50 mm view
  // as it was.
  for (const double ignored : {0.0, -5.0, std::nan("")}) {
    applyLensFocalMm(*page, ignored);
    EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(24.0 / 100), 1e-12) << ignored;
  }
  // Beyond the longest lens the view stops at the frame's narrowest.
  applyLensFocalMm(*page, 9000);
  EXPECT_NEAR(page->state().pose.fieldOfView, minFieldOfView(24), 1e-12);

  // The fisheye opens at its widest and shares no focal length; back on the
  // rectilinear lens the home map camera's direction and lens come back.
  applyLensFocalMm(*page, 50);
  // A direction of the page's own, about 17 degrees, so that the 200 degrees expected later can
  // only have come from the home map camera.
  page->update([](ViewfinderPageState& state) { state.pose.yaw = 0.3; });
  applyViewProjection(*page, ViewfinderProjection::fisheye);
  EXPECT_EQ(page->state().pose.projection, ViewfinderProjection::fisheye);
  EXPECT_NEAR(page->state().pose.fieldOfView,
              maxFieldOfView(ViewfinderProjection::fisheye, {double(page->width()), double(page->height())}), 1e-9);
  // Still the 50 mm set before the switch. The way back to the rectilinear lens depends on it.
  EXPECT_NEAR(map::homeMapCameraState().cameraFocalMm.value(), 50, 1e-9);
  map::homeMapCameraState().cameraDirectionDeg.setValue(200);
  // Direction and lens are read anew from the home map camera: 200 degrees, and 50 mm for the
  // angle checked below.
  applyViewProjection(*page, ViewfinderProjection::rectilinear);
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 200, 1e-9);
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(24.0 / 100), 1e-12);
}

// A point `metres` east of (46.5, 8.45).
common::GeoPoint eastOfPin(double metres) { return {46.5, 8.45 + metres / (111320 * std::cos(46.5 / kDegrees))}; }

TEST_F(ViewfinderPageTest, ADraggedCameraPinMovesTheEyeInsideTheSceneAndTheDropLoadsThere) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  ViewfinderConfiguration params{.key = "vr"};
  // The page is told to follow pins, which the drag below relies on.
  params.followPinsEnabled = true;
  open(std::move(params));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().sceneComplete; }, orvane::testing::kSceneLoadWaitMs));
  const std::shared_ptr<ScenePreview> first = page->state().scene;
  // Kept to tell a newly counted load from a newly shown scene: during the drag the number grows
  // while the scene stays the same.
  const std::int64_t load = page->state().loadGeneration;
  // At this latitude 60 m are about 0.00078 degrees of longitude.
  const common::GeoPoint dragged = eastOfPin(60);
  // The drag carries only a point on the map's plane. This query answers any such point with the
  // dragged position, so the {10, 10} below has no meaning of its own.
  map::homeMapCamera().setLatLngQuery(
      [dragged](common::PlanePoint) -> QCoro::Task<std::optional<common::GeoPoint>> { co_return dragged; });
  map::homeMapDrag().pinDrag().setValue(map::HomeMapDragState::PinDrag{"home_map_pin_camera", {10, 10}});
  // The eye's offset is in metres east of the scene's origin, so it settles near 60.
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(page->state().pose.eyeOffsetX - 60) < 0.5; }, 20000));
  EXPECT_TRUE(page->state().pinDragActive);
  EXPECT_EQ(page->state().scene, first) << "the scene stays while the pin moves";
  EXPECT_GT(page->state().loadGeneration, load) << "the load waits";
  EXPECT_NEAR(page->sceneCanvas()->shownPose().x, page->state().pose.eyeOffsetX, 1e-9) << "drawn from the moved eye";

  // Dropped there: the scene is built anew at the pin and swapped in.
  map::cameraPinLocation().setValue(dragged);
  // The pin already has its new place when the drag ends, so the drop finds the final position.
  map::homeMapDrag().pinDrag().setValue(std::nullopt);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->state().scene != first && page->state().sceneComplete && !page->state().cameraOffsetApplied; },
      30000));
  EXPECT_FALSE(page->state().pinDragActive);
  // The new scene has its origin at the dropped pin, so an offset left over would count the 60 m
  // twice.
  EXPECT_EQ(page->state().pose.eyeOffsetX, 0);
  ASSERT_TRUE(page->state().sceneLocation);
  EXPECT_NEAR(page->state().sceneLocation->longitude, dragged.longitude, 1e-9);
  // The home map camera outlives this test, so the query is taken off it again.
  map::homeMapCamera().setLatLngQuery({});
}

TEST_F(ViewfinderPageTest, ACameraPinMovedFarAwayReloadsTheSceneThereAfterTheFrame) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  open({.key = "vr"});
  const std::shared_ptr<ScenePreview> first = page->state().scene;
  ASSERT_NE(first, nullptr);
  // No drag is active here. The pin jumps 5 km at once, about 0.065 degrees of longitude.
  map::cameraPinLocation().setValue(eastOfPin(5000));
  // The scene must be both new and present, so a moment without a scene does not end the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().scene != first && page->state().scene; },
                              orvane::testing::kSceneLoadWaitMs));
  ASSERT_TRUE(page->state().sceneLocation);
  EXPECT_NEAR(page->state().sceneLocation->longitude, eastOfPin(5000).longitude, 1e-9);
  // The move is taken up by the new scene's origin, not by shifting the eye 5000 m.
  EXPECT_EQ(page->state().pose.eyeOffsetX, 0);
}

TEST_F(ViewfinderPageTest, AHiddenPageLoadsAndAnimatesNothingUntilItIsShownAndThenRunsTheReloadItWaitedFor) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  // The page is given this local's address, so the page has to be deleted before the test returns.
  platform::ValueNotifier<std::optional<bool>> active{false};
  page = new ViewfinderPage({.key = "workspace-vr", .activeNotifier = &active}, &window);
  window.layout()->addWidget(page);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
  EXPECT_EQ(page->state().scene, nullptr) << "nothing loads while hidden";
  // Zero means that no load was even begun, not that one was begun and dropped.
  EXPECT_EQ(page->state().loadGeneration, 0);

  active.setValue(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().sceneComplete; }, orvane::testing::kSceneLoadWaitMs));
  const std::shared_ptr<ScenePreview> first = page->state().scene;
  // A chosen shower's meteors run on the active page only.
  orvane::testing::ScopedPortFill<SkyMeteorStreaksPort> meteorSimulation(
      skyMeteorStreaksPort, [](SkyMeteorStreaksPort& port) {
        // An empty frame is enough, because the test asks only whether the layer runs, not what it
        // draws.
        port.meteorFrame = [](const MeteorStreakFrameRequest&) { return MeteorStreakFrame{}; };
      });
  viewfinderSettingValues().selectedMeteorShower.setValue("GEM");
  // A reference into the page's canvas, valid until the page is deleted at the end.
  const MeteorStreakLayer& meteors = page->sceneCanvas()->meteorStreaks();
  EXPECT_TRUE(meteors.running());

  active.setValue(false);
  EXPECT_FALSE(meteors.running());
  map::cameraPinLocation().setValue(eastOfPin(5000));
  // That nothing happens cannot be waited for, so a reload gets a few rounds in which it could
  // wrongly start.
  for (int i = 0; i < 6; ++i) {
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  EXPECT_TRUE(page->state().reloadPending) << "the reload waits for the page";
  EXPECT_EQ(page->state().scene, first);
  // Showing the page again is the only trigger: the pin is not moved a second time.
  active.setValue(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().scene != first && page->state().sceneComplete; },
                              orvane::testing::kSceneLoadWaitMs));
  EXPECT_FALSE(page->state().reloadPending);
  EXPECT_NEAR(page->state().sceneLocation->longitude, eastOfPin(5000).longitude, 1e-9);
  EXPECT_TRUE(meteors.running());
  // The chosen shower is a shared setting that the fixture does not reset.
  viewfinderSettingValues().selectedMeteorShower.setValue(std::nullopt);
  // Deleted here and not in the fixture, while the notifier it was given still exists.
  delete page;
  page = nullptr;
}

TEST_F(ViewfinderPageTest, ANewLensOrDirectionFromTheOpenerSetsTheViewAgainAndKeepsTheBackground) {
  map::homeMapCameraState().cameraDirectionDeg.setValue(90);
  open({.focalLength = 14, .key = "plan-preview-1"});
  // 14 mm over the level frame's 24 mm side.
  EXPECT_NEAR(page->state().pose.fieldOfView * kDegrees, 2 * std::atan(24.0 / 28) * kDegrees, 1e-9);
  // Set by hand, so that the last check can tell whether a new configuration resets it.
  page->update([](ViewfinderPageState& state) { state.background = ViewfinderBackground::picture; });
  // Starting from the page's current parameters changes the focal length alone.
  ViewfinderConfiguration longer = page->state().params;
  longer.focalLength = 5000;
  page->setConfiguration(longer);
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(24.0 / 6000), 1e-12) << "held at the 3000 mm limit";
  ViewfinderConfiguration wide = page->state().params;
  // Unlimited, 1 mm would give about 170 degrees. The view is held at 2 * atan(2.25), about 132
  // degrees, the angle of a lens of roughly 5.3 mm.
  wide.focalLength = 1;
  // Two full turns are taken off: 725 - 720 = 5.
  wide.initialHeading = 725;
  // -60 degrees is about -1.05 radians and is held at -0.7, about -40 degrees. Looking down is
  // limited sooner than looking up, which may reach 90 degrees.
  wide.initialPitch = -60;
  page->setConfiguration(wide);
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(2.25), 1e-12);
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 5, 1e-9);
  EXPECT_NEAR(page->state().pose.pitch, -0.7, 1e-12);
  EXPECT_EQ(page->state().background, ViewfinderBackground::picture);
}

}  // namespace
}  // namespace orvane::viewfinder
