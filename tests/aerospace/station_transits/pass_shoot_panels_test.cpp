// The panels of the pass shoot planner: what the camera panel shows with and
// without a camera and an armed alert, its border while a frame is shot, the
// plan summary's caution, the checklist's last 30 seconds, and the time nudge.
#include "aerospace/station_transits/ui/pass_shoot_panels.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "aerospace/station_transits/pass_shoot_fixture.h"
#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "aerospace/station_transits/ui/shoot_checklist.h"
#include "aerospace/station_transits/ui/shoot_run_progress_bar.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "aerospace/station_transits/ui/ticking_builder.h"
#include "aerospace/station_transits/ui/time_nudge_control.h"
#include "common/widgets/device/camera_status_header.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_support.h"

namespace orvane::aerospace {
namespace {

// The first descendant of type T (the shoot widgets have no Q_OBJECT, so
// findChild cannot tell them apart).
template <typename T>
T* findWidget(const QWidget* root) {
  // Goes through the descendants at every depth and returns null when none has the type, so
  // callers can also use it to check that a widget is absent.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

// Shows panels under the fixture's navigator, where they find the theme and texts, and reads them
// back by type or by object name.
class PassShootPanelsTest : public testing::PassShootTest {
 protected:
  template <typename W>
  W* show(W* widget) {
    // The navigator becomes the owner, so a test need not delete the widget. Setting a parent
    // hides a widget, hence show() comes afterwards, and settling lets the panel do its first
    // work.
    widget->setParent(&navigator);
    widget->setGeometry(0, 0, 420, 600);
    widget->show();
    settle();
    return widget;
  }
  // Labels hidden within the root are left out, so an empty list means that nothing of that name
  // is shown, even if the label still exists.
  static std::vector<QString> labels(QWidget* root, const char* name) {
    std::vector<QString> found;
    for (auto* label : root->findChildren<QLabel*>(name)) {
      if (label->isVisibleTo(root)) found.push_back(label->text());
    }
    return found;
  }
  // Looked up anew for each check, because a rebuild can replace the ticking builder's content and
  // leave an older pointer dangling. The result is null if the content is not a highlight panel.
  static common::HighlightPanel* highlight(PassCameraPanel* panel) {
    return dynamic_cast<common::HighlightPanel*>(panel->ticking()->content());
  }
  PassCameraPanelInputs inputs(bool autoShootOn, bool armed, StationPassShotPlan plan) {
    // The plan text is present only with auto shoot on. The two sections are plain labels whose
    // text tells a test whether the panel built them.
    return {.autoShootOn = autoShootOn,
            .armed = armed,
            .plan = std::move(plan),
            .planText = autoShootOn ? std::optional<QString>("the plan") : std::nullopt,
            .autoShootSection = [](QWidget* parent) { return new QLabel("auto shoot section", parent); },
            .cameraSettingsSection = [](QWidget* parent) { return new QLabel("camera settings section", parent); }};
  }
};

TEST_F(PassShootPanelsTest, WithoutACameraOnlyTheHeaderAndTheClockShow) {
  // Auto shoot is on in the inputs, so it is the lack of a camera that keeps the notice, the
  // progress bar and the auto shoot section away.
  auto* panel = show(new PassCameraPanel(
      inputs(true, false, buildPassShotPlan(base::Duration::seconds(30), in(100), in(10))), &navigator));
  EXPECT_NE(findWidget<common::CameraStatusHeader>(panel), nullptr);
  const auto* clockRow = findWidget<ShootClockRow>(panel);
  ASSERT_NE(clockRow, nullptr);
  EXPECT_EQ(clockRow->stateText(), "atomic clock ±12 ms");
  EXPECT_TRUE(panel->findChildren<QWidget*>("noticeRow").isEmpty());
  EXPECT_EQ(findWidget<ShootRunProgressBar>(panel), nullptr);
  for (auto* label : panel->findChildren<QLabel*>()) EXPECT_NE(label->text(), "auto shoot section");
  // Saving returns false when the image cannot be written, so the test also needs a writable
  // snapshot directory.
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/pass_camera_panel_no_camera.png"));
}

TEST_F(PassShootPanelsTest, ArmingReplacesTheWaitingNoticeWithThePlanAndTheProgress) {
  camera::activeCaptureSource().setValue(camera);
  // The arguments are the exposure, the end to be covered and the start of the first frame: 30 s
  // frames from 10 s to 100 s.
  const StationPassShotPlan plan = buildPassShotPlan(base::Duration::seconds(30), in(100), in(10));
  auto* waiting = show(new PassCameraPanel(inputs(true, false, plan), &navigator));
  EXPECT_EQ(labels(waiting, "noticeText"), (std::vector<QString>{"Waiting for the alert to start"}));
  EXPECT_EQ(findWidget<ShootRunProgressBar>(waiting), nullptr);
  delete waiting;

  auto* armed = show(new PassCameraPanel(inputs(true, true, plan), &navigator));
  EXPECT_EQ(labels(armed, "noticeText"), (std::vector<QString>{"the plan"}));
  EXPECT_NE(findWidget<ShootRunProgressBar>(armed), nullptr);
  // The bracket state is changed behind the panel's back, so the panel is told to rebuild before
  // the second notice is looked for.
  camera->bracketLocked = true;
  armed->ticking()->rebuild();
  settle();
  ASSERT_EQ(labels(armed, "noticeText").size(), 2u);
  // Just the first 21 characters are compared, so the rest of the message can change without
  // breaking the test.
  EXPECT_EQ(labels(armed, "noticeText")[1].left(21), "Camera is on a bracke");
  EXPECT_TRUE(armed->grab().save(common::testing::snapshotDir() + "/pass_camera_panel_armed.png"));
}

TEST_F(PassShootPanelsTest, TheBorderTakesTheAccentWhileAFrameIsShot) {
  camera::activeCaptureSource().setValue(camera);
  const StationPass pass = testing::nightPass(in(10), 5);
  // Two 4 s frames from 5 s: [5, 9] and [9.8, 13.8].
  const StationPassShotPlan plan = buildPassShotPlan(base::Duration::seconds(4), in(13), in(5));
  // The key is published directly and not through armPassAlert, so this test schedules no
  // reminder. The run below is given the same key, so the panel and the run agree on the pass.
  armedPassNotifier().setValue(passShootKeyOf(pass));
  reconcileShootRun(passShootKeyOf(pass), camera, plan);
  auto* panel = show(new PassCameraPanel(inputs(true, true, plan), &navigator));
  EXPECT_FALSE(highlight(panel)->isHighlighted());
  settle(std::chrono::milliseconds(5'000));  // the first frame starts
  // Now at 5.5 s, inside the first frame. Settling in two steps lets the run start the frame at 5
  // s before time moves on.
  settle(std::chrono::milliseconds(500));
  EXPECT_TRUE(highlight(panel)->isHighlighted());
  // 5.5 + 3.6 = 9.1 s, in the gap from 9 to 9.8 s, where the border must fall back.
  settle(std::chrono::milliseconds(3'600));  // 9.1 s: between frames
  EXPECT_FALSE(highlight(panel)->isHighlighted());
  settle(std::chrono::milliseconds(1'200));  // 10.3 s: the second frame
  EXPECT_TRUE(highlight(panel)->isHighlighted());
  // 14.3 s, past the end of the second frame at 13.8 s.
  settle(std::chrono::milliseconds(4'000));  // done
  EXPECT_FALSE(highlight(panel)->isHighlighted());
}

TEST_F(PassShootPanelsTest, TheSummaryCautionsWhenFramesOutlastTheSafeExposure) {
  // One 40 s frame from 0 to 40 s covers the whole span, and 40 s is above the safe 25 s passed to
  // the card, so the caution names both numbers.
  const StationPassShotPlan bulb = buildPassShotPlan(base::Duration::seconds(40), in(40), in(0));
  auto* single = show(new PassPlanSummaryCard(bulb, 25, &navigator));
  EXPECT_EQ(labels(single, "passPlanHeadline"), (std::vector<QString>{"1 bulb frame"}));
  EXPECT_EQ(labels(single, "passPlanLine"), (std::vector<QString>{"One 40s exposure covers the whole pass."}));
  EXPECT_EQ(labels(single, "passPlanCaution"),
            (std::vector<QString>{"40s exceeds the ~25s safe exposure at your current ISO/aperture — the foreground "
                                  "may overexpose."}));
  EXPECT_TRUE(single->grab().save(common::testing::snapshotDir() + "/pass_plan_summary_caution.png"));

  // With 0.8 s between frames they start at 0, 20.8 and 41.6 s; the second ends at 40.8 s, short
  // of 50, so a third is needed. Each lasts 20 s, below the safe 25 s, so there is no caution.
  const StationPassShotPlan split = buildPassShotPlan(base::Duration::seconds(20), in(50), in(0));
  auto* frames = show(new PassPlanSummaryCard(split, 25, &navigator));
  EXPECT_EQ(labels(frames, "passPlanHeadline"), (std::vector<QString>{"3 bulb frames"}));
  EXPECT_TRUE(labels(frames, "passPlanCaution").empty());
}

TEST_F(PassShootPanelsTest, TheChecklistShrinksToItsTitle30SecondsBeforeTheFirstFrame) {
  camera::activeCaptureSource().setValue(camera);
  const StationPass pass = testing::nightPass(in(36), 60);
  armedPassNotifier().setValue(passShootKeyOf(pass));
  // The first frame starts at 31 s, 5 s before the pass becomes visible, and the plan runs to its
  // end at 96 s. At time 0 the first frame is thus 31 s away, one second outside the limit.
  reconcileShootRun(passShootKeyOf(pass), camera, buildPassShotPlan(base::Duration::seconds(30), in(96), in(31)));
  auto* panel = show(new PassChecklistPanel(base::Duration::seconds(10), currentShootRun(), &navigator));
  EXPECT_TRUE(panel->showsItems());
  EXPECT_EQ(labels(panel, "checklistItem").size(), 4u);
  EXPECT_EQ(labels(panel, "checklistItem")[0], "Set the camera to Bulb, f/8, and ISO 100.");
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/pass_checklist.png"));
  // Exactly 30 s before the first frame the items are already hidden, so the limit itself belongs
  // to the short form.
  settle(std::chrono::milliseconds(1'000));  // 30 s before
  EXPECT_FALSE(panel->showsItems());
  EXPECT_EQ(labels(panel, "passChecklistTitle"), (std::vector<QString>{"Before you shoot"}));
}

TEST_F(PassShootPanelsTest, TheTimeNudgeStepsByATenthWithinTenSeconds) {
  struct Case {
    double value;
    const char* shown;
    bool dim;
    double minus, plus;
  };
  // The cases cover zero, a plain step, both ends and a value within a step of the end. From 9.95
  // a step up would give 10.05 and is held at 10; at -10 and 10 the outward step reports the same
  // value again. The double 9.95 lies just below that decimal, so it is shown as +9.9.
  for (const Case& c : {Case{0, "+0.0 s", true, -0.1, 0.1}, Case{-0.3, "-0.3 s", false, -0.4, -0.2},
                        Case{-10, "-10.0 s", false, -10, -9.9}, Case{9.95, "+9.9 s", false, 9.85, 10},
                        Case{10, "+10.0 s", false, 9.9, 10}}) {
    std::vector<double> reported;
    auto* nudge = show(new TimeNudgeControl(c.value, [&](double v) { reported.push_back(v); }, &navigator));
    EXPECT_EQ(nudge->valueText(), c.shown) << c.value;
    const auto& colours = platform::ui::Theme::of(nudge).colors();
    // The value is dimmed at zero alone, where no shift is applied.
    EXPECT_EQ(nudge->valueColour(), c.dim ? colours.dimText : colours.text) << c.value;
    // Both clicks start from the value given at construction, since the control reports a new
    // value without taking it over: from 0 they report -0.1 and 0.1, and not -0.1 and 0.
    nudge->minusButton()->click();
    nudge->plusButton()->click();
    ASSERT_EQ(reported.size(), 2u);
    // Tenths are not exact in binary, so the results are compared with a small tolerance.
    EXPECT_NEAR(reported[0], c.minus, 1e-9) << c.value;
    EXPECT_NEAR(reported[1], c.plus, 1e-9) << c.value;
    delete nudge;
  }
}

TEST_F(PassShootPanelsTest, TheTestShotHoldsTheShutterForTheTestExposure) {
  camera::activeCaptureSource().setValue(camera);
  // No run is passed in, so the test shot does not depend on a planned pass; the 10 s given here
  // is how long the shutter is held.
  auto* panel = show(new PassChecklistPanel(base::Duration::seconds(10), nullptr, &navigator));
  auto* button = panel->findChild<QPushButton*>("testShotButton");
  ASSERT_NE(button, nullptr) << "a connected camera gets the test-shot button";
  button->click();
  settle();
  EXPECT_EQ(button->text(), "Firing…");
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"press"}));
  button->click();  // a second tap while firing does nothing
  // At 9.9 s the shutter is still held and the second tap has added no press; the next 200 ms pass
  // the 10 s mark and bring the release.
  settle(std::chrono::milliseconds(9'900));
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"press"}));
  settle(std::chrono::milliseconds(200));
  EXPECT_EQ(camera->calls, (std::vector<std::string>{"press", "release"}));
  EXPECT_EQ(button->text(), "Test shot");

  // No time passes after this tap, so the idle label must come back from the failure itself and
  // not from the end of the exposure.
  camera->pressFails = true;
  button->click();
  settle();
  EXPECT_EQ(button->text(), "Test shot") << "a shutter that cannot be pressed returns to the idle label";
}

TEST_F(PassShootPanelsTest, TheShootClockShowsTheTimeAnewEachSecond) {
  // The row's clock reads this variable by reference, so changing it later is enough to give the
  // row a new time.
  base::DateTime now = base::DateTime::utc(2026, 3, 1, 21, 15, 7);
  const auto synced = [](std::int64_t ms) { return QString("within %1 ms of the network's time").arg(ms); };
  auto* row = show(new ShootClockRow([&] { return now; }, 0.85, synced, "checking the clock…",
                                     "device clock (not checked)", &navigator));
  const QString first = row->timeText();
  EXPECT_TRUE(first.contains("07")) << first.toStdString();
  now = now.add(base::Duration::seconds(5));
  // This waits in real time, up to 3 s, until the row reads its clock again; 7 s plus 5 s then
  // shows as 12.
  EXPECT_TRUE(QTest::qWaitFor([&] { return row->timeText() != first; }, 3000)) << "the row follows its clock";
  EXPECT_TRUE(row->timeText().contains("12")) << row->timeText().toStdString();

  // Too narrow for the whole state: one line cut with an ellipsis.
  row->resize(110, row->height());
  settle();
  const QList<QLabel*> texts = row->findChildren<QLabel*>();
  // The row has two labels, the time and after it the state, so the last one is the text that gets
  // cut.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts.back()->text().endsWith(QChar(0x2026))) << texts.back()->text().toStdString();
  EXPECT_TRUE(row->stateText().startsWith("within")) << "the whole text is kept";
}

TEST_F(PassShootPanelsTest, ATimedCaptureWaitsForAFreeDeviceAndEndsEvenWhenItsStopFails) {
  std::vector<std::string> calls;
  // The device starts out busy. The button asks through a callback, so the later change to false
  // takes effect at the next click without a new button.
  bool busy = true;
  auto* button = show(new TimedCaptureButton(
      {.start = [&]() -> QCoro::Task<> {
         calls.push_back("start");
         co_return;
       },
       .stop = [&]() -> QCoro::Task<> {
         calls.push_back("stop");
         throw std::runtime_error("link lost");
         // Not reached after the throw, but it makes the lambda a coroutine: the error then
         // travels in the task and appears when it is awaited, where a plain function would throw
         // from the call itself.
         co_return;
       },
       .captureDuration = base::Duration::seconds(2),
       .deviceBusy = [&] { return busy; },
       .label = "Capture",
       .capturingLabel = "Capturing…"},
      &navigator));
  button->button()->click();
  settle();
  EXPECT_TRUE(calls.empty()) << "a busy device takes no capture";
  EXPECT_FALSE(button->capturing());

  busy = false;
  button->button()->click();
  settle();
  EXPECT_TRUE(button->capturing());
  EXPECT_EQ(button->button()->text(), "Capturing…");
  // Just past the 2 s capture, so the stop has been called once and has failed. The button must
  // still return to its idle state, or it could not be used again.
  settle(std::chrono::milliseconds(2'100));
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FALSE(button->capturing()) << "a failed stop still ends the capture";
  EXPECT_EQ(button->button()->text(), "Capture");
}

}  // namespace
}  // namespace orvane::aerospace
