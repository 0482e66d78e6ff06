/*
 * Drives the recording display with hand-made snapshots and checks what it shows and which actions
 * it asks for. The display gets its state through showSnapshot and reports taps and drags through
 * the callbacks given to it, which the fixture turns into counters and lists. Nothing here feeds a
 * request back into the display, so a test must show a new snapshot to see a changed state.
 * Animations run on a clock that the tests advance, which lets them look at the display both
 * during and after a cross-fade. Hiding is different: it goes through a shared flag instead of a
 * callback.
 */
#include "user_data/tracks/recording/ui/recording_display.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/ui/readout_views.h"
#include "user_data/tracks/recording/ui/recording_chips.h"
#include "user_data/tracks/recording/ui/recording_display_parts.h"
#include "user_data/tracks/recording/ui/recording_speed_unit.h"
#include "user_data/tracks/recording/ui/recording_ui_fixture.h"
#include "user_data/tracks/recording/ui/slide_to_stop.h"

namespace orvane::user_data {
namespace {

const base::DateTime kStart = base::DateTime::utc(2024, 5, 3, 7, 0, 0);
// 303 seconds after the start, which the readouts show as 05:03.
const base::DateTime kNow = base::DateTime::utc(2024, 5, 3, 7, 5, 3);

// Fresh means a last sample 1 s old. The other two both use 40 s, past the 30 s after which a
// recording counts as stalled, so the paused cases also show that a pause wins over a stall.
enum class State { fresh, stalled, paused };

RecordingSnapshot snapshotOf(RecordActivity activity, State state) {
  RecordingSnapshot snapshot;
  snapshot.activity = activity;
  snapshot.startedAt = kStart;
  snapshot.sampleCount = 12;
  snapshot.distanceMeters = 840;
  snapshot.currentSpeedKmh = 5.2;
  snapshot.lastAccuracyMeters = 4;
  const std::int64_t age = state == State::fresh ? 1'000'000 : 40'000'000;
  const auto at = base::DateTime::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() - age, true);
  snapshot.lastSampleAt = at;
  // The sample and the fix get the same time, so both are equally old in every state.
  snapshot.lastFixAt = at;
  snapshot.paused = state == State::paused;
  return snapshot;
}

class RecordingDisplayTest : public testing::RecordingUiTest {
 protected:
  void SetUp() override {
    RecordingUiTest::SetUp();
    recordingSpeedUnit().setValue(RecordingSpeedUnit::kmh);
    RecordingDisplayActions actions;
    // Each callback only records that it was called. The drag distances are kept one by one,
    // because a single gesture can report many small steps.
    actions.onDragUpdate = [this](double dy) { drags.push_back(dy); };
    actions.onDragSettle = [this] { ++settles; };
    actions.onDiscard = [this] { ++discards; };
    actions.onSave = [this] { ++saves; };
    actions.onAddMarker = [this] { ++markers; };
    actions.setPaused = [this](bool paused) { pauseRequests.push_back(paused); };
    display = new RecordingDisplay(std::move(actions), &window);
    display->setGeometry(0, 0, 480, 800);
    window.show();
  }
  // The hide button sets this flag, which lives outside the display and would otherwise carry over
  // into the next test.
  void TearDown() override { recordingPanelMinimised().setValue(false); }

