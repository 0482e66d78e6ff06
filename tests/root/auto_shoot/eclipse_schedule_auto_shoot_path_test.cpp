// Auto Shoot in the started application: the virtual camera connected from
// the camera-remote page, the camera pin placed where it is noon, an eclipse
// schedule opened by its route, Auto Shoot confirmed and the alerts started,
// and the card counting the frames the camera takes, for a user with and
// without the staff tools.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/remote/ui/camera_first_use_notice.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "common/backend/ports.h"
#include "common/context/planning_context.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "map/pins/home_map_pins.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

class EclipseScheduleAutoShootPathTest : public orvane::testing::AppStartTest,
                                         public ::testing::WithParamInterface<bool> {
 protected:
  QSize viewSize() const override { return {520, 1400}; }
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    platform::Preferences::instance().setBool(camera::kCameraFirstUseNoticeShownKey, true);
    common::exposureSettings().resetForTesting();
    orvane::testing::AppStartTest::SetUp();
    // The virtual camera is a staff tool.
    staff.emplace(common::backendUserDataPort, [](auto& port) {
      port.signedInUser = [] { return common::SignedInUser{.objectId = "staff", .level = 30}; };
    });
    settle();
  }
  void TearDown() override {
    orvane::testing::runTask(camera::CameraConnectionManager::instance().disconnectAllCameras());
    staff.reset();
    map::cameraPinLocation().setValue(std::nullopt);
    orvane::testing::AppStartTest::TearDown();
    common::exposureSettings().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(camera::kCameraFirstUseNoticeShownKey);
  }
  template <typename T = QWidget>
  T* find(const char* name) const {
    return view->findChild<T*>(QString::fromLatin1(name));
  }
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }
  bool settleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return orvane::testing::runLoopUntil(
        [&] {
          settle();
          return done();
        },
        limit);
  }

  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> staff;
};

TEST_P(EclipseScheduleAutoShootPathTest, AutoShootConfirmedOnTheVirtualCameraCountsItsFramesOnTheCard) {
  const bool staffRun = GetParam();
  // The camera remote connects the virtual camera; it becomes the capture source.
  platform::runDetached(common::openCameraRemotePage(currentPage(), true));
  ASSERT_TRUE(settleUntil([this] { return dynamic_cast<camera::CameraRemotePage*>(currentPage()) != nullptr; }));
  click(find("hardwareButton"));
  ASSERT_TRUE(settleUntil([this] {
    QPushButton* row = find<QPushButton>("hardwareKind_virtual");
    return row != nullptr && row->isVisible();
  }));
  click(find<QPushButton>("hardwareKind_virtual"));
  ASSERT_TRUE(settleUntil([this] { return find("hardwareKindSheet") == nullptr; }));
  auto& manager = camera::CameraConnectionManager::instance();
  ASSERT_TRUE(settleUntil([&] { return manager.driver() != nullptr; }));
  ASSERT_TRUE(settleUntil([] { return planning::currentEclipseCameraLink().has_value(); }));
  ASSERT_NE(camera::activeCaptureSource().value(), nullptr);
  EXPECT_TRUE(camera::activeCaptureSource().value()->connected());
  root->navigator().pop();
  settle();
  // Without the staff tools the schedule's run has no hooks; with them it plans and meters each shot.
  if (!staffRun) staff.reset();

  // The camera pin where it is local noon: the planning place follows it, and the frames are short.
  const base::DateTime now = common::syncedNowUtc();
  const double hour = static_cast<double>(now.millisecondsSinceEpoch() % 86'400'000) / 3'600'000.0;
  const common::GeoPoint noon{0.0, std::remainder((12.0 - hour) * 15.0, 360.0)};
  map::cameraPinLocation().setValue(noon);
  ASSERT_TRUE(settleUntil([&] { return common::PlanningContext::instance().place().value() == noon; }));
  common::exposureSettings().genericInterval.setValue(4);
  nlohmann::json times = nlohmann::json::array();
  for (int i = 0; i < 4; ++i) times.push_back(now.millisecondsSinceEpoch() + 4'000 + i * 4'000);
  platform::runDetached(root->navigator().pushNamed(
      planning::kEclipseScheduleRoute, {{"title", "Auto Shoot"}, {"times", times}, {"intervalMs", 4'000}}));
  ASSERT_TRUE(settleUntil([this] { return dynamic_cast<planning::EclipseSchedulePage*>(currentPage()) != nullptr; }));
  auto* page = dynamic_cast<planning::EclipseSchedulePage*>(currentPage());
  ASSERT_TRUE(settleUntil(
      [&] { return find<QPushButton>("autoShootStart") && find<QPushButton>("autoShootStart")->isEnabled(); }));

  // Auto Shoot asks first, then is armed; the alerts open its window.
  click(find<QPushButton>("autoShootStart"));
  ASSERT_TRUE(settleUntil([this] { return find<QPushButton>("autoShootConfirmStart") != nullptr; }));
  snapshot("app_auto_shoot_confirm");
  // Groups the cadence cannot keep apart ask for the acknowledgement first.
  if (auto* acknowledge = find<QCheckBox>("autoShootAcknowledge")) click(acknowledge);
  click(find<QPushButton>("autoShootConfirmStart"));
  ASSERT_TRUE(settleUntil([&] { return page->state().runController().armed; }));
  click(find<QToolButton>("alertsToggle"));
  ASSERT_TRUE(settleUntil([this] { return find<QPushButton>("remindersStart") != nullptr; }));
  click(find<QPushButton>("remindersStart"));
  ASSERT_TRUE(settleUntil([&] { return page->state().runController().runner() != nullptr; }));
  EXPECT_NE(dynamic_cast<planning::ShootPlanRunner*>(page->state().runController().runner()), nullptr);

  // The camera takes the first frame and the card counts it: a daylight frame, as planned.
  auto* body = dynamic_cast<camera::VirtualCamera*>(manager.driver().get());
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(settleUntil(
      [&] {
        const auto* card = page->autoShootStatusCard();
        return card != nullptr && !card->rowTexts().isEmpty() && card->rowTexts().front().startsWith("1 / 4");
      },
      // A loaded machine may start the run past the first slot; the next follows 4 s later.
      std::chrono::seconds(30)))
      << (page->autoShootStatusCard() ? page->autoShootStatusCard()->rowTexts().join(" | ").toStdString() : "no card");
  EXPECT_EQ(body->framesExposed(), 1);
  const auto* runner = dynamic_cast<planning::ShootPlanRunner*>(page->state().runController().runner());
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(runner->lastFired().has_value());
  EXPECT_LT(runner->lastFired()->shutterSeconds, 0.1) << "the noon sky of the pin's place";
  EXPECT_EQ(common::PlanningContext::instance().place().value(), noon) << "the place stays on the pin";
  snapshot(staffRun ? "app_auto_shoot_counting_staff" : "app_auto_shoot_counting");

  // Turned off: the run ends.
  click(find<QPushButton>("autoShootStart"));
  EXPECT_FALSE(page->state().runController().armed);
  ASSERT_TRUE(settleUntil([&] { return !page->state().runController().stopPending(); }));
  root->navigator().pop();
  settle();
}

INSTANTIATE_TEST_SUITE_P(StaffAndUser, EclipseScheduleAutoShootPathTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Staff") : std::string("User");
                         });

}  // namespace
}  // namespace orvane::root
