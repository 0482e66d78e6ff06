/*
 * Runs the overlay together with a real recorder, from the start of a recording to its end. The
 * recorder takes its positions from a scripted location and its time from the fixture, and the
 * overlay reads the same time, so a test moves time forward and then calls refresh. Whether the
 * panel or the pill is visible depends on the recorder and on the shared minimised flag, while the
 * legend height moves the pill. The discard, finish and mark actions are tasks that answer through
 * a dialog or a snack bar, and settle must run before a test looks for a dialog.
 */
#include "user_data/tracks/recording/ui/recording_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/legend/map_legend.h"
#include "map/selection/home_selection.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_display.h"
#include "user_data/tracks/recording/ui/readout_views.h"
#include "user_data/tracks/recording/ui/recording_display_parts.h"
#include "user_data/tracks/recording/ui/place_fix_result.h"
#include "user_data/tracks/recording/ui/recording_panel_actions.h"
#include "user_data/tracks/recording/ui/recording_pill.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// A 480 x 700 window laid out as the application lays it out (a page stack
// in an overlay host, snack bars in the home page), the English messages, a
// recorder over a scripted location and a clock the test moves.
class RecordingOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These flags live outside the fixture, so they are set before the overlay exists and put back
    // in TearDown.
    recordingPanelMinimised().setValue(false);
    map::legendHeight().setValue(0);
    // Saving a grabbed image does not create missing directories.
    std::filesystem::create_directories("recording_ui_screens");
    runTask(index.load());
    window.resize(480, 700);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    overlayHost = new platform::ui::OverlayHost(&window);
    overlayHost->resize(window.size());
    navigator = new platform::ui::Navigator;
    overlayHost->setContent(navigator);
    home = new QWidget;
    home->resize(window.size());
    navigator->push(std::make_unique<platform::ui::PageRoute>(home));
    window.show();
    messenger = std::make_unique<common::SnackBarMessenger>(&window, home);
    // Finishes the push of the home page before the overlay is built on it.
    settle();
    overlay = new RecordingOverlay(recorder, {.utcNow = [this] { return now; }}, home);
  }
  void TearDown() override {
    // A test may end in the middle of a recording. The recording is discarded while the window,
    // overlay and index still exist.
    if (recorder.isRecording()) runTask(recorder.discard());
    messenger.reset();
    recordingPanelMinimised().setValue(false);
    map::legendHeight().setValue(0);
  }
  // The order matters: the end of an animation can queue microtasks, and either can leave widgets
  // marked for later deletion, which the last step destroys. Afterwards a closed dialog can no
  // longer be found by name.
  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void startWalk() { ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk))); }
  void advanceSeconds(std::int64_t seconds) { now = now.add(base::Duration::seconds(seconds)); }
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }
  // The open dialog's button `name`, or null.
  QPushButton* dialogButton(const char* name) const { return window.findChild<QPushButton*>(name); }

  // Saved tracks are named after the local time, so the zone has to be fixed for the expected name
  // to hold on every machine.
  orvane::testing::ScopedTimeZone zone{"UTC"};
  platform::ui::ManualAnimationClock clock;
  ScriptedDeviceLocation location;
  base::DateTime now = base::DateTime::utc(2024, 5, 3, 7, 5, 0);
  SettledTrackIndex index{userDataSyncService()};
  // The recorder's callbacks reach into location, now and index, which are declared before it and
  // so outlive it. The window is declared after it and is therefore destroyed first, along with
  // its child widgets.
  TrackRecorder recorder{{.location = [this]() -> platform::services::DeviceLocation& { return location; },
                          .utcNow = [this] { return now; },
                          .wait = {},
                          .index = [this]() -> TrackIndex& { return index; },
                          .preferences = {}}};
  QWidget window;
  platform::ui::OverlayHost* overlayHost = nullptr;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  std::unique_ptr<common::SnackBarMessenger> messenger;
  RecordingOverlay* overlay = nullptr;
};

