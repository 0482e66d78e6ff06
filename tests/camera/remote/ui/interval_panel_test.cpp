// The interval panel: one wheel per field, every change stored at once by
// the page state, the start and end times picked through the time dialog.
#include "camera/remote/ui/interval_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "camera/capture/manual_interval.h"
#include "camera/remote/camera_remote_page_state.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/prefixed_prefs.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;
using Picker = common::ValuePicker<std::int64_t>;

// Joins the panel to a real page state, so an edit makes the full round: the wheel calls
// storeSchedule, the state stores the schedule and calls its listener, and the listener hands the
// panel fresh fields. What a test reads from a segment after dial() has therefore been through the
// state and is not just what the panel remembered. Only the current time and the time dialog are
// replaced, by `now` and `answer`.
class IntervalPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::Theme::application();
    window.setAutoFillBackground(true);
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(400, 330);
    new QVBoxLayout(&window);
    state.initPage();
    // open() stores a schedule before it builds the panel, so the listener has to cope with a null
    // panel.
    listening = state.addListener([this] {
      if (panel != nullptr) panel->setFields(fields());
    });
  }
  // The order matters. The listener goes first, so that nothing reported during disposal reaches a
  // deleted panel. The panel is deleted by hand because `window`, its parent, is declared before
  // `state` and `runs` and so outlives them.
  void TearDown() override {
    listening = {};
    delete panel;
    state.disposePage();
    disposeCaptureRunController(*runs);
  }
  // Schedule and staff flag are read when this is called, so a test that changes `staff` must pass
  // fields() to the panel again. The callbacks hold `this` instead and see later values of `now`
  // and `answer` without that.
  IntervalPanelFields fields() {
    return {.run = runs,
            .schedule = state.intervalSettings(),
            .closePanels = [this] { ++closes; },
            .openAutoExposureTimelapse = [this] { ++autoExposureOpened; },
            .staffTools = staff,
            .storeSchedule = [this](const CaptureSchedule& schedule) { state.storeIntervalSchedule(schedule); },
            .now = [this] { return now; },
            .pickTime = [this](DateTime initial, QString title) -> QCoro::Task<std::optional<DateTime>> {
              // Noted before the answer is returned, so a cancelled pick leaves a trace that a
              // test can wait for.
              asked.push_back({initial, title});
              co_return answer;
            }};
  }
  // Stores first and builds second, so the panel starts from the schedule given. Meant for one
  // call per test: TearDown deletes just the panel that `panel` points to last.
  void open(const CaptureSchedule& schedule) {
    state.storeIntervalSchedule(schedule);
    panel = new IntervalPanel(fields(), &window);
    window.layout()->addWidget(panel);
    window.show();
  }
  // Asked of the panel again on each call, because a change of field or schedule can rebuild the
  // wheel; don't keep the pointer across dial() or tapSegment().
  Picker* wheel() const { return panel->wheel(); }
  // The user settles the wheel on `value`.
  void dial(std::int64_t value) {
    // onSettled takes a position, not a value: in a list that begins 1, 5, 10, 50, 100 the value
    // 100 is position 4. A value that is not offered fails the ASSERT, which leaves this helper
    // but not the test that called it.
    const auto& values = wheel()->effectiveValues();
    const auto at = std::find(values.begin(), values.end(), value);
    ASSERT_NE(at, values.end()) << value;
    wheel()->wheel()->onSettled(static_cast<int>(at - values.begin()));
  }
  // Waits in the event loop until the selection has changed, so that the next line of a test may
  // already use the new field's wheel. As in dial(), a failed ASSERT ends the helper alone.
  void tapSegment(IntervalField field) {
    QTest::mouseClick(panel->segmentRow()->segment(field), Qt::LeftButton);
    ASSERT_TRUE(runLoopUntil([&] { return panel->selectedField() == field; }));
  }
  QString segmentTitle(IntervalField field) const { return panel->segmentRow()->segment(field)->title(); }
  QString segmentValue(IntervalField field) const { return panel->segmentRow()->segment(field)->value(); }
  // Goes from the wheel's position to the value there and on to its label. This can differ from
  // the segment's text, which shows the stored value: a gap of 2.5 s reads 2s here and 2.5s there.
  QString centreLabel() const {
    return wheel()->params().labelOf(wheel()->effectiveValues()[static_cast<std::size_t>(wheel()->wheel()->index())]);
  }
  // Checks that the picture could be saved; it is compared with nothing.
  void snapshot(const char* name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/interval_panel_" + name + ".png"));
  }
  // Loads the preferences anew instead of asking the state, which proves that a change was written
  // and not just kept in memory. A missing key becomes -1, since 0 is a real value here (no limit,
  // fastest gap). Start and end times are not read back.
  static CaptureSchedule stored() {
    common::PrefixedPrefs prefs("ridizu.interval.");
    prefs.load();
    CaptureSchedule s;
    s.startDelaySeconds = prefs.getInt("delay").value_or(-1);
    s.gapSeconds = prefs.getDouble("interval").value_or(-1);
    s.exposureSeconds = prefs.getInt("hold").value_or(-1);
    s.frameCount = prefs.getInt("shots").value_or(-1);
    return s;
  }

  // Declared first, so the zone is in force before `now` is built from local time and is given
  // back after the other members are gone.
  testing::ScopedTimeZone zone{"Europe/Berlin"};
  QWidget window;
  // From here to `state` each member is handed pointers to, or shares, those above it, so the
  // declaration order must stay: clock and leases, then the manager, then the run controller, then
  // the page state.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<CaptureRunController> runs = createCaptureRunController(manager, &clock);
  CameraRemotePageState state{{.manager = &manager, .captureRuns = runs, .clock = &clock}};
  platform::ListenerHandle listening;
  IntervalPanel* panel = nullptr;
  // A January date, far from Berlin's clock changes, so the day from 20:00 to 20:00 has exactly 24
  // hours in the frame counts below.
  DateTime now = DateTime::local(2027, 1, 10, 20, 0, 0);
  bool staff = false;
  // What the time dialog returns; empty stands for a cancelled pick.
  std::optional<DateTime> answer;
  // One entry per opened dialog: the time it proposed and its title.
  std::vector<std::pair<DateTime, QString>> asked;
  int closes = 0;
  int autoExposureOpened = 0;
};

