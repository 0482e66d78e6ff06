/*
 * Runs the viewfinder page's actions on a real page and checks what they do to the page state and
 * to the values shared with the rest of the app: playback, aiming at the scene pin, sky drag,
 * fullscreen, the camera height sheet and the picture capture. Time moves only when a test
 * advances the manual clock, so results can be compared to the millisecond. Planning time, place,
 * pins, map direction and the capture controller are shared by the whole process, so SetUp and
 * TearDown clear them and tests set their inputs before opening the page.
 */
#include "viewfinder/page/ui/viewfinder_page_actions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/play_range.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/control_rail.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/compact_camera_height_editor.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "support/local_satellite_tiles.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/capture/ui/picture_sheet.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/overlays/ui/sky_drag_prompts.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/viewfinder_capture_hooks.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_playback.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/sky/playback_track_store.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// Multiplying by this turns radians into degrees and dividing turns degrees into radians. Both are
// used below, since the page's pose is in radians and the map's direction in degrees.
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr std::int64_t kHourMs = 3'600'000;

// A tile with a mountain north-east of (46.5, 8.45), its top near (46.58, 8.55).
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // The distance to the top in kilometres. At the camera pin it is about 11.7, which makes the
      // bell below practically zero, so the ground there is the plain's 900 m. The expected pitch
      // in the aiming test is built on that.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// There is one planning context for the process. A time or place left in it by one test would be
// seen by the next.
common::context::PlanningContext& planning() { return common::context::PlanningContext::instance(); }
std::int64_t planningMs() { return planning().currentPlanningTime().millisecondsSinceEpoch(); }

// A viewfinder page filling the home page of a window with a navigator and
// snack bars, on the manual animation clock, in English.
class ViewfinderPageActionsTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    // Cleared before the window opens, so a page starts without a place unless the test gives it
    // one.
    planning().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
    clearPlaybackTrack();
    // This creates the window, the navigator and the home page, so the texts and the layout can
    // only be added after it.
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The layout makes the page added by open() fill the home page without a margin, so it is 960
    // x 600, the size the capture and fullscreen rectangles count on.
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    planning().applyPlanningTime(start);
  }
  void TearDown() override {
    // The page goes before the window and the shared values, so it cannot react to their being
    // cleared. A test that has deleted its page sets the pointer to null, which makes this delete
    // do nothing.
    delete page;
    MessengerViewTest::TearDown();
    planning().clearPlanningTime();
    planning().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
    clearPlaybackTrack();
    cameraHeightEditorPort.clear();
    // Drops the callbacks a test has set. The capture test's callback refers to a local variable
    // of that test and must not be called after it.
    VrCaptureController::instance().presentation = {};
  }

  // Returns once the scene is loaded and drawn. Everything the page reads at its start, such as
  // pins, tiles and direction, has to be set before this call.
  ViewfinderPage* open(ViewfinderConfiguration params = {}) {
    page = new ViewfinderPage(std::move(params), home);
    home->layout()->addWidget(page);
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // The end of the load queues follow-up work of its own, so microtasks and events take turns a
    // few times before the wait for the last render.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    return page;
  }
  // The page at the mountain, looking `heading` degrees.
  ViewfinderPage* openAtMountain(double heading) {
    // Tile, pin and direction come first and the page last, so its first scene already stands on
    // the mountain's ground and looks the given way.
    rememberMountainTile();
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(heading);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    return open({.key = "vr"});
  }
  // How many views of type T the window holds (the views carry no meta-object
  // of their own to find them by).
  template <typename T>
  int countOf() const {
    int count = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) count += dynamic_cast<T*>(widget) != nullptr ? 1 : 0;
    return count;
  }
  // Runs sheet transitions while the playback ticker keeps the clock busy.
  void pass(std::chrono::milliseconds span = 1s) {
    // Advances by a fixed span where settle() would wait for the animations to end, which they do
    // not do while playback runs. The planning time moves on by the same real span, so the spans
    // in a test matter.
    clock.advance(span);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void snapshot(const char* name) {
    // Waits for the canvas first, so the stored picture shows the state the test has just set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  bool snackShows(const QString& text) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      // The text has to match exactly and the card has to be visible, so one that is built but
      // hidden is not taken for a message.
      const auto* toast = dynamic_cast<const common::ToastCard*>(widget);
      if (toast != nullptr && toast->isVisible() && toast->text() == text) return true;
    }
    return false;
  }
  // The play group as the rail shows it, over the page's right edge.
  common::ControlRail* showPlayEntries() {
    // Removes the rail of an earlier call, so its entries do not stay with an old state; on the
    // first call there is none and deleting null does nothing. The new one is a child of the page
    // and goes with it.
    delete window->findChild<common::ControlRail*>(QStringLiteral("testPlayRail"));
    auto* rail = new common::ControlRail({.availableHeight = 400, .entries = buildPlayEntries(*page)}, page);
    rail->setObjectName(QStringLiteral("testPlayRail"));
    rail->adjustSize();
    rail->move(page->width() - rail->width() - 12, 80);
    rail->show();
    return rail;
  }

  // The fixed start of the planning time. Expected times are written relative to it, and the early
  // hour puts the Sun near the horizon for the range test.
  const base::DateTime start = base::DateTime::utc(2026, 6, 21, 4);
  // The scene's satellite atlas comes from here, so a load ends complete.
  orvane::testing::LocalSatelliteTiles tiles;
  ViewfinderPage* page = nullptr;
};