  RecordingDisplay* display = nullptr;
  std::vector<double> drags;
  int settles = 0, discards = 0, saves = 0, markers = 0;
  std::vector<bool> pauseRequests;
};

// The display per recorder state: the header chip, the status line with
// its notice, and the pause button.
TEST_F(RecordingDisplayTest, StatesOfTheHeaderStatusAndPauseButton) {
  const common::ThemePalette& palette = common::currentPalette();
  // An empty status goes with a visible sampling text, and the other way round: in these cases the
  // line shows one or the other. The notice appears only for the moving activities while they are
  // not paused, so flying and the two measurements never have it.
  struct Case {
    RecordActivity activity;
    State state;
    const char* chip;
    bool dimDot;
    const char* status;
    bool notice;
    bool samplingShown;
    const char* button;
    const char* symbol;
  };
  const Case cases[] = {
      {RecordActivity::walk, State::fresh, "Record a track", false, "Recording walk", true, false, "Pause", "pause"},
      {RecordActivity::drive, State::stalled, "Record a track", false, "Drive · waiting for GPS", true, false, "Pause",
       "pause"},
      {RecordActivity::walk, State::paused, "Pause", true, "Walk · paused", false, false, "Resume", "play_arrow"},
      {RecordActivity::fly, State::fresh, "Record a track", false, "", false, true, "Pause", "pause"},
      {RecordActivity::fly, State::stalled, "Record a track", false, "Fly · waiting for GPS", false, false, "Pause",
       "pause"},
      {RecordActivity::findAverage, State::paused, "Pause", true, "Find average · paused", false, false, "Resume",
       "play_arrow"},
      {RecordActivity::findCenter, State::fresh, "Record a track", false, "", false, true, "Pause", "pause"},
  };
  // One display goes through all the cases in turn, so anything left over from the case before,
  // such as a notice or a dimmed dot, would show up as a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    display->showSnapshot(snapshotOf(c.activity, c.state), kNow, /*expanded=*/true);
    EXPECT_EQ(display->stateChip()->text(), c.chip);
    EXPECT_EQ(display->stateChip()->paused(), c.dimDot);
    RecordingSamplingLine* line = display->samplingLine();
    EXPECT_EQ(line->statusLine()->text(), c.status);
    EXPECT_EQ(line->statusLine()->notice(),
              c.notice ? "Keep Orvane Zuzur open — background location is off" : "");
    EXPECT_EQ(!line->samplingShown().isEmpty(), c.samplingShown);
    EXPECT_EQ(display->pauseButton()->label(), c.button);
    EXPECT_STREQ(display->pauseButton()->symbol(), c.symbol);
  }
  // The fly sampling text: the GPS grade, then the activity's sampling limits.
  display->showSnapshot(snapshotOf(RecordActivity::fly, State::fresh), kNow, true);
  EXPECT_EQ(display->samplingLine()->samplingShown(), "GPS good 4 m · every 300 m / max 0.5 s");
  // The pointer is used again after the next snapshot, so the dot has to be recoloured in place
  // and not replaced by a new widget.
  auto* dot = display->stateChip()->findChild<RecordingStateDot*>();
  EXPECT_EQ(dot->colour(), common::toQColor(palette.sun));
  display->showSnapshot(snapshotOf(RecordActivity::fly, State::paused), kNow, true);
  EXPECT_EQ(dot->colour(), common::toQColor(palette.dimText));
}

// The first snapshot goes straight to the collapsed form, with the other readouts hidden. Changing
// the form of a display that already shows something starts the cross-fade.
TEST_F(RecordingDisplayTest, CollapsedAndExpandedFormsDifferInTheReadoutsOnly) {
  const RecordingSnapshot snapshot = snapshotOf(RecordActivity::walk, State::fresh);
  display->showSnapshot(snapshot, kNow, false);
  EXPECT_TRUE(display->compactRow()->isVisible());
  EXPECT_FALSE(display->elapsedReadout()->isVisible());
  EXPECT_FALSE(display->statsGrid()->isVisible());
  EXPECT_FALSE(display->samplingLine()->isVisible());
  EXPECT_EQ(display->compactRow()->cells().at(0)->data().value, "05:03");
  grabTo(display, "display_collapsed");
  display->showSnapshot(snapshot, kNow, true);
  // Cross-fade: both stand while it runs, the compact row goes at its end.
  EXPECT_TRUE(display->elapsedReadout()->isVisible());
  EXPECT_TRUE(display->compactRow()->isVisible());
  // 20 ms more than the fade lasts, so its end has surely been passed and the compact row is
  // hidden.
  clock.advance(RecordingDisplay::kCrossFade + std::chrono::milliseconds(20));
  EXPECT_FALSE(display->compactRow()->isVisible());
  EXPECT_TRUE(display->statsGrid()->isVisible());
  EXPECT_TRUE(display->samplingLine()->isVisible());
  EXPECT_EQ(display->elapsedReadout()->elapsed(), "05:03");
  EXPECT_TRUE(display->activityChip()->isVisible());
  EXPECT_EQ(display->activityChip()->label(), "Walk");
  EXPECT_TRUE(display->slideToStop()->isVisible());
  grabTo(display, "display_expanded");
  display->showSnapshot(snapshotOf(RecordActivity::walk, State::paused), kNow, true);
  grabTo(display, "display_paused");
}