// The panel opens at its full height of 678, so its top lies at 700 - 678 = 22. The ticker runs
// only with a recording; the test calls refresh itself instead of waiting a real second.
TEST_F(RecordingOverlayTest, NothingWhileIdleThePanelWhileRecording) {
  EXPECT_FALSE(overlay->panel()->isVisible());
  EXPECT_FALSE(overlay->pill()->isVisible());
  startWalk();
  RecordingPanel* panel = overlay->panel();
  ASSERT_TRUE(panel->isVisible());
  // 700 px high without insets: full height 678, at the bottom, expanded.
  EXPECT_EQ(panel->geometry(), QRect(0, 22, 480, 678));
  EXPECT_TRUE(panel->display()->expanded());
  EXPECT_TRUE(overlay->ticker().isActive());
  advanceSeconds(5);
  overlay->refresh();  // what the ticker does each second
  EXPECT_EQ(panel->display()->elapsedReadout()->elapsed(), "00:05");
  home->grab().save("recording_ui_screens/overlay_expanded.png");
}

TEST_F(RecordingOverlayTest, DraggedPanelSettlesCollapsedOrFull) {
  startWalk();
  RecordingPanel* panel = overlay->panel();
  // A positive distance drags down and makes the panel shorter: 678 - 198 = 480. Collapsed is 268
  // and full is 678, so the half-way point is 473, and 480 settles back to full.
  panel->dragBy(198);  // 480 >= 473
  EXPECT_DOUBLE_EQ(panel->currentHeight(), 480);
  // At 480 the panel already shows its compact form, although letting go here would bring it back
  // to full height.
  EXPECT_FALSE(panel->display()->expanded());
  panel->settle();
  EXPECT_DOUBLE_EQ(panel->currentHeight(), 678);
  // 678 - 208 = 470 lies below the half-way point of 473, so the panel settles at 268.
  panel->dragBy(208);  // 470
  panel->settle();
  EXPECT_DOUBLE_EQ(panel->currentHeight(), 268);
  EXPECT_EQ(panel->geometry(), QRect(0, 700 - 268, 480, 268));
  EXPECT_FALSE(panel->display()->expanded());
  // The dragged height survives the next second's rebuild.
  overlay->refresh();  // what the ticker does each second
  EXPECT_DOUBLE_EQ(panel->currentHeight(), 268);
  clock.settle();  // the cross-fade to the compact row
  EXPECT_TRUE(panel->display()->compactRow()->isVisible());
  EXPECT_FALSE(panel->display()->elapsedReadout()->isVisible());
  home->grab().save("recording_ui_screens/overlay_collapsed.png");
}

TEST_F(RecordingOverlayTest, MinimisedShowsThePillUnderTheLegend) {
  startWalk();
  // Setting the flag swaps panel and pill at once, with no refresh.
  minimiseRecordingPanel();
  RecordingPill* pill = overlay->pill();
  ASSERT_TRUE(pill->isVisible());
  EXPECT_FALSE(overlay->panel()->isVisible());
  EXPECT_EQ(pill->geometry().topLeft(), QPoint(12, 53));
  EXPECT_EQ(pill->height(), 42);
  EXPECT_EQ(pill->text(), "Walk · 00:00");
  // A visible legend pushes the pill down by its height plus 8: 53 + 40 + 8 = 101. The pill
  // follows the change without a refresh.
  map::legendHeight().setValue(40);
  EXPECT_EQ(pill->geometry().top(), 101);
  // 3599 seconds is the last value without an hour part; one second more switches the text to
  // hours.
  advanceSeconds(59 * 60 + 59);
  overlay->refresh();  // what the ticker does each second
  EXPECT_EQ(pill->text(), "Walk · 59:59");
  advanceSeconds(1);
  overlay->refresh();  // what the ticker does each second
  EXPECT_EQ(pill->text(), "Walk · 1:00:00");
  home->grab().save("recording_ui_screens/overlay_pill.png");
  // A tap brings the panel back.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), pill->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), pill->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  // Sent events are handled before the call returns, so the result can be checked right away.
  QApplication::sendEvent(pill, &press);
  QApplication::sendEvent(pill, &release);
  EXPECT_FALSE(recordingPanelMinimised().value());
  EXPECT_TRUE(overlay->panel()->isVisible());
  EXPECT_FALSE(pill->isVisible());
}

