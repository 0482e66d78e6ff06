/*
 * Drags the sky on a live viewfinder page: mouse moves turn the sky, a live solve looks for a
 * camera spot and time to match, and a dialog then applies the result, keeps adjusting or cancels.
 * The fixture sets up camera, subject pin and an in-memory mountain and switches the mode on
 * before each test. Tests drive the canvas or call the gesture functions directly, then read the
 * page state, the pins and the planning time. Pins and time live outside the page, so teardown
 * resets them. Queued work must be drained or waited for before results are read.
 */
#include "viewfinder/page/ui/sky_drag_gesture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/sky/ports.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/ui/sky_drag_prompts.h"
#include "viewfinder/page/core/sky_rotation.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {
namespace {

const common::GeoPoint kCamera{46.5, 8.45};
const common::GeoPoint kSummit{46.58, 8.55};

// A tile with a mountain north-east of the camera, its top near the summit.
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  // 240 intervals have 241 samples a side, as both edges of the tile are included.
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the northern edge at 47° and row 240 the southern at 46°, while columns run
      // eastwards from 8°.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Kilometres from the top: a degree is about 111 km of latitude, and about 76 km of
      // longitude this far north.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // A bell-shaped mountain on a 900 m plain: 900 + 2200 = 3100 m at the top, about 1198 m at 4
      // km, where exp(-2) is 0.135, and practically 900 m at the camera, nearly 12 km away.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

common::context::PlanningContext& planning() { return common::context::PlanningContext::instance(); }

// The page at the foot of the mountain looking at it, at 04:00 UTC on
// 21 June 2026, the Sun just risen in the north-east right of the summit,
// in Drag Sky with the summit as the subject.
class SkyDragGestureTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    // Cleared before the tile is remembered, so that elevation cached by an earlier test can't
    // shape this scene.
    geodata::clearHgtMemoryCaches();
    rememberMountainTile();
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    planning().applyPlanningTime(start);
    planning().moveTo(kCamera.latitude, kCamera.longitude, false);
    // The Sun's position arrives some time after the move. The page is built only once it is
    // there, because the tests work out their drags from it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sun().altitude > -1; }, 10000)) << "the Sun of the camera's place";
    map::cameraPinLocation().setValue(kCamera);
    map::scenePinLocation().setValue(kSummit);
    // The summit lies about 8.9 km north and 7.6 km east of the camera, a bearing near 41°, so a
    // heading of 45° has it close to the middle of the view.
    map::homeMapCameraState().cameraDirectionDeg.setValue(45);
    map::homeMapCameraState().cameraPitchDeg.setValue(5);
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    // The scene loads asynchronously, and Drag Sky is switched on only after it is ready.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    drain();
    ASSERT_NE(page->state().scene, nullptr);
    toggleSkyDrag(*page);
    settle();
    ASSERT_TRUE(page->state().skyDragOn);
    // Takes down a message left on screen by the switch, so that each test starts with a clear
    // view.
    messenger->hideCurrent();
    settle();
  }
  void TearDown() override {
    // The page goes first, so it no longer reacts when the shared pins, direction and time are
    // reset below. If SetUp stopped before making it, the pointer is still null and the delete
    // does nothing.
    delete page;
    MessengerViewTest::TearDown();
    planning().clearPlanningTime();
    planning().moveTo(0, 0, false);
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }
  void drain() {
    // A microtask can post events and an event can queue microtasks, so one pass may not be
    // enough. Work that needs a timer or a longer chain than four rounds has to be awaited with
    // qWaitFor.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }

  QWidget* canvas() const { return page->sceneCanvas(); }
  // Where a sky direction is on the canvas for the pose on screen.
  QPoint onScreen(const SkyDirection& direction) const {
    // Uses the pose at the time of the call, so a point worked out before the view turns is stale
    // afterwards. The sky's rotation isn't applied: once the Sun has been dragged, onScreen(sun())
    // still gives its true place.
    const ViewfinderPageState& state = page->state();
    const ViewportSize viewport{double(state.viewportWidth), double(state.viewportHeight)};
    const std::optional<common::PlanePoint> point = projectAltAz(
        buildViewProjection(renderCameraPose(state.pose), viewport), direction.azimuth, direction.altitude);
    EXPECT_TRUE(point.has_value());
    return point ? QPoint(int(std::lround(point->x)), int(std::lround(point->y))) : QPoint();
  }
  SkyDirection sun() const {
    const auto& sky = planning().skyBodyPositions().numbers();
    return {sky.sunAzimuth, sky.sunAltitude};
  }
  // Needs the scene pin that SetUp places, as the direction is taken without a check.
  SkyDirection subject() const { return *scenePinDirection(*page); }
  // A mouse drag on the canvas through even steps.
  void drag(QPoint from, QPoint to, int steps = 6) {
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing keeps the steps even, and the last one lands exactly on `to`, so
    // the release adds no movement of its own.
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(canvas(), from + (to - from) * i / steps);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, to);
    drain();
  }
  // Presses the note's action.
  void pressAction(const common::ToastCard* note) {
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->actionButton(), nullptr);
    QTest::mouseClick(note->actionButton(), Qt::LeftButton);
    drain();
  }
  SkyDragConfirmDialog* dialog() const {
    for (QWidget* widget : page->findChildren<QWidget*>(QStringLiteral("viewfinderSkyDragConfirm"))) {
      // A confirmation that has been closed but not yet deleted is hidden and doesn't count as
      // open.
      if (!widget->isVisible()) continue;
      for (QWidget* child : widget->findChildren<QWidget*>(QStringLiteral("skyDragConfirm"))) {
        if (auto* shown = dynamic_cast<SkyDragConfirmDialog*>(child)) return shown;
      }
    }
    return nullptr;
  }
  void snapshot(const char* name) {
    // The canvas may still be rendering after the state has changed; grabbing earlier could save
    // an unfinished picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  const common::ToastCard* snack(const QString& startingWith) const {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      const auto* toast = dynamic_cast<const common::ToastCard*>(widget);
      // Matches only the beginning, because the rest of a note can vary, such as the time after
      // "Time set to ".
      if (toast != nullptr && toast->isVisible() && toast->text().startsWith(startingWith)) return toast;
    }
    return nullptr;
  }

  const base::DateTime start = base::DateTime::utc(2026, 6, 21, 4);
  ViewfinderPage* page = nullptr;
};