TEST_F(ViewfinderPageActionsTest, PlayRunsThePlanningTimeAtTheChosenSpeedAndResetReturnsToWherePlayStarted) {
  open();
  // Checked first because the expected time depends on it: 1 s at 1000 times is 1,000,000 ms.
  ASSERT_EQ(page->state().playSpeedIndex, 11) << "1000 times real time";
  runViewfinderControl(*page, "play");
  ASSERT_TRUE(page->state().playbackRunning);
  clock.advance(1s);
  EXPECT_EQ(planningMs(), start.millisecondsSinceEpoch() + 1000 * 1000) << "one real second is 1000 s";
  showPlayEntries();
  snapshot("viewfinder_play_running");

  // Reset stops and brings the time back after the next frame.
  resetPlayback(*page);
  EXPECT_FALSE(page->state().playbackRunning);
  EXPECT_EQ(planningMs(), start.millisecondsSinceEpoch() + 1000 * 1000);
  // Stopping takes effect at once, but the jump back is left to the next frame. That frame has to
  // be pumped here, and the check before it shows the time still standing at the stop.
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(planningMs(), start.millisecondsSinceEpoch());
  clock.advance(1s);
  EXPECT_EQ(planningMs(), start.millisecondsSinceEpoch()) << "stopped: the time stands";
}

TEST_F(ViewfinderPageActionsTest, APublishedRangeIsSweptInStepsWithTheSunsTrackAndEndsAtItsEnd) {
  // Where the Sun stands depends on the observer, so the place is set before the page opens and
  // the track is recorded for a known spot.
  planning().place().setValue(common::GeoPoint{46.5, 8.45});
  open();
  const std::int64_t from = start.millisecondsSinceEpoch();
  // Publishing the range is enough to start playback. 12 hours in 4 steps give stops at 0, 4, 8
  // and 12 hours, as 4 stops have 3 gaps, and each stop is held for 10 s / 4 = 2.5 s.
  common::context::publishPlayRange({.startMs = from,
                                     .endMs = from + 12 * kHourMs,
                                     .durationSeconds = 10,
                                     .body = common::PlayRangeBody::sun,
                                     .steps = 4});
  ASSERT_TRUE(page->state().playbackRunning);
  // The rows sit on either side of the changes: at 2484 ms the first stop still holds and at 2500
  // ms the second begins. The track grows by one point for each stop, not for each frame.
  const struct {
    std::chrono::milliseconds at;  // since the sweep started
    std::int64_t time;
    std::size_t points;
  } steps[] = {{16ms, from, 1},
               {2484ms, from, 1},
               {2500ms, from + 4 * kHourMs, 2},
               {5000ms, from + 8 * kHourMs, 3},
               {7500ms, from + 12 * kHourMs, 4},
               {9984ms, from + 12 * kHourMs, 4}};
  std::chrono::milliseconds now{0};
  for (const auto& step : steps) {
    // The table counts from the start of the sweep while the clock takes steps, so only the
    // difference is added: from 16 to 2484 ms it is 2468.
    clock.advance(step.at - now);
    now = step.at;
    EXPECT_EQ(planningMs(), step.time) << now.count() << " ms";
    EXPECT_EQ(playbackBodyTrack().points().size(), step.points) << now.count() << " ms";
  }
  EXPECT_EQ(playbackBodyTrack().body(), common::PlayRangeBody::sun);
  // The first point is the Sun at 04:00 UTC in the Alps: just risen in the north-east.
  const PlaybackTrackPoint sunrise = playbackBodyTrack().points().front();
  EXPECT_GT(sunrise.azimuth, 45);
  EXPECT_LT(sunrise.azimuth, 75);
  EXPECT_GT(sunrise.altitude, -2);
  EXPECT_LT(sunrise.altitude, 8);
  // 9984 + 16 makes the full 10 s. The last stop had shown the end time since 7500 ms, so the time
  // does not change as the sweep stops.
  clock.advance(16ms);
  EXPECT_FALSE(page->state().playbackRunning) << "the range ended";
  EXPECT_EQ(planningMs(), from + 12 * kHourMs);
  EXPECT_FALSE(page->state().playRange) << "not kept after stop";

  // Started 25 % into a kept range, the sweep goes on from there.
  planning().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(from + 3 * kHourMs));
  common::context::publishPlayRange(
      {.startMs = from, .endMs = from + 12 * kHourMs, .durationSeconds = 10, .keepAfterStop = true});
  // 3 of 12 hours are 0.25. Without this start value the sweep would jump back to the beginning of
  // the range.
  EXPECT_DOUBLE_EQ(page->state().playRangeStartProgress, 0.25);
  clock.advance(1s);
  // No steps are given, so the time glides: 1 s of 10 adds a tenth of 12 hours, 1.2 hours, and the
  // sweep stands at 4.2 hours.
  EXPECT_EQ(planningMs(), from + 3 * kHourMs + 12 * kHourMs / 10);
  // Stops the sweep halfway; the range stays because keepAfterStop was set, unlike in the first
  // sweep.
  togglePlay(*page);
  EXPECT_TRUE(page->state().playRange) << "kept after stop";
}