TEST_F(IntervalPanelTest, EachFieldIsEditedWithItsWheelAndStoredAtOnce) {
  open({.startDelaySeconds = 0, .gapSeconds = 5, .exposureSeconds = 0, .frameCount = 50});
  EXPECT_EQ(panel->selectedField(), IntervalField::interval) << "the gap is selected when the panel opens";
  EXPECT_EQ(wheel()->objectName(), "ridizu_iv_interval");
  EXPECT_EQ(panel->findChild<QLabel*>("ridizu_iv_hint")->text(), "Normally moving clouds");
  snapshot("gap");

  // Shots comes last on purpose: the unlimited count after the loop is dialled without another
  // tap.
  const struct {
    IntervalField field;
    const char* key;
    const char* label;
    std::int64_t value;
    const char* segment;
  } edits[] = {
      {IntervalField::delay, "ridizu_iv_delay", "Delay", 45, "45s"},
      {IntervalField::interval, "ridizu_iv_interval", "Gap", 12, "12s"},
      {IntervalField::hold, "ridizu_iv_hold", "Exposure time", 8, "8s"},
      {IntervalField::shots, "ridizu_iv_shots", "Shots", 200, "200"},
  };
  for (const auto& edit : edits) {
    tapSegment(edit.field);
    EXPECT_EQ(wheel()->objectName(), edit.key);
    EXPECT_EQ(wheel()->params().label, edit.label);
    dial(edit.value);
    EXPECT_EQ(segmentValue(edit.field), edit.segment) << edit.key;
    EXPECT_EQ(panel->selectedField(), edit.field) << "the selection stays over the rebuild";
  }
  // Comparing the whole schedule after four edits also shows that an edit to one field leaves the
  // other three alone.
  EXPECT_EQ(state.intervalSettings(),
            (CaptureSchedule{.startDelaySeconds = 45, .gapSeconds = 12, .exposureSeconds = 8, .frameCount = 200}));
  EXPECT_EQ(stored(), state.intervalSettings());
  snapshot("shots");

  // No limit reads ∞ with its second line, and a gap of 0 the fastest.
  dial(0);
  EXPECT_EQ(segmentValue(IntervalField::shots), "∞");
  EXPECT_EQ(wheel()->params().sublabelOf(0), "Until stopped");
  EXPECT_EQ(stored().frameCount, 0);
  tapSegment(IntervalField::interval);
  dial(0);
  EXPECT_EQ(segmentValue(IntervalField::interval), "Fastest");
  EXPECT_EQ(centreLabel(), "Fastest");
  EXPECT_EQ(panel->findChild<QLabel*>("ridizu_iv_hint"), nullptr) << "no hint for the fastest gap";
  EXPECT_EQ(stored().gapSeconds, 0.0);
}