TEST_F(SkyDragGestureTest, DraggingTheSunOntoTheSummitSnapsItThereAndAsksToMoveTheCamera) {
  const ViewfinderCameraPose pose = page->state().pose;
  const SkyDirection summit = subject();
  ASSERT_GT(sun().altitude, -1);
  // std::remainder brings the difference into -180 to 180, so azimuths of 359° and 1° are 2°
  // apart, not 358°. A positive result means clockwise, to the right.
  ASSERT_GT(std::remainder(sun().azimuth - summit.azimuth, 360.0), 5) << "the Sun stands right of the summit";
  snapshot("sky_drag_before");

  // Dropped 2 px beside the summit's top: the snap takes it the rest of the way.
  drag(onScreen(sun()), onScreen(summit) + QPoint(2, 1));
  EXPECT_EQ(page->state().pose, pose) << "the drag turned the sky, not the view";
  EXPECT_EQ(page->state().skyDragTargetBody, SkyDragBody::sun);
  EXPECT_EQ(page->state().skyDragLimb, SkyDragLimb::centre);
  // sun() is where the Sun really stands; turning it by the drag's rotation gives where it is
  // seen. Agreement to a millionth of a degree shows the snap, since the drop itself was 2 px off.
  const SkyDirection seen = rotateSkyDirection(page->state().skyDragRotation, sun());
  EXPECT_NEAR(std::remainder(seen.azimuth - summit.azimuth, 360.0), 0, 1e-6);
  EXPECT_NEAR(seen.altitude, summit.altitude, 1e-6);
  // The sky overlay draws the Sun where it was dragged.
  if (const std::optional<QPointF> drawn = page->skyOverlay()->lastSunCentre()) {
    EXPECT_LT(QLineF(*drawn, onScreen(summit)).length(), 3);
  }
  // The last live solve found when and where the Sun stands on the summit.
  ASSERT_TRUE(page->state().skyDragSpot.has_value());
  EXPECT_FALSE(page->state().skyDragFailure.has_value());
  // The solve moves the camera around the subject, not towards it: the spot keeps the original
  // distance to the summit within half a metre.
  EXPECT_NEAR(common::geodesicDistance(page->state().skyDragSpot->spot, kSummit),
              common::geodesicDistance(kCamera, kSummit), 0.5);
  EXPECT_GT(page->state().skyDragSpot->timeMicros, start.microsecondsSinceEpoch()) << "later, when the Sun is higher";

  SkyDragConfirmDialog* shown = dialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(page->state().skyDragConfirmOpen);
  snapshot("sky_drag_confirm");
  shown->button(SkyDragChoice::keepAdjusting)->click();
  drain();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(page->state().skyDragConfirmOpen);
  EXPECT_TRUE(page->state().skyDragOn);
  EXPECT_EQ(rotateSkyDirection(page->state().skyDragRotation, sun()).altitude, seen.altitude)
      << "keeping on keeps the turn";

  // Found: the camera and the time move; undo brings both back.
  // A nudge of 4 px: the Sun keeps its snap on the summit.
  drag(onScreen(summit) + QPoint(40, 0), onScreen(summit) + QPoint(44, 0), 1);
  // This drag starts from the turn kept above. Without the snap, 4 px would carry the Sun off the
  // summit's azimuth, so the close match shows that it took hold again.
  EXPECT_EQ(page->state().skyDragTargetBody, SkyDragBody::sun);
  EXPECT_NEAR(std::remainder(rotateSkyDirection(page->state().skyDragRotation, sun()).azimuth - summit.azimuth, 360.0),
              0, 1e-6);
  ASSERT_NE(dialog(), nullptr);
  dialog()->button(SkyDragChoice::findSpot)->click();
  // The search runs asynchronously, and the mode going off is the sign that its result has been
  // applied.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().skyDragOn; }, 20000));
  drain();
  const common::ToastCard* moved = snack(QStringLiteral("Time set to "));
  ASSERT_NE(moved, nullptr);
  EXPECT_GT(common::geodesicDistance(*map::cameraPinLocation().value(), kCamera), 100);
  EXPECT_NEAR(common::geodesicDistance(*map::cameraPinLocation().value(), kSummit),
              common::geodesicDistance(kCamera, kSummit), 0.5);
  EXPECT_NE(planning().currentPlanningTime(), start);
  // With camera and time moved, the real Sun stands where it was dragged to, so the sky needs no
  // turn any more.
  EXPECT_EQ(page->state().skyDragRotation, kIdentitySkyRotation);
  settle();
  snapshot("sky_drag_moved");
  EXPECT_EQ(dynamic_cast<QLabel*>(moved->actionButton())->text(), QStringLiteral("Undo"));
  pressAction(moved);
  EXPECT_EQ(map::cameraPinLocation().value(), kCamera);
  EXPECT_EQ(planning().currentPlanningTime(), start);
  EXPECT_NEAR(page->state().pose.yaw, pose.yaw, 1e-12);
  EXPECT_NEAR(page->state().pose.pitch, pose.pitch, 1e-12);
}