TEST_F(ViewfinderPageActionsTest, ANewSpeedDropsTheRangeAndRunsOnFromNow) {
  open();
  const std::int64_t from = start.millisecondsSinceEpoch();
  // An hour in 600 s runs at 6 times real time, different from the 4 times chosen below, so the
  // two speeds cannot be mixed up.
  common::context::publishPlayRange({.startMs = from, .endMs = from + kHourMs, .durationSeconds = 600});
  clock.advance(1s);
  // The picker waits for a choice, so it is started detached and the test goes on to work the
  // sheet itself.
  platform::runDetached(openPlaySpeedPicker(*page));
  // A short pass lets the sheet begin to open. The time read right after it is the mark that
  // playback must have gone beyond by the moment of the choice.
  pass(1ms);
  const std::int64_t sheetOpened = planningMs();
  pass(999ms);
  common::SingleChoiceSheet* sheet = nullptr;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<common::SingleChoiceSheet*>(widget)) sheet = found;
  }
  ASSERT_NE(sheet, nullptr);
  snapshot("viewfinder_play_speed_picker");
  // Rows are counted from 0 like playSpeedIndex, so row 4 gives index 4, the speed of 4 times.
  click(sheet->row(4));
  pass(600ms);
  EXPECT_EQ(page->state().playSpeedIndex, 4);
  EXPECT_FALSE(page->state().playRange);
  ASSERT_TRUE(page->state().playbackRunning) << "a new speed does not stop";
  ASSERT_TRUE(page->state().playAnchorMs);
  // The anchor is the planning time the new speed counts from. Taken at the opening of the sheet,
  // or at the range's start, it would make the time jump back.
  const std::int64_t anchor = *page->state().playAnchorMs;
  EXPECT_GT(anchor, sheetOpened) << "the range ran on while the sheet was open";
  // Read after the sheet has closed, so the last check measures the new speed alone: 1 real second
  // has to add 4000 ms.
  const std::int64_t shown = planningMs();
  pass(1s);
  EXPECT_EQ(planningMs(), shown + 4000) << "4x from where the range had got to";
}