// A second tap before the display rebuilds asks for the same state again.
TEST_F(RecordingDisplayTest, PauseButtonAsksForTheOppositeOfWhatItShows) {
  display->showSnapshot(snapshotOf(RecordActivity::run, State::fresh), kNow, false);
  RecordingTileButton* pause = display->pauseButton();
  // Two taps with no snapshot in between must both ask for a pause. If the button flipped its own
  // state on a tap, the second request would be false and could undo the first.
  click(pause, pause->rect().center());
  click(pause, pause->rect().center());
  EXPECT_EQ(pauseRequests, (std::vector<bool>{true, true}));
  display->showSnapshot(snapshotOf(RecordActivity::run, State::paused), kNow, false);
  click(pause, pause->rect().center());
  EXPECT_EQ(pauseRequests.back(), false);
}

TEST_F(RecordingDisplayTest, ControlsRunTheirActions) {
  display->showSnapshot(snapshotOf(RecordActivity::walk, State::fresh), kNow, false);
  RecordingTileButton* marker = display->markerButton();
  click(marker, marker->rect().center());
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(display->markerButton()->label(), "Marker");

  SlideToStop* slide = display->slideToStop();
  // A point 38 px in from the left edge of the thumb, at the middle height of the track, so the
  // press lands on the thumb. It is worked out once and used for both drags.
  const QPointF thumb(slide->thumbLeft() + 38, slide->trackRect().center().y());
  drag(slide, thumb, {-400, 0});
  EXPECT_EQ(discards, 1);
  // After a completed slide the thumb returns only when the reset delay has passed. Without this
  // wait the second drag would start from a place where the thumb may not be.
  clock.advance(SlideToStop::kResetDelay + std::chrono::milliseconds(20));
  drag(slide, thumb, {400, 0});
  EXPECT_EQ(saves, 1);
  // After both slides the caption has to be the resting text again.
  EXPECT_EQ(slide->caption(), "Slide to end recording - left Discard, right Save");

  EXPECT_EQ(display->hideButton()->toolTip(), "Hide");
  // Hiding runs none of the fixture's callbacks; its effect is seen in the shared flag.
  display->hideButton()->click();
  EXPECT_TRUE(recordingPanelMinimised().value());
}

TEST_F(RecordingDisplayTest, TopPartDragsThePanel) {
  display->showSnapshot(snapshotOf(RecordActivity::walk, State::fresh), kNow, false);
  QWidget* area = display->dragArea();
  const QPointF from(area->width() / 2.0, 6);
  drag(area, from, {0, -80});
  // The steps are added up because their number does not matter, only the way covered. The sum may
  // lie between -80 and -72, so up to 8 px may be lost before the drag is recognised.
  double total = 0;
  for (double dy : drags) total += dy;
  EXPECT_NEAR(total, -80 + 4.0, 4.0);  // all but the slop before the drag began
  // However many steps were reported, letting go settles the panel exactly once.
  EXPECT_EQ(settles, 1);
  // A horizontal drag is no panel drag.
  drags.clear();
  drag(area, from, {80, 0});
  EXPECT_TRUE(drags.empty());
}

}  // namespace
}  // namespace orvane::user_data