TEST_F(SkyDragGestureTest, CancelLeavesTheModeAndADragBackToItsStartAsksNothing) {
  const SkyDirection summit = subject();
  // Well to the left of the summit and above it, so that the drag takes hold of open sky and not
  // of the Sun.
  const QPoint from = onScreen(summit) + QPoint(-150, -60);
  QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas(), from + QPoint(30, 10));
  QTest::mouseMove(canvas(), from + QPoint(60, 20));
  // Shows that the sky did turn on the way; otherwise the near-zero angle after the release would
  // also pass if the drag had done nothing.
  EXPECT_GT(skyRotationAngleDegrees(page->state().skyDragRotation), 0.5);
  QTest::mouseMove(canvas(), from);
  QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, from);
  drain();
  EXPECT_LT(skyRotationAngleDegrees(page->state().skyDragRotation), 0.01);
  EXPECT_EQ(dialog(), nullptr) << "back where it began: nothing to move";

  drag(from, from + QPoint(80, 30));
  ASSERT_NE(dialog(), nullptr);
  dialog()->button(SkyDragChoice::cancel)->click();
  drain();
  // Cancel drops all that the drag built up: the mode, the turn, the spot found and a solve still
  // waiting. The camera pin was never moved.
  EXPECT_FALSE(page->state().skyDragOn);
  EXPECT_EQ(page->state().skyDragRotation, kIdentitySkyRotation);
  EXPECT_FALSE(page->state().skyDragSpot.has_value());
  EXPECT_FALSE(page->state().skyDragResolvePending);
  EXPECT_EQ(map::cameraPinLocation().value(), kCamera);
}