// The wheel's position is for show: standing on a neighbouring choice must not change the stored
// value, so the segment goes on reading 2.5s.
TEST_F(IntervalPanelTest, TheWheelsStandOnTheNearestChoiceOfStoredValues) {
  open({.startDelaySeconds = 11, .gapSeconds = 2.5, .exposureSeconds = 45, .frameCount = 250});
  EXPECT_EQ(centreLabel(), "2s") << "a 2.5 s gap shows at 2 s";
  EXPECT_EQ(segmentValue(IntervalField::interval), "2.5s");
  tapSegment(IntervalField::hold);
  EXPECT_EQ(centreLabel(), "30s") << "45 s shows at the wheel's end";
  tapSegment(IntervalField::delay);
  EXPECT_EQ(centreLabel(), "0s") << "a delay that is no choice";
  tapSegment(IntervalField::shots);
  // The stored 250 is put in its place between 200 and 500, while 0, which means no limit, stays
  // at the end and is not sorted to the front.
  EXPECT_EQ(wheel()->params().values, (std::vector<std::int64_t>{1, 5, 10, 50, 100, 200, 250, 500, 1000, 0}));
  EXPECT_EQ(centreLabel(), "250");
  // A preset keeps the stored count offered while the panel is open.
  dial(100);
  EXPECT_EQ(wheel()->params().values, (std::vector<std::int64_t>{1, 5, 10, 50, 100, 200, 250, 500, 1000, 0}));
  // The stored count is now 100, yet 250 was still in the list above, so the offered extra can't
  // come from the current schedule alone.
  EXPECT_EQ(state.intervalSettings().frameCount, 100);
}

TEST_F(IntervalPanelTest, StartAndEndTimesArePickedAndClearedByTheOtherWheels) {
  open({.startDelaySeconds = 10, .gapSeconds = 5, .exposureSeconds = 0, .frameCount = 50});
  // The start: offered one minute ahead, then shown in place of the delay.
  tapSegment(IntervalField::delay);
  // Must be set before the click, since the replaced dialog returns it at once.
  answer = DateTime::local(2027, 1, 10, 21, 0, 0);
  QTest::mouseClick(panel->timeButton(), Qt::LeftButton);
  // The pick is a coroutine, so its result is awaited in the event loop and not read straight
  // after the click.
  ASSERT_TRUE(runLoopUntil([&] { return state.intervalSettings().startTime.has_value(); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, now.add(base::Duration::minutes(1)));
  EXPECT_EQ(asked[0].second, "Start");
  EXPECT_EQ(segmentTitle(IntervalField::delay), "Start");

  // The end: offered an hour after the start; an end before the start moves
  // to the next day, and the frame count follows it.
  tapSegment(IntervalField::shots);
  EXPECT_EQ(segmentTitle(IntervalField::shots), "Shots");
  // 20:30 lies before the 21:00 start of the same day, which forces the step to 11 January.
  answer = DateTime::local(2027, 1, 10, 20, 30, 0);
  QTest::mouseClick(panel->timeButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return state.intervalSettings().endTime.has_value(); }));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].first, DateTime::local(2027, 1, 10, 22, 0, 0));
  EXPECT_EQ(asked[1].second, "End");
  EXPECT_EQ(*state.intervalSettings().endTime, DateTime::local(2027, 1, 11, 20, 30, 0));
  // 21:00 to 20:30 the next day is 84600 s; divided by the gap of 5 s that is 16920 frames. The
  // count is length over gap, with no extra frame for the end itself.
  EXPECT_EQ(state.intervalSettings().frameCount, 23 * 720 + 360) << "23.5 h of one frame every 5 s";
  EXPECT_EQ(segmentTitle(IntervalField::shots), "End");
  snapshot("end_time");

  // A longer gap refits the count; a new delay clears the start (and the
  // end stays, refitted from the new start); a new count clears the end.
  tapSegment(IntervalField::interval);
  dial(10);
  // The same 84600 s at 10 s a frame: 8460.
  EXPECT_EQ(state.intervalSettings().frameCount, 23 * 360 + 180);
  tapSegment(IntervalField::delay);
  dial(600);
  EXPECT_FALSE(state.intervalSettings().startTime);
  EXPECT_EQ(segmentTitle(IntervalField::delay), "Delay");
  // Without a start time the run counts from now plus the delay. From 20:00 to 20:30 the next day
  // is 88200 s, less 600 s of delay is 87600 s, which gives 8760 frames.
  EXPECT_EQ(state.intervalSettings().frameCount, (24 * 3600 + 30 * 60 - 600) / 10) << "from now + 10 min";
  tapSegment(IntervalField::shots);
  dial(1000);
  EXPECT_FALSE(state.intervalSettings().endTime);
  EXPECT_EQ(segmentTitle(IntervalField::shots), "Shots");

  // Until stopped with an end time reads Shots; a cancelled pick changes nothing.
  state.storeIntervalSchedule(copyCaptureSchedule(state.intervalSettings(), {.frameCount = 0, .endTime = now}));
  EXPECT_EQ(segmentTitle(IntervalField::shots), "Shots");
  answer.reset();
  const CaptureSchedule before = state.intervalSettings();
  QTest::mouseClick(panel->timeButton(), Qt::LeftButton);
  // A cancelled pick changes no setting that could be waited for, so the number of opened dialogs
  // is the signal.
  ASSERT_TRUE(runLoopUntil([&] { return asked.size() == 3; }));
  EXPECT_EQ(state.intervalSettings(), before);
}

