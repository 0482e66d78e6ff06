/*
 * Publishes shoot selections and checks which preview requests end up in the shared slots, then
 * applies selections and checks that the planning time and the camera direction follow. The slots,
 * preferences, panorama settings, lens and planning time all outlive a single test, so the fixture
 * puts them back to a known state around each one. The selections share the start kStartMs, so
 * expected times can be written as offsets from it.
 */
#include "planning/sequencer/shoot_tool_preview.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/camera_preferences.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// 2026-08-12 20:00:00 UTC.
constexpr std::int64_t kStartMs = 1'786'564'800'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

class ShootToolPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().clear();
    resetPanoramaSettingsForTesting();
    // One test below sets the lens to 24; setting 50 here keeps that from reaching a later test.
    common::lensFocalLengthMm().setValue(50);
    clearSlots();
  }
  void TearDown() override {
    clearSlots();
    common::context::setPlanningTime(std::nullopt, false);
    resetPanoramaSettingsForTesting();
  }
  // A request left in a slot by one test would satisfy the has_value checks of the next, so the
  // slots are emptied both before and after.
  static void clearSlots() {
    ShootPreviewSlots& previews = shootPreviewSlots();
    previews.timelapse.setValue(std::nullopt);
    previews.sequence.setValue(std::nullopt);
    previews.multiDay.setValue(std::nullopt);
    previews.panorama.setValue(std::nullopt);
  }

  static ShootToolSelection timelapse() {
    return {.start = at(kStartMs),
            .end = at(kStartMs + 3'600'000),
            .tool = ShootToolSelection::Tool::timelapse,
            .playbackSeconds = 30};
  }
  // The window is 600 s long, twice the 300 s of spanSeconds. Anchor and aim stay unset, so that
  // the tests that need them add them to their own copy.
  static ShootToolSelection sequence() {
    return {.start = at(kStartMs),
            .end = at(kStartMs + 600'000),
            .tool = ShootToolSelection::Tool::sequence,
            .body = ShootPreviewBody::sun,
            .spanSeconds = 300,
            .frameCount = 3};
  }
  // The same three days written twice: 3 * 86'400'000 ms between start and end, and 259'200 s as
  // the span. The published request is expected to say 3 days.
  static ShootToolSelection multiDay() {
    return {.start = at(kStartMs),
            .end = at(kStartMs + 3 * 86'400'000),
            .tool = ShootToolSelection::Tool::multiDayEphemeris,
            .spanSeconds = 3 * 86400.0};
  }

  ShootPreviewSlots& previews = shootPreviewSlots();
};

TEST_F(ShootToolPreviewTest, SequenceAndMultiDayPreviewsReplaceEachOtherAndATimelapseRemovesBothButNotThePanorama) {
  // The default selection is a panorama. Publishing it first gives the later steps a request that
  // must survive them.
  publishShootToolPreview(ShootToolSelection::defaultAt(at(kStartMs)));
  ASSERT_TRUE(previews.panorama.value().has_value());

  publishShootToolPreview(multiDay());
  ASSERT_TRUE(previews.multiDay.value().has_value());
  EXPECT_EQ(previews.multiDay.value()->days, 3);

  // The second argument comes back as docked on the stored request.
  publishShootToolPreview(sequence(), true);
  EXPECT_FALSE(previews.multiDay.value().has_value());
  ASSERT_TRUE(previews.sequence.value().has_value());
  EXPECT_TRUE(previews.sequence.value()->docked);

  publishShootToolPreview(multiDay());
  EXPECT_FALSE(previews.sequence.value().has_value());
  EXPECT_TRUE(previews.multiDay.value().has_value());

  publishShootToolPreview(timelapse());
  EXPECT_FALSE(previews.sequence.value().has_value());
  EXPECT_FALSE(previews.multiDay.value().has_value());
  ASSERT_TRUE(previews.timelapse.value().has_value());
  EXPECT_TRUE(previews.panorama.value().has_value()) << "a timelapse leaves the panorama request in place";

  // The sequence slot is filled again so that the panorama has something to remove, while the
  // timelapse from the step before is still there to be kept.
  publishShootToolPreview(sequence());
  publishShootToolPreview(ShootToolSelection::defaultAt(at(kStartMs)));
  EXPECT_FALSE(previews.sequence.value().has_value());
  EXPECT_FALSE(previews.multiDay.value().has_value());
  EXPECT_TRUE(previews.timelapse.value().has_value()) << "a panorama leaves the timelapse request in place";
}