TEST_F(SkyDragGestureTest, TwoFingersZoomAndASubjectOffScreenStopsTheDrag) {
  const ViewfinderCameraPose pose = page->state().pose;
  // QTest's mouse is a single pointer, so the two-finger gesture goes straight to the handlers.
  // The second update also shifts the focal point by 50 px, which must not turn the sky.
  beginSkyDrag(*page, {.focalPoint = {480, 300}, .localFocalPoint = {480, 300}, .pointerCount = 2});
  updateSkyDrag(*page, {.focalPoint = {480, 300}, .localFocalPoint = {480, 300}, .scale = 1.25, .pointerCount = 2});
  updateSkyDrag(*page, {.focalPoint = {530, 300}, .localFocalPoint = {530, 300}, .scale = 1.5, .pointerCount = 2});
  finishSkyDrag(*page);
  drain();
  EXPECT_LT(page->state().pose.fieldOfView, pose.fieldOfView) << "the pinch zoomed in";
  EXPECT_EQ(page->state().skyDragRotation, kIdentitySkyRotation);
  EXPECT_EQ(dialog(), nullptr);

  // Turned away from the summit: the note offers to turn back, the sky stays.
  page->update([](ViewfinderPageState& state) { state.pose.yaw += std::numbers::pi; });
  // The view now faces away from the summit, so this drag has no subject on screen to work against
  // and leaves the rotation at identity.
  drag({300, 200}, {420, 260});
  EXPECT_EQ(page->state().skyDragRotation, kIdentitySkyRotation);
  pressAction(snack(QStringLiteral("The scene pin is off screen")));
  settle();
  EXPECT_EQ(isScenePinInView(*page), true);
}

TEST_F(SkyDragGestureTest, UndoOfASpotWithoutANewTimeLeavesThePlanningTime) {
  // As far from the summit as the camera, but at a bearing of 120° from it, so the pin clearly
  // changes place.
  const common::GeoPoint elsewhere = common::destinationPoint(kSummit, common::geodesicDistance(kCamera, kSummit), 120);
  // The empty optional means that the move brings no new time, which decides what its undo may
  // restore.
  applyCameraSpot(*page, elsewhere, std::nullopt, "Camera moved", 2, 30);
  drain();
  EXPECT_FALSE(page->state().skyDragOn);
  EXPECT_EQ(map::cameraPinLocation().value(), elsewhere);
  const base::DateTime later = base::DateTime::utc(2026, 6, 21, 9);
  // Changed after the move, so an undo that put back the time from before it would wrongly return
  // to 04:00.
  planning().applyPlanningTime(later);
  pressAction(snack(QStringLiteral("Camera moved")));
  EXPECT_EQ(map::cameraPinLocation().value(), kCamera);
  EXPECT_EQ(planning().currentPlanningTime(), later) << "the time was not the move's";
}

