/*
 * Drives the Auto Shoot button host inside a real window with a navigator, from deciding whether a
 * button appears to the page a press opens. The host asks a callback for the schedule when it
 * builds, and it builds again when the active capture source changes, so the tests swap sources to
 * make a new schedule show. The capture source, the actions port and the exposure settings are
 * shared by the whole process, so the fixture resets them after each test.
 */
#include "planning/sequencer/ui/schedule_auto_shoot_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/ui/auto_shoot_button.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/recording_capture_source.h"

namespace orvane::planning {
namespace {

// Thirty frames a minute apart from `start`.
ShootScheduleRequest windowFrom(base::DateTime start) {
  // The first frame is at `start` and the last 29 minutes later, so a window begun two hours ago
  // ended 91 minutes ago.
  ShootScheduleRequest request{.title = "Partial phase", .interval = base::Duration::seconds(60)};
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

class ScheduleAutoShootButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    // Localization is provided on the window before any child is built, so widgets below it can
    // look up their texts.
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(420, 640);
    navigator_ = new platform::ui::Navigator(window_.get());
    navigator_->resize(window_->size());
    home_ = new QWidget;
    window_->show();
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(home_, platform::ui::RouteSettings{.name = "home"})));
    settle();
  }
  void TearDown() override {
    // The window goes first. The schedule callbacks refer to locals of a test body that has
    // already ended, so no host under the window may rebuild when the source is cleared below.
    window_.reset();
    settle();
    camera::activeCaptureSource().setValue(nullptr);
    common::widgets::captureSourceActionsPort.exchange(std::nullopt);
    common::exposureSettings().resetForTesting();
  }
  void settle() {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    // processEvents alone leaves deleteLater requests pending outside a running event loop, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  AutoShootButton* buttonOf(AutoShootButtonHost* host) { return dynamic_cast<AutoShootButton*>(host->button()); }

  std::unique_ptr<QWidget> window_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
};

TEST_F(ScheduleAutoShootButtonTest, ShownWithACaptureSourceAndClosedOnceTheWindowHasPassed) {
  std::optional<ShootScheduleRequest> schedule = windowFrom(common::syncedNow().add(base::Duration::hours(2)));
  // The callback captures `schedule` by reference, so the assignments further down reach the host
  // at its next build.
  AutoShootButtonHost* host = scheduleAutoShootButtonHost([&] { return schedule; }, home_);
  EXPECT_EQ(host->button(), nullptr) << "no source and no way to connect a camera";

  camera::activeCaptureSource().setValue(std::make_shared<testing::RecordingCaptureSource>());
  AutoShootButton* button = buttonOf(host);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->closed());
  EXPECT_EQ(button->text(), "Auto Shoot");

  // Past or missing schedules show at the next build, on a change of source.
  schedule = windowFrom(common::syncedNow().add(base::Duration::hours(-2)));
  // A new source object makes the value change, which triggers the build. The button is then
  // fetched from the host again, because the pointer from the earlier build may no longer be
  // valid.
  camera::activeCaptureSource().setValue(std::make_shared<testing::RecordingCaptureSource>());
  ASSERT_NE(buttonOf(host), nullptr);
  EXPECT_TRUE(buttonOf(host)->closed());
  EXPECT_EQ(buttonOf(host)->text(), "This window has already passed");
  schedule.reset();
  camera::activeCaptureSource().setValue(std::make_shared<testing::RecordingCaptureSource>());
  ASSERT_NE(buttonOf(host), nullptr);
  EXPECT_TRUE(buttonOf(host)->closed());
  // A missing schedule closes the button too but keeps the normal text; the message about a passed
  // window needs a window.
  EXPECT_EQ(buttonOf(host)->text(), "Auto Shoot");
}

TEST_F(ScheduleAutoShootButtonTest, APressPushesTheSchedulesRunnerPage) {
  const ShootScheduleRequest schedule = windowFrom(common::syncedNow().add(base::Duration::hours(2)));
  int connects = 0;
  // With no active source, a way to connect a camera is enough for the button to appear. The
  // counter shows whether a press takes that way.
  common::widgets::captureSourceActionsPort.exchange(
      common::widgets::CaptureSourceActionsPort{.connectCamera = [&connects](QWidget*) { ++connects; }});
  AutoShootButtonHost* host = scheduleAutoShootButtonHost([&] { return schedule; }, home_);
  // The host is placed by hand, 388 = 420 − 2 × 16 wide, and shown explicitly, since a child added
  // to an already visible parent stays hidden until then.
  host->setGeometry(16, 16, 388, 44);
  host->show();
  AutoShootButton* button = buttonOf(host);
  ASSERT_NE(button, nullptr) << "the app can connect a camera";
  settle();
  const QString dir = ::orvane::common::testing::snapshotDir();
  // Saving an image does not create missing directories.
  QDir().mkpath(dir);
  EXPECT_TRUE(window_->grab().save(dir + "/schedule_auto_shoot_button.png"));

  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  settle();
  ASSERT_NE(navigator_->currentRoute(), nullptr);
  EXPECT_EQ(navigator_->currentRoute()->name(), kEclipseScheduleRoute);
  auto* page = dynamic_cast<EclipseSchedulePage*>(navigator_->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().request().title, "Partial phase");
  EXPECT_EQ(page->state().request().plannedTimes, schedule.plannedTimes);
  // The press opens the schedule's page even without a source; it does not start connecting a
  // camera.
  EXPECT_EQ(connects, 0);
}

}  // namespace
}  // namespace orvane::planning
