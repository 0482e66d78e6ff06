// The shutter button: what it shows for each state of the camera and the
// interval run, which gestures it hands on, and the control bar acting on
// its taps, holds and drags.
#include "camera/remote/ui/shutter_button.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/capture/capture_run_controller.h"
#include "camera/remote/camera_control_bar_state.h"
#include "camera/remote/camera_remote_page_state.h"
#include "camera/remote/ui/round_capture_button.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
using base::Duration;

// Keeps one button in a small window, next to a capture run whose fields the tests write directly.
// Time stands still unless a test moves it: the button reads the fixed "now", and animations
// advance through animationClock.
class ShutterButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::Theme::application();
    // With the background filled, the grabbed pictures show the button on a painted surface.
    root.setAutoFillBackground(true);
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&root, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    root.resize(120, 90);
  }
  // The run is disposed here, before the members are destroyed, while the clock it points to still
  // exists.
  void TearDown() override { disposeCaptureRunController(*run); }

  // The first call builds the button, later calls hand new parameters to the same widget, so a
  // test can watch it change from one state to the next. Any "now" in the given parameters is
  // replaced by the fixture's frozen time, which makes elapsed and remaining times exact.
  ShutterButton* show(ShutterButtonParams params) {
    params.now = [this] { return now; };
    if (button == nullptr) {
      button = new ShutterButton(std::move(params), &root);
      // Centred: 60 by 60 in a window of 120 by 90 leaves 30 at each side and 15 above and below.
      button->setGeometry(30, 15, 60, 60);
      root.show();
    } else {
      button->setParams(std::move(params));
    }
    return button;
  }
  // Most checks look at what the shutter button passed to its inner round button, not at pixels.
  // The reference is to be read afresh after each show().
  const RoundCaptureButtonParams& round() const { return button->round()->params(); }
  void snapshot(const std::string& name) {
    EXPECT_TRUE(root.grab().save(common::testing::snapshotDir() + "/shutter_" + QString::fromStdString(name) + ".png"));
  }
  // Presses at the centre, moves once by dy and lets go there. Window coordinates grow downwards,
  // so a negative dy is an upward drag; fractions of a pixel are cut off.
  void drag(double dy) {
    QWidget* target = button->round();
    const QPoint centre = target->rect().center();
    QTest::mousePress(target, Qt::LeftButton, {}, centre);
    QTest::mouseMove(target, centre + QPoint(0, static_cast<int>(dy)));
    QTest::mouseRelease(target, Qt::LeftButton, {}, centre + QPoint(0, static_cast<int>(dy)));
  }

  // Declared ahead of the window, so it is destroyed after the window and the button in it.
  platform::ui::ManualAnimationClock animationClock;
  orvane::testing::ManualCameraClock cameraClock;
  // The callbacks do nothing: the first returns no value, the wait finishes at once. The run keeps
  // a pointer to cameraClock, which therefore has to be declared before it.
  std::shared_ptr<CaptureRunController> run = std::make_shared<CaptureRunController>(
      [] { return std::nullopt; }, [](Duration) -> QCoro::Task<> { co_return; }, [] {}, &cameraClock);
  // Taken once when the fixture is built; it does not follow cameraClock afterwards.
  DateTime now = DateTime::fromMicrosecondsSinceEpoch(cameraClock.nowMicros(), true);
  QWidget root;
  ShutterButton* button = nullptr;
};