TEST_F(ShootToolPreviewTest, EveryTimelapsePublicationIsANewRequestWithTheNextNumber) {
  int notified = 0;
  const platform::ListenerHandle listening = previews.timelapse.addListener([&] { ++notified; });
  publishShootToolPreview(timelapse());
  ASSERT_TRUE(previews.timelapse.value().has_value());
  // Other tests publish timelapses as well, so the first number is read rather than assumed, and
  // just the step of one is compared.
  const int first = previews.timelapse.value()->number;
  publishShootToolPreview(timelapse());
  EXPECT_EQ(previews.timelapse.value()->number, first + 1);
  EXPECT_EQ(notified, 2) << "the same selection twice still plays twice";
}

TEST_F(ShootToolPreviewTest, ThePanoramaRequestComesFromTheSettingsAndTheLens) {
  common::lensFocalLengthMm().setValue(24);
  PanoramaSettings settings = panoramaSettingsNotifier().value();
  settings.full360 = true;
  settings.overlap = 30;
  setPanoramaSettings(settings, false);
  publishShootToolPreview(ShootToolSelection::defaultAt(at(kStartMs)));
  ASSERT_TRUE(previews.panorama.value().has_value());
  const PanoramaRequest& lens = *previews.panorama.value();
  // With full360 set the sweep is the whole sphere, 360 by 180, and the focal length is that of
  // the shared lens.
  EXPECT_DOUBLE_EQ(lens.horizontalSweep, 360);
  EXPECT_DOUBLE_EQ(lens.verticalSweep, 180);
  EXPECT_DOUBLE_EQ(lens.focalLength, 24);
  EXPECT_EQ(lens.overlap, 30);
  EXPECT_FALSE(lens.fisheyeCircle.has_value());
  EXPECT_EQ(lens.shotNumber, 1);

  // The same settings object goes on with full360 off, so the 120 degree sweep now counts. With
  // fisheye on, the focal length is the fisheye's 8 and no longer the lens's 24.
  settings.full360 = false;
  settings.horizontalSweep = 120;
  settings.fisheye = true;
  settings.fisheyeFocal = 8;
  settings.fisheyeCircle = 180;
  setPanoramaSettings(settings, false);
  publishShootToolPreview(ShootToolSelection::defaultAt(at(kStartMs)));
  const PanoramaRequest& fisheye = *previews.panorama.value();
  EXPECT_DOUBLE_EQ(fisheye.horizontalSweep, 120);
  EXPECT_DOUBLE_EQ(fisheye.focalLength, 8);
  EXPECT_EQ(fisheye.fisheyeCircle, 180.0);
}

TEST_F(ShootToolPreviewTest, ApplyingMovesThePlanningTimeToTheAnchorOrTheStartButNotForAPanorama) {
  auto& context = common::context::PlanningContext::instance();
  // A day before the selections' start, so that a move of the planning time cannot be missed.
  const base::DateTime before = at(kStartMs - 86'400'000);
  common::context::setPlanningTime(before, false);

  applyShootToolSelection(ShootToolSelection::defaultAt(at(kStartMs)));
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), before.millisecondsSinceEpoch());
  EXPECT_TRUE(previews.panorama.value().has_value());

  applyShootToolSelection(sequence());
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), kStartMs) << "no anchor: the first frame";
  ASSERT_TRUE(previews.sequence.value().has_value());
  EXPECT_FALSE(previews.sequence.value()->docked);

  // The anchor lies 300 s into the window and wins over the start. It also leaves the time away
  // from kStartMs, so the timelapse that follows has to move it back.
  ShootToolSelection anchored = sequence();
  anchored.anchorTime = at(kStartMs + 300'000);
  applyShootToolSelection(anchored);
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), kStartMs + 300'000);

  applyShootToolSelection(timelapse());
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), kStartMs);
  ASSERT_TRUE(previews.timelapse.value().has_value());
  EXPECT_TRUE(previews.timelapse.value()->playOnArrival);
}

TEST_F(ShootToolPreviewTest, ApplyingASelectionWithAnAimTurnsTheSharedCameraToIt) {
  auto& pins = map::homeMapPinSettings();
  pins.cameraDirectionDeg().setValue(10);
  ShootToolSelection aimed = sequence();
  aimed.aimAzimuth = 247.5;
  aimed.aimAltitude = 12;
  applyShootToolSelection(aimed);
  // The new direction is awaited on the event loop, not read straight after the call.
  EXPECT_TRUE(
      orvane::testing::runLoopUntil([&] { return std::abs(pins.cameraDirectionDeg().value() - 247.5) < 1e-9; }));

  // Only one of the two angles: the camera stays.
  ShootToolSelection half = sequence();
  half.aimAzimuth = 90;
  applyShootToolSelection(half);
  // Gives a queued turn the chance to run; without it the check could pass before a wrong turn had
  // happened.
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(pins.cameraDirectionDeg().value(), 247.5);
}

}  // namespace
}  // namespace orvane::planning