TEST_F(RecordingOverlayTest, DiscardAsksFirstAndKeepKeepsTheRecording) {
  startWalk();
  // The dialog is open before runTask is called, so the task starts by itself and waits at the
  // question. The click answers it, and runTask then sees it through to its end.
  auto keep = askAndDiscardRecording(home, recorder);
  settle();
  ASSERT_NE(dialogButton("no"), nullptr);
  EXPECT_EQ(dialogButton("no")->text(), "Keep");
  EXPECT_EQ(dialogButton("yes")->text(), "Discard");
  window.grab().save("recording_ui_screens/overlay_discard_dialog.png");
  dialogButton("no")->click();
  runTask(std::move(keep));
  settle();
  EXPECT_TRUE(recorder.isRecording());

  auto discard = askAndDiscardRecording(home, recorder);
  settle();
  ASSERT_NE(dialogButton("yes"), nullptr);
  dialogButton("yes")->click();
  runTask(std::move(discard));
  // Closing and hiding may still be under way when the task is done.
  settle();
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_FALSE(overlay->panel()->isVisible());
  EXPECT_FALSE(overlay->ticker().isActive());
}

// A single fix makes no track, so finishing ends the recording and saves nothing. The second walk
// has two fixes 0.001 degrees of latitude apart, about 111 m, and is kept. Its name is made of the
// activity, day/month and the time.
TEST_F(RecordingOverlayTest, FinishingATrackSaysWhatWasKept) {
  startWalk();
  location.fix(47.0, 8.0, 5);
  runTask(finishRecording(home, recorder));
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(snackText(), "Nothing recorded — the track was too short to keep.");

  startWalk();
  location.fix(47.0, 8.0, 5);
  advanceSeconds(2);
  location.fix(47.001, 8.0, 5);
  runTask(finishRecording(home, recorder));
  EXPECT_EQ(snackText(), "Saved \"Walk 3/5 07:05\".");
}

// One fix is too little for a measurement. The recording still ends, and the reason appears in the
// snack bar.
TEST_F(RecordingOverlayTest, FinishingAMeasurementShowsItsFailure) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::findAverage)));
  location.fix(47.0, 8.0, 5);
  runTask(finishRecording(home, recorder));
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(snackText(), "This track is too short to find a center from.");
}

// The recording runs, but the scripted location has sent no fix, so there is no position to mark
// and a message appears instead.
TEST_F(RecordingOverlayTest, MarkingTheSpotNeedsASample) {
  startWalk();
  runTask(markLastRecordedPosition(home, recorder));
  EXPECT_EQ(snackText(), "Orvane Zuzur needs location access to record a track.");
}

// While the full panel is open, the home page's close action minimises it.
TEST_F(RecordingOverlayTest, HomeCloseActionMinimisesTheOpenPanel) {
  startWalk();
  recordingPanelOpen().setValue(true);
  EXPECT_TRUE(overlay->closesWithHomeTransients());
  map::dismissHomeTransients();
  EXPECT_TRUE(recordingPanelMinimised().value());
  // The open flag is still true here, so being minimised is enough to take the overlay out of the
  // home page's close action.
  EXPECT_FALSE(overlay->closesWithHomeTransients());
  EXPECT_TRUE(overlay->pill()->isVisible());
  // TearDown does not reset this flag, so the test does it itself.
  recordingPanelOpen().setValue(false);
}

}  // namespace
}  // namespace orvane::user_data