TEST_F(ViewfinderPageActionsTest, AimingTurnsTheShortWayRoundToTheScenePinAndAnAimedViewOnlyPublishes) {
  openAtMountain(350);
  // The checks on a pending content reload further down begin from a complete scene, so the reload
  // they see belongs to the turn and not to the opening.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().sceneComplete; }, orvane::testing::kSceneLoadWaitMs));
  aimAtScene(*page);
  EXPECT_TRUE(snackShows(QStringLiteral("Scene is not pinned.")));
  EXPECT_FALSE(aimAnimating(*page));

  // The top, about 7.7 km east and 8.9 km north, 2200 m above the eye.
  map::scenePinLocation().setValue(common::GeoPoint{46.58, 8.55});
  // Degrees become metres here, longitude shortened by the cosine of the latitude halfway between
  // the points: about 7657 m east and 8896 m north.
  const double east = 0.10 * 111320 * std::cos(46.54 / kDegrees), north = 0.08 * 111200;
  // With east as the first argument the angle runs clockwise from north, as a compass does: about
  // 40.7 degrees here.
  const double expectedAzimuth = std::atan2(east, north) * kDegrees;
  // The eye is 1.7 m above the 900 m plain and the top at 3100 m. A rise of 2198.3 m over about
  // 11,738 m gives a pitch of about 10.6 degrees.
  const double expectedPitch = std::atan2(3100 - (900 + 1.7), std::hypot(east, north)) * kDegrees;
  aimAtScene(*page);
  ASSERT_TRUE(aimAnimating(*page));
  // From 350 to 40.7 degrees the short way is about 51 degrees through north, the long way about
  // 309. A quarter into the turn the two are clearly apart.
  clock.advance(kAimAnimation / 4);
  // Adding 360 before the remainder brings a slightly negative yaw into 0 to 360, so 350 degrees
  // does not read as -10.
  const double quarter = std::fmod(page->state().pose.yaw * kDegrees + 360, 360);
  EXPECT_TRUE(quarter > 350 || quarter < expectedAzimuth) << "clockwise through north, at " << quarter;
  EXPECT_FALSE(page->sceneLoads().contentReloadPending()) << "the content waits for the turn's end";
  clock.settle();
  EXPECT_TRUE(page->sceneLoads().contentReloadPending()) << "the view's content follows its end";
  EXPECT_NEAR(std::fmod(page->state().pose.yaw * kDegrees + 360, 360), expectedAzimuth, 0.5);
  EXPECT_NEAR(page->state().pose.pitch * kDegrees, expectedPitch, 0.5);
  ASSERT_TRUE(publishedViewfinderView().value());
  EXPECT_NEAR(publishedViewfinderView().value()->azimuthDegrees, expectedAzimuth, 0.5);
  EXPECT_NEAR(map::homeMapCameraState().cameraDirectionDeg.value(), expectedAzimuth, 0.5) << "shared with the map";

  // The map's direction turns the page; the stored view is published again.
  viewfinderSettingValues().yaw.setValue(0);
  aimAtScene(*page);
  EXPECT_FALSE(aimAnimating(*page)) << "already aimed";
  EXPECT_NEAR(std::fmod(viewfinderSettingValues().yaw.value() * kDegrees + 720, 360), expectedAzimuth, 0.5)
      << "published again";

  // A pin within half a metre of the eye gives no direction.
  map::scenePinLocation().setValue(common::GeoPoint{46.5, 8.45});
  aimAtScene(*page);
  EXPECT_FALSE(aimAnimating(*page));
}