TEST_F(ShutterButtonTest, TheCentreRingAndStopStateFollowTheCameraAndTheRun) {
  // Puts the run into a given state by writing its fields, without starting it. The next frame is
  // given as time from now and the exposure as time already elapsed; an empty value clears the
  // field.
  const auto set = [this](IntervalShootPhase phase, CaptureSchedule schedule, std::int64_t framesDone,
                          std::optional<Duration> nextIn, std::optional<Duration> exposingFor) {
    run->phase = phase;
    run->schedule = schedule;
    run->framesDone = framesDone;
    run->nextFireTime = nextIn ? std::optional(now.add(*nextIn)) : std::nullopt;
    run->exposureStart = exposingFor ? std::optional(now.subtract(*exposingFor)) : std::nullopt;
  };
  const CaptureSchedule fifty{.gapSeconds = 5, .exposureSeconds = 10, .frameCount = 50};
  // A frame count of 0 stands for a run without an end, for which no share can be worked out and
  // no ring is expected.
  const CaptureSchedule unlimited{.gapSeconds = 5, .frameCount = 0};
  const CaptureSchedule quick{.gapSeconds = 0.5, .frameCount = 20};
  // The order of the cases matters. Those with an empty runState keep the run as the case before
  // left it: "held" to "recording" use the idle run of "ready", and "interval armed while running"
  // needs the waiting run of "waiting 99 s".
  const struct {
    const char* name;
    std::function<void()> runState;
    ShutterButtonParams params;
    // Empty when a text or the record mark takes the centre.
    std::string icon;
    // A manual exposure shows tenths below a minute: 12.34 s gives "12.3", 59.95 s gives "60.0",
    // and from 60 s on it reads "1:00". A countdown rounds up to the larger unit: 99 s is "99",
    // 100 s is 1.67 minutes and gives "2m", 5941 s is just over 99 minutes and gives "2h". A frame
    // being exposed counts whole elapsed seconds, so 4.5 s gives "4".
    QString text;
    // The two are independent: a held exposure is in hold mode without the stop look, a latched
    // one has both, and a running interval has only the stop look.
    bool stop, hold;
    // The share of frames done, such as 10 of 50 for 0.2, capped at 1.0 when 60 of 50 are
    // reported. While a timed frame is exposing it is the share of that exposure: 4.5 s of 10 s is
    // 0.45. No value means no ring, which differs from a ring at 0.0.
    std::optional<double> ring;
    // Whether the hold gestures are handed on. They are withheld during an active run, a recording
    // and a latched exposure; an armed mode keeps them.
    bool holdCallbacks;
  } cases[] = {
      {"ready",
       [&] { set(IntervalShootPhase::idle, fifty, 0, {}, {}); },
       {},
       "photo_camera",
       "",
       false,
       false,
       {},
       true},
      {"held",
       [] {},
       {.exposureStart = now.subtract(Duration::milliseconds(12'340))},
       "",
       "12.3",
       false,
       true,
       {},
       true},
      {"latched",
       [] {},
       {.exposureStart = now.subtract(Duration::milliseconds(59'950)), .timedExposureRunning = true},
       "",
       "60.0",
       true,
       true,
       {},
       false},
      {"latched a minute",
       [] {},
       {.exposureStart = now.subtract(Duration::seconds(60)), .timedExposureRunning = true},
       "",
       "1:00",
       true,
       true,
       {},
       false},
      {"movie armed", [] {}, {.movieArmed = true}, "", "", true, false, {}, true},
      {"interval armed", [] {}, {.intervalArmed = true}, "timer", "", false, false, {}, true},
      {"recording", [] {}, {.recording = true}, "stop", "", true, false, {}, false},
      {"waiting 99 s",
       [&] { set(IntervalShootPhase::waiting, fifty, 0, Duration::seconds(99), {}); },
       {},
       "",
       "99",
       true,
       false,
       0.0,
       false},
      {"interval armed while running", [] {}, {.intervalArmed = true}, "stop", "", true, false, 0.0, false},
      {"gap 100 s",
       [&] { set(IntervalShootPhase::gap, fifty, 10, Duration::seconds(100), {}); },
       {},
       "",
       "2m",
       true,
       false,
       0.2,
       false},
      {"gap 5941 s",
       [&] { set(IntervalShootPhase::gap, fifty, 60, Duration::seconds(5941), {}); },
       {},
       "",
       "2h",
       true,
       false,
       1.0,
       false},
      {"exposing",
       [&] { set(IntervalShootPhase::firing, fifty, 10, {}, Duration::milliseconds(4'500)); },
       {},
       "",
       "4",
       true,
       false,
       0.45,
       false},
      {"firing",
       [&] { set(IntervalShootPhase::firing, fifty, 10, {}, {}); },
       {},
       "photo_camera",
       "",
       true,
       false,
       0.2,
       false},
      {"unlimited",
       [&] { set(IntervalShootPhase::gap, unlimited, 7, Duration::seconds(3), {}); },
       {},
       "",
       "3",
       true,
       false,
       {},
       false},
      {"quick gap",
       [&] { set(IntervalShootPhase::gap, quick, 5, Duration::milliseconds(400), {}); },
       {},
       "photo_camera",
       "",
       true,
       false,
       0.25,
       false},
      {"finished",
       [&] { set(IntervalShootPhase::finished, fifty, 50, {}, {}); },
       {},
       "photo_camera",
       "",
       false,
       false,
       {},
       true},
  };
  for (const auto& c : cases) {
    // The run must be in its state before show(), since the parameters are worked out from it
    // there.
    c.runState();
    // A copy, because the table is const and show() moves from what it is given.
    ShutterButtonParams params = c.params;
    params.run = run;
    params.onTap = [] {};
    params.onHoldStart = [] {};
    params.onHoldEnd = [] {};
    show(std::move(params));
    EXPECT_EQ(round().content.icon, c.icon) << c.name;
    EXPECT_EQ(round().content.text, c.text) << c.name;
    EXPECT_EQ(round().stopState, c.stop) << c.name;
    EXPECT_EQ(round().holdMode, c.hold) << c.name;
    // Stops the test on a mismatch, because the next line reads the value behind the optional.
    ASSERT_EQ(round().progress.has_value(), c.ring.has_value()) << c.name;
    if (c.ring) EXPECT_NEAR(*round().progress, *c.ring, 1e-9) << c.name;
    EXPECT_EQ(static_cast<bool>(round().onHoldStart), c.holdCallbacks) << c.name;
    EXPECT_EQ(static_cast<bool>(round().onHoldEnd), c.holdCallbacks) << c.name;
    EXPECT_TRUE(round().onTap) << c.name << ": the tap always stays";
    // isVisible() is true only when the window is shown too, which the first show() took care of.
    // Plain recording without an armed movie has the stop icon instead of the mark.
    EXPECT_EQ(button->recordIndicator()->isVisible(), std::string(c.name) == "movie armed") << c.name;
    std::string file = c.name;
    std::replace(file.begin(), file.end(), ' ', '_');
    snapshot(file);
  }
}

TEST_F(ShutterButtonTest, TheRecordMarkTurnsFromCircleToSquareWhileRecording) {
  show({.movieArmed = true});
  RecordIndicator* mark = button->recordIndicator();
  EXPECT_DOUBLE_EQ(mark->side(), 15.0);
  // A radius of 8 is more than half of the side of 15, so the mark is a full circle.
  EXPECT_DOUBLE_EQ(mark->cornerRadius(), 8.0);
  // movieArmed stays set, so the record mark remains in the centre and can change shape. The same
  // widget receives the parameters, which is what starts the animation.
  show({.recording = true, .movieArmed = true});
  animationClock.advance(80ms);
  // After 80 ms the side lies strictly between its two ends, so the change is gradual and not a
  // jump.
  EXPECT_GT(mark->side(), 12.0);
  EXPECT_LT(mark->side(), 15.0);
  animationClock.advance(100ms);
  // 180 ms in all have passed and the end values are reached: a side of 12 with slightly rounded
  // corners.
  EXPECT_DOUBLE_EQ(mark->side(), 12.0);
  EXPECT_DOUBLE_EQ(mark->cornerRadius(), 3.0);
  snapshot("recording_mark");
}

TEST_F(ShutterButtonTest, VerticalDragsGoToTheControlBarButNotDuringATimedExposure) {
  std::vector<std::string> calls;
  // Builds the same callbacks for both halves of the test; only the timed exposure differs, given
  // by its start and its flag together.
  const auto params = [&calls](bool timed) {
    return ShutterButtonParams{
        .exposureStart = timed ? std::optional(DateTime::utc(2023, 1, 3, 20, 59, 0)) : std::nullopt,
        .timedExposureRunning = timed,
        .onTap = [&calls] { calls.push_back("tap"); },
        .onDragStart = [&calls] { calls.push_back("start"); },
        .onDragUpdate = [&calls](double dy) { calls.push_back(std::to_string(int(dy))); },
        .onDragEnd = [&calls] { calls.push_back("end"); }};
  };
  show(params(false));
  drag(-40);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "-40", "end"})) << "a drag is no tap";
  calls.clear();
  QTest::mouseClick(button->round(), Qt::LeftButton, {}, button->round()->rect().center());
  // A click without movement still opens and closes a drag around the press, and the tap comes
  // last. Code behind onDragStart therefore has to cope with a drag that never moves.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "tap"})) << "the drag starts on pointer down";
  calls.clear();
  show(params(true));
  drag(-40);
  QTest::mouseClick(button->round(), Qt::LeftButton, {}, button->round()->rect().center());
  // One entry for both gestures: the drag left no trace, and the click arrived without the start
  // and end around it.
  EXPECT_EQ(calls, (std::vector<std::string>{"tap"}));
}

// The control bar over a page without a camera: the gestures reach its
// shutter side, whose refusals are logged.
TEST_F(ShutterButtonTest, TheControlBarArmsFromThirtyPixelsAndTakesTapsAndHolds) {
  common::HardwareLeaseRegistry hardware;
  // The manager keeps pointers to the clock and the hardware registry, so both are declared before
  // it. Nothing is connected in this test.
  CameraConnectionManager manager{CameraConnectionServices{&cameraClock, &hardware}};
  std::vector<std::string> failures;
  CameraRemotePageState page{{.manager = &manager,
                              .captureRuns = run,
                              .clock = &cameraClock,
                              .showActionFailed = [&failures](std::exception_ptr error) {
                                failures.push_back(platform::describeError(error));
                              }}};
  page.initPage(true);
  // Each change in the bar derives new parameters and gives them to the button, closing the loop
  // from gesture to picture. The callback uses the button pointer, which is null until show() on
  // the next line.
  CameraControlBarState bar(page, [&] { button->setParams(shutterButtonParams(bar, false, false, run)); });
  show(shutterButtonParams(bar, false, false, run));
  bar.initShutterButton();

  QWidget* target = button->round();
  const QPoint centre = target->rect().center();
  // The limits are tested from both sides: 29 pixels arm nothing in either direction, 30 up arm
  // the interval and 30 down arm the movie.
  for (const auto& [dy, interval, movie] : {std::tuple{-29, false, false}, std::tuple{-30, true, false},
                                            std::tuple{29, false, false}, std::tuple{30, false, true}}) {
    QTest::mousePress(target, Qt::LeftButton, {}, centre);
    // Right after the press the value may still be 0, since the animation clock has not moved; a
    // running animation counts as well.
    EXPECT_GT(bar.pressAnimation().value() + (bar.pressAnimation().isAnimating() ? 1 : 0), 0) << "it shrinks";
    QTest::mouseMove(target, centre + QPoint(0, dy));
    EXPECT_EQ(bar.intervalArmed(), interval) << dy;
    EXPECT_EQ(bar.movieArmed(), movie) << dy;
    EXPECT_EQ(round().content.icon, interval ? "timer" : movie ? "" : "photo_camera") << dy;
    EXPECT_EQ(button->recordIndicator()->isVisible(), movie) << dy;
    if (dy == -30) snapshot("armed_interval");
    if (dy == 30) snapshot("armed_movie");
    // Back to the middle before letting go: nothing is started.
    QTest::mouseMove(target, centre);
    QTest::mouseRelease(target, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(bar.intervalArmed() || bar.movieArmed());
  }
  // Arming alone must not start the run, not even after both modes were armed once.
  EXPECT_EQ(run->phase, IntervalShootPhase::idle);

  orvane::testing::LogCapture log;
  QTest::mouseClick(target, Qt::LeftButton, {}, centre);
  // The count is 1 in total, so none of the four drags before it fired as a tap.
  EXPECT_EQ(page.flashes(), 1) << "the tap fired";
  // A long press asks the camera to hold; without one it is refused and the press ends.
  QTest::mousePress(target, Qt::LeftButton, {}, centre);
  // Goes 20 ms past the long-press limit, so the hold is recognised without real waiting.
  animationClock.advance(platform::ui::kLongPressTimeout + 20ms);
  // The refusal may arrive at once or only later, so either a press still under way or a failure
  // already noted is accepted.
  EXPECT_TRUE(bar.pressStart() || !failures.empty());
  QTest::mouseRelease(target, Qt::LeftButton, {}, centre);
  // One entry only: the hold was refused through showActionFailed, while the earlier tap reported
  // nothing there.
  EXPECT_EQ(failures, std::vector<std::string>{"not connected"});
  EXPECT_FALSE(bar.pressStart());
  EXPECT_EQ(round().content.icon, "photo_camera");
  bar.disposeShutterButton();
  // The button's parameters lead back to the bar, a local that dies before the fixture's window.
  // So the button is deleted here, and the pointer cleared, after the bar let go of its shutter
  // side and before the page is disposed.
  delete std::exchange(button, nullptr);
  page.disposePage();
}

}  // namespace
}  // namespace orvane::camera