TEST_F(SkyDragGestureTest, WithoutTheSunOrMoonUpTheSearchLooksForGroundAlone) {
  // An hour of that day with the Sun and the Moon both well below the horizon.
  std::optional<base::DateTime> night;
  // Stops at the first hour that fits. The 10° margin keeps both bodies clearly below the horizon.
  for (int hour = 0; hour < 24 && !night; ++hour) {
    const base::DateTime t = base::DateTime::utc(2026, 6, 21, hour);
    const auto below = [&](map::AlignmentTarget body) {
      return map::targetDirectionAt({.kind = body}, kCamera, t.millisecondsSinceEpoch()).altitude < -10;
    };
    if (below(map::AlignmentTarget::sun) && below(map::AlignmentTarget::moon)) night = t;
  }
  ASSERT_TRUE(night.has_value());
  planning().applyPlanningTime(*night);
  // The page works with the shared sky positions, which follow the planning time with a delay, so
  // the drag has to wait for them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sun().altitude < -10; }, 10000));
  orvane::testing::ScopedPortFill<common::SkyGeodataPort> geodata{
      common::skyGeodataPort, [](common::SkyGeodataPort& port) {
        port.loadElevationGrid = [](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
          throw std::runtime_error("offline");
          // Never reached, but the co_return makes the lambda a coroutine. Without it the
          // exception would leave the call itself instead of surfacing where the task is awaited.
          co_return std::shared_ptr<const common::ElevationGrid>();
        };
      }};

  const QPoint from = onScreen(subject()) + QPoint(-150, -80);
  drag(from, from + QPoint(60, 20));
  EXPECT_EQ(page->state().skyDragTargetBody, SkyDragBody::none);
  EXPECT_FALSE(page->state().skyDragSpot.has_value()) << "no body to solve for";
  ASSERT_NE(dialog(), nullptr);
  dialog()->button(SkyDragChoice::findSpot)->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return snack(QStringLiteral("No elevation data here")) != nullptr; }, 20000));
  // The failed load has to clear the searching flag as well, or the page would go on showing a
  // search that has ended.
  EXPECT_FALSE(page->state().skyDragSearching);
  EXPECT_TRUE(page->state().skyDragOn) << "nothing found: the drag stays";
  EXPECT_EQ(map::cameraPinLocation().value(), kCamera);
}

TEST_F(SkyDragGestureTest, TheLiveSolveRunsAtOnceThenAtMostEvery120Ms) {
  const SkyDirection summit = subject();
  // The Sun turned onto the summit's azimuth, `above` degrees over its top.
  const auto turnSun = [&](double above) {
    // Writes the state a drag would leave behind, so that the solve's timing is tested without
    // mouse events.
    page->update([&](ViewfinderPageState& state) {
      state.skyDragSubject = summit;
      state.skyDragRotation = rotationBetweenDirections(sun(), {summit.azimuth, summit.altitude + above});
      state.skyDragTargetBody = SkyDragBody::sun;
    });
  };
  turnSun(0);
  scheduleLiveSolve(*page);
  ASSERT_TRUE(page->state().skyDragSpot.has_value()) << "the first solve runs at once";
  const std::int64_t first = page->state().skyDragSpot->timeMicros;

  turnSun(3);
  scheduleLiveSolve(*page);
  EXPECT_TRUE(page->state().skyDragResolvePending);
  // The earlier spot stays in place while the new solve waits, so there is no gap without a
  // result.
  EXPECT_EQ(page->state().skyDragSpot->timeMicros, first) << "within 120 ms the solve waits";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->state().skyDragResolvePending; }, 5000));
  ASSERT_TRUE(page->state().skyDragSpot.has_value());
  EXPECT_GT(page->state().skyDragSpot->timeMicros, first) << "the Sun higher over the top: later in the morning";

  turnSun(1);
  // The delayed solve has only just run, so this call falls within 120 ms of it and is put off
  // too. That leaves a waiting solve for cancelLiveSolve to drop.
  scheduleLiveSolve(*page);
  EXPECT_TRUE(page->state().skyDragResolvePending);
  cancelLiveSolve(*page);
  EXPECT_FALSE(page->state().skyDragResolvePending);
}

}  // namespace
}  // namespace orvane::viewfinder