// The frame interval is exposure plus gap, so 8 s and 2 s read "every 10s", and 1 s and 2.5 s make
// 3.5 s, shown as 4s. The length has one gap fewer than frames: 10 × 8 + 9 × 2 = 98 s, and with
// the 30 s delay the end falls at 20:02:08.
TEST_F(IntervalPanelTest, TheSummaryLineTellsThePlanItsLengthAndItsEnd) {
  const struct {
    CaptureSchedule schedule;
    const char* summary;
  } cases[] = {
      // 49 gaps of 5 s: 4 min 5 s from 21:00.
      {{.startTime = DateTime::local(2027, 1, 10, 21, 0, 0), .gapSeconds = 5, .frameCount = 50},
       "Starts at 9:00:00\u202fPM · 50 frames, one every 5s · 4m 05s · Ends at 9:04:05\u202fPM"},
      // Ten 8 s frames and nine 2 s gaps after a 30 s delay from 20:00.
      {{.startDelaySeconds = 30, .gapSeconds = 2, .exposureSeconds = 8, .frameCount = 10},
       "10 frames, one every 10s · 1m 38s · Ends at 8:02:08\u202fPM"},
      // The duration form has whole seconds.
      {{.gapSeconds = 2.5, .exposureSeconds = 1, .frameCount = 0}, "One every 4s, until stopped"},
  };
  open(cases[0].schedule);
  for (const auto& c : cases) {
    state.storeIntervalSchedule(c.schedule);
    EXPECT_EQ(panel->findChild<QLabel*>("intervalSummary")->text().toStdString(), c.summary);
  }
}

TEST_F(IntervalPanelTest, WithoutAFrameIntervalTheEndTimeActionDoesNothing) {
  open({.startDelaySeconds = 0, .gapSeconds = 0, .exposureSeconds = 0, .frameCount = 50});
  tapSegment(IntervalField::shots);
  answer = now.add(base::Duration::hours(2));
  // Run directly to its end and not through a click: nothing is expected to change, so a click
  // would leave nothing to wait for. `answer` is filled so that a dialog opened by mistake would
  // also store an end time.
  orvane::testing::runTask(panel->pickEndTime());
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(state.intervalSettings().endTime);
}

TEST_F(IntervalPanelTest, StaffUsersGetTheAutoExposureTimelapseExceptWhileARunIsActive) {
  open({});
  EXPECT_EQ(panel->autoExposureButton(), nullptr);
  staff = true;
  panel->setFields(fields());
  ASSERT_NE(panel->autoExposureButton(), nullptr);
  EXPECT_EQ(panel->autoExposureButton()->text(), "Auto Exposure Timelapse");
  EXPECT_TRUE(panel->autoExposureButton()->isEnabled());
  QTest::mouseClick(panel->autoExposureButton(), Qt::LeftButton);
  EXPECT_EQ(autoExposureOpened, 1);
  snapshot("staff");
  // Written straight into the controller, so the panel is given its fields again to see the new
  // phase.
  runs->phase = IntervalShootPhase::gap;
  panel->setFields(fields());
  EXPECT_FALSE(panel->autoExposureButton()->isEnabled());
  // Back to idle before TearDown disposes the controller.
  runs->phase = IntervalShootPhase::idle;
}

}  // namespace
}  // namespace orvane::camera
