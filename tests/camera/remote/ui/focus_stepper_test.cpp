/*
 * Checks how taps and drags on the focus strip become step commands, and how the camera's status
 * and refusals come back into what it paints. The fixture connects a fake body before it builds
 * the strip. Tests send mouse events, run the event loop until the drive is idle or the painter
 * shows the expected value, and then compare the steps the body recorded.
 */
#include "camera/remote/ui/focus_stepper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// A body that takes every focus step at once, or refuses them all.
class StepBody : public testing::ScriptedCameraDriver, public CameraFocusControl {
 public:
  StepBody() : ScriptedCameraDriver("Body", CameraBrand::canon) {}

  std::vector<int> steps;
  bool refuses = false;

  CameraFocusControl* focusControl() override { return this; }
  bool canStepFocus() const override { return true; }
  bool manualFocusActive() const override { return true; }
  // A refusal is thrown before the count is recorded, so `steps` holds accepted commands only.
  // Being a coroutine, it delivers the exception to whoever awaits the task.
  QCoro::Task<> stepFocus(int count) override {
    if (refuses) throw FocusDriveRefused("not in MF");
    steps.push_back(count);
    co_return;
  }
};

void snapshot(QWidget& view, const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/focus_panel_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(view.grab().save(dir + "/" + QString::fromStdString(name) + ".png"));
}

class FocusStepperTest : public ::testing::Test {
 protected:
  FocusStepperTest() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    runTask(manager.connectWithDriver([this] { return body; }, CameraLink::usb));
    auto* layout = new QVBoxLayout(&window);
    strip = new FocusStepper(manager, &window);
    layout->addWidget(strip);
    window.resize(300, 60);
    window.show();
  }
  // The strip uses the manager but is a child of the window, which is destroyed after the manager,
  // so it has to be deleted here. The display settings are shared by the whole program, and the
  // units set in one test would otherwise reach the next.
  ~FocusStepperTest() override {
    delete strip;
    common::DisplaySettings::instance().resetForTesting();
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  // Both parts matter: a command may be under way with nothing queued, or steps may be queued
  // before the next command starts.
  bool idle() const { return !strip->drive().state().busy && strip->drive().state().pendingSteps == 0; }

  QWidget window;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<StepBody> body = std::make_shared<StepBody>();
  FocusStepper* strip = nullptr;
};

// The exact middle counts as the forward side, and one pixel to its left steps back. Positions
// come from the strip's real width, since the layout may make it narrower than the window. The
// four taps add up to 1 - 1 + 1 - 1 = 0, hence the phase of 0 at the end.
TEST_F(FocusStepperTest, TapsStepByTheSideOfTheMiddle) {
  const int middle = strip->width() / 2;
  const struct {
    int x;
    int step;
  } cases[] = {{middle, 1}, {middle - 1, -1}, {strip->width() - 2, 1}, {2, -1}};
  for (const auto& c : cases) {
    body->steps.clear();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(c.x, 20));
    ASSERT_TRUE(runLoopUntil([&] { return idle(); }));
    EXPECT_EQ(body->steps, std::vector<int>{c.step}) << c.x << " of " << strip->width();
  }
  EXPECT_DOUBLE_EQ(strip->painter().fields().phase, 0) << "two steps each way";
}

// One jump of 13 pixels becomes two commands of 7 and leaves 1 in the accumulator. Direction and
// accumulator are read before the release, which sets the direction back to 0 but leaves the phase
// where the drag brought it.
TEST_F(FocusStepperTest, AFastDragSendsStepsOfSevenAndItsEndStopsTheDirection) {
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(100, 20));
  QTest::mouseMove(strip, QPoint(113, 20));
  EXPECT_EQ(strip->painter().fields().direction, 1);
  EXPECT_DOUBLE_EQ(strip->drive().state().dragAccumulator, 1);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(113, 20));
  ASSERT_TRUE(runLoopUntil([&] { return idle(); }));
  EXPECT_EQ(body->steps, (std::vector<int>{7, 7}));
  EXPECT_EQ(strip->painter().fields().direction, 0);
  EXPECT_DOUBLE_EQ(strip->painter().fields().phase, 4);
}

// Distances arrive in millimetres: 2500 is 2.5 m or 8.2 ft, and 12000 drops the decimal. Without a
// distance the position is shown as a percentage, and without either the readout is empty.
// Neighbouring rows have different texts, so the wait cannot succeed on the previous row's
// readout.
TEST_F(FocusStepperTest, TheReadoutFollowsTheCameraAndTheDisplayUnits) {
  const struct {
    std::optional<double> distance;
    std::optional<std::int64_t> position;
    common::UnitSystem units;
    std::string text;
    std::string unit;
  } cases[] = {
      {2500, std::nullopt, common::UnitSystem::metric, "2.5", "m"},
      {2500, std::nullopt, common::UnitSystem::us, "8.2", "ft"},
      {12000, std::nullopt, common::UnitSystem::metric, "12", "m"},
      {std::nullopt, 40, common::UnitSystem::metric, "40", "%"},
      {std::nullopt, std::nullopt, common::UnitSystem::metric, "", ""},
  };
  for (const auto& c : cases) {
    common::DisplaySettings::instance().setUnitSystem(c.units);
    CameraStatus status;
    status.focusDistance = c.distance;
    status.focusPosition = c.position;
    body->publish(status);
    ASSERT_TRUE(runLoopUntil([&] { return strip->painter().fields().readoutText == c.text; })) << c.text;
    EXPECT_EQ(strip->painter().fields().readoutUnit, c.unit);
  }
}

// A dimmed strip still follows the camera's distance and still tries the next tap, which is how it
// recovers. The single recorded step shows that the refused one was not sent again later.
TEST_F(FocusStepperTest, ARefusalDimsTheStripUntilAStepGoesThrough) {
  body->refuses = true;
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(250, 20));
  ASSERT_TRUE(runLoopUntil([&] { return strip->painter().fields().unavailable; }));
  CameraStatus status;
  status.focusDistance = 8000;
  body->publish(status);
  ASSERT_TRUE(runLoopUntil([&] { return strip->painter().fields().readoutText == "8.0"; }));
  snapshot(*strip, "strip unavailable");
  body->refuses = false;
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(250, 20));
  ASSERT_TRUE(runLoopUntil([&] { return !strip->painter().fields().unavailable; }));
  EXPECT_EQ(body->steps, std::vector<int>{1});
  snapshot(*strip, "strip");
}

}  // namespace
}  // namespace orvane::camera