TEST_F(ViewfinderPageActionsTest, SkyDragNeedsTheSyntheticViewAndAScenePinAndTurnsToAPinOutOfView) {
  // Looking at 220 degrees, the camera has the pin at about 41 degrees almost straight behind it,
  // so sky drag has to turn the view.
  openAtMountain(220);
  toggleSkyDrag(*page);
  EXPECT_TRUE(snackShows(QStringLiteral("Place a scene pin first \u2014 the sky moves relative to the subject.")));
  EXPECT_FALSE(page->state().skyDragOn);

  map::scenePinLocation().setValue(common::GeoPoint{46.58, 8.55});
  // Aerial mode makes the view something other than the plain synthetic one. With the scene pin
  // now placed, the refusal can only come from the mode.
  page->update([](ViewfinderPageState& state) { state.aerialMode = true; });
  toggleSkyDrag(*page);
  EXPECT_TRUE(snackShows(QStringLiteral("Drag Sky works on the synthetic VR view only.")));
  EXPECT_FALSE(page->state().skyDragOn);
  page->update([](ViewfinderPageState& state) { state.aerialMode = false; });

  // Confirms the starting point: with the pin already in view there would be no reason to turn and
  // the animation check would prove nothing.
  ASSERT_EQ(isScenePinInView(*page), false);
  runViewfinderControl(*page, "skyDrag");
  ASSERT_TRUE(page->state().skyDragOn);
  EXPECT_TRUE(aimAnimating(*page)) << "the pin was behind the camera";
  const QString hint =
      QStringLiteral("Drag the Sun, Moon or stars to where you want them \u2014 the camera moves to match");
  EXPECT_TRUE(snackShows(hint));
  // Only the clock runs to its end here, which finishes the turn; the pin is then checked against
  // the final view.
  clock.settle();
  EXPECT_EQ(isScenePinInView(*page), true);
  auto* chip = page->findChild<SkyDragBanner*>(QStringLiteral("viewfinderSkyDragChip"));
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->isVisible());
  EXPECT_EQ(chip->titleLabel()->text(), hint);
  // Mapped to the page, since the chip's own position is relative to its parent. QRect::bottom()
  // is the last row inside, hence the + 1: the chip ends at 600 - 12 = 588.
  const QRect onPage(chip->mapTo(page, QPoint(0, 0)), chip->size());
  EXPECT_EQ(onPage.bottom() + 1, page->height() - 12) << "12 px over the page's bottom";
  EXPECT_NEAR(onPage.center().x(), page->width() / 2, 1);
  // The message shows the same hint as the chip, so it is taken away before the picture to leave
  // the chip alone.
  messenger->hideCurrent();
  settle();
  snapshot("viewfinder_sky_drag_hint_chip");

  // The confirmation hides the chip; its close button ends sky drag.
  page->update([](ViewfinderPageState& state) { state.skyDragConfirmOpen = true; });
  settle();
  EXPECT_EQ(page->findChild<SkyDragBanner*>(QStringLiteral("viewfinderSkyDragChip")), nullptr);
  page->update([](ViewfinderPageState& state) {
    state.skyDragConfirmOpen = false;
    // A quarter turn about the third axis. Any rotation other than the identity makes the chip
    // show the offset instead of the hint.
    state.skyDragRotation = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  });
  // Has to be looked up again, because the confirmation removed the earlier chip and this is a new
  // one.
  chip = page->findChild<SkyDragBanner*>(QStringLiteral("viewfinderSkyDragChip"));
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->titleLabel()->text().startsWith(QStringLiteral("Az "))) << "the drag's offset";
  chip->closeButton()->click();
  settle();
  EXPECT_FALSE(page->state().skyDragOn);
  // Ending sky drag also puts the rotation back to the identity, so the sky stands at its true
  // place again and the next drag starts from zero.
  EXPECT_EQ(page->state().skyDragRotation, (common::Matrix3{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(page->findChild<SkyDragBanner*>(QStringLiteral("viewfinderSkyDragChip")), nullptr);
}

TEST_F(ViewfinderPageActionsTest, FullscreenShowsItsChromeForTwoSecondsAfterTheLastEntry) {
  // Collects each report to the host, so the number of calls is checked as well as their values.
  std::vector<bool> told;
  ViewfinderConfiguration params;
  params.callbacks.fullscreenChanged = [&told](bool on) { told.push_back(on); };
  open(std::move(params));
  // A 3:2 frame at the full height of 600 is 900 wide, and half of the remaining 60 pixels gives
  // the left edge of 30.
  EXPECT_EQ(pageCaptureRegion(*page), QRect(30, 0, 900, 600)) << "the full-frame 3:2 frame";
  runViewfinderControl(*page, "fullscreen");
  EXPECT_TRUE(page->state().fullscreen);
  EXPECT_TRUE(page->state().fullscreenChromeShown);
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(pageCaptureRegion(*page), QRect(0, 0, 960, 600)) << "fullscreen captures the whole view";
  showPlayEntries();
  snapshot("viewfinder_fullscreen_chrome");

  clock.advance(1s);
  // Asking again while fullscreen restarts the 2 s of the chrome but tells the host nothing new.
  runViewfinderControl(*page, "fullscreen");
  EXPECT_EQ(told, std::vector<bool>{true}) << "already fullscreen";
  // Now 2999 ms after the first entry, the chrome would be gone if that one still counted. The
  // next millisecond completes 2 s since the second entry.
  clock.advance(1999ms);
  EXPECT_TRUE(page->state().fullscreenChromeShown) << "2 s after the second entry, not the first";
  clock.advance(1ms);
  EXPECT_FALSE(page->state().fullscreenChromeShown);
  EXPECT_TRUE(page->state().fullscreen) << "the control never leaves fullscreen";

  // Leaving takes its own call, since the control only enters, and the host hears of it once.
  exitFullscreen(*page);
  EXPECT_FALSE(page->state().fullscreen);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(ViewfinderPageActionsTest, TheCameraHeightSheetOpensOnceAtTheCameraPositionWithThePinsEditor) {
  // The page gets its editor through this port. The parent passed in owns the new editor, and
  // TearDown clears the port, so other tests do not find it filled.
  cameraHeightEditorPort.fill(
      {.cameraHeightEditor = [](QWidget* parent) -> QWidget* { return new map::CompactCameraHeightEditor(parent); }});
  // Only the planning place is set and no camera pin, so opening the sheet has to place the pin
  // itself, at the position the page already uses.
  planning().place().setValue(common::GeoPoint{46.5, 8.45});
  open();
  ASSERT_FALSE(map::cameraPinLocation().value());
  runViewfinderControl(*page, "cameraHeight");
  settle();
  EXPECT_EQ(map::cameraPinLocation().value(), (common::GeoPoint{46.5, 8.45})) << "the pin placed at the page's camera";
  EXPECT_TRUE(page->state().cameraHeightSheetOpen);
  ASSERT_EQ(countOf<map::CompactCameraHeightEditor>(), 1);
  snapshot("viewfinder_camera_height_sheet");
  // The sheet is still open, so a second request must add nothing. The editors are counted because
  // a second sheet could lie unseen over the first.
  runViewfinderControl(*page, "cameraHeight");
  settle();
  EXPECT_EQ(countOf<map::CompactCameraHeightEditor>(), 1) << "one sheet at a time";

  // Closed through the navigator and not by the action that opened it. The flag still has to fall,
  // otherwise the sheet could not be opened again.
  navigator->pop();
  settle();
  EXPECT_FALSE(page->state().cameraHeightSheetOpen);
  EXPECT_EQ(countOf<map::CompactCameraHeightEditor>(), 0);
}

TEST_F(ViewfinderPageActionsTest, ACaptureClosesTheSkySearchAndShowsThePagesPictureUntilThePageGoes) {
  VrCaptureController& controller = VrCaptureController::instance();
  QByteArray shownPicture;
  // Keeps a copy of the picture's bytes before handing them on, so the test can decode the picture
  // while the real sheet opens as usual.
  controller.presentation.openPictureSheet = [&shownPicture](QWidget* shown, QByteArray picture) {
    shownPicture = picture;
    openPictureSheet(shown, std::move(picture));
  };
  common::context::setPlanningLocation(common::GeoPoint{46.5, 8.45});
  openAtMountain(40);
  EXPECT_TRUE(page->state().captureHooksRegistered) << "registered while shown";
  EXPECT_FALSE(controller.markDirectCaptures);
  runViewfinderControl(*page, "search");
  EXPECT_TRUE(page->state().skySearchOpen);

  // The counter belongs to the shared controller and may already stand above zero, so the check
  // compares it with this value.
  const int taken = controller.picturesTaken.value();
  runViewfinderControl(*page, "capture");
  // The capture finishes in its own time, while sheets and animations move only with the manual
  // clock. Each try therefore settles first and then looks for the sheet.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        settle();
        return window->findChild<QWidget*>(QStringLiteral("pictureSheet")) != nullptr;
      },
      20000));
  EXPECT_FALSE(page->state().skySearchOpen) << "closed before the capture";
  EXPECT_EQ(controller.picturesTaken.value(), taken + 1);
  EXPECT_TRUE(controller.lastCaptureDirect()) << "the page's own picture";
  const QImage picture = QImage::fromData(shownPicture);
  EXPECT_EQ(picture.width(), 900) << "the 3:2 frame of the 960 x 600 page";
  // The frame itself is 600 high, so any greater height is the caption band. Its exact size is
  // left open, as it depends on the text.
  EXPECT_GT(picture.height(), 600) << "with the caption band under it";
  snapshot("viewfinder_captured_picture_sheet");

  navigator->pop();
  settle();
  // Deleted by hand to see the hooks released, then set to null so that TearDown does not delete
  // it a second time.
  delete page;
  page = nullptr;
  EXPECT_FALSE(controller.directCapture) << "released with the page";
  EXPECT_FALSE(controller.caption);
  // The flag is the reverse of what it was while the page was registered, so the controller is
  // back in its state without a page.
  EXPECT_TRUE(controller.markDirectCaptures);
}

}  // namespace
}  // namespace orvane::viewfinder
