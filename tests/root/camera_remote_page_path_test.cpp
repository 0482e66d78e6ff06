// The camera-remote page as the user reaches it from the home menu's Camera
// entry: the connect panel, the virtual camera's live view, a frame taken
// with the shutter, each panel of the dock, and the disconnect back to the panel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "camera/capture/capture_run_controller.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/remote/ui/camera_control_dock.h"
#include "camera/remote/ui/camera_first_use_notice.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "camera/remote/ui/live_view_area.h"
#include "camera/remote/ui/live_view_frame.h"
#include "camera/remote/ui/live_view_image.h"
#include "camera/remote/ui/round_capture_button.h"
#include "camera/remote/ui/shutter_button.h"
#include "camera/ui/camera_panel_controls.h"
#include "camera/ui/camera_settings_section.h"
#include "common/backend/ports.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// Runs the whole app and drives it with synthesized clicks, from the home menu to a connected
// virtual camera and back. SetUp stores the answers to the start-up questions, starts the app and
// signs in a staff user; the lookups then find pages among the navigator's routes, and settleUntil
// waits for what each click sets going. Preferences and the camera connection manager are
// singletons that outlive a test, so TearDown disconnects the cameras and removes the stored keys
// for the next one.
class CameraRemotePagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 800}; }
  // Both preferences are written before the base SetUp so that they are in place when the app
  // starts. The port is filled after it and released before the base TearDown, so the fill lies
  // wholly within the base fixture's lifetime.
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    // The first-use notice has a test of its own.
    platform::Preferences::instance().setBool(camera::kCameraFirstUseNoticeShownKey, true);
    orvane::testing::AppStartTest::SetUp();
    // The virtual camera is a staff tool.
    staff.emplace(common::backendUserDataPort, [](auto& port) {
      port.signedInUser = [] { return common::SignedInUser{.objectId = "staff", .level = 30}; };
    });
    settle();
  }
  // Undoes SetUp in reverse: the disconnect is run to its end while the app is still up, then the
  // port fill goes, then the app, and the preference keys last.
  void TearDown() override {
    orvane::testing::runTask(camera::CameraConnectionManager::instance().disconnectAllCameras());
    staff.reset();
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(camera::kCameraFirstUseNoticeShownKey);
  }
  // The home page sits two layers inside its route: the split's map is the privacy gate, and the
  // gate's content is the page. A split whose map is no gate is passed over; null comes back when
  // no route fits or the gate holds something else.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  // Searches the routes from the navigator's list rather than the current page alone. Null means
  // that no route holds the page, which the notice test uses to wait for its removal.
  camera::CameraRemotePage* cameraPage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      if (auto* page = dynamic_cast<camera::CameraRemotePage*>(route->page())) return page;
    }
    return nullptr;
  }
  // Settles before each check, so the condition sees the state after pending work. The condition
  // may run many times, so it must bear repeating; the result has to be asserted by the caller.
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      settle();
      return done();
    });
  }

  // Opens the page from the home menu's Camera entry.
  camera::CameraRemotePage* openFromMenu() {
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("shooting.remote"));
    if (entry == nullptr) return nullptr;
    // The entry may lie outside the visible part of the menu, so it is scrolled in first, and the
    // settle lets the new position take effect before the tap.
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QAbstractButton* tap = entry->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    if (!settleUntil([this] { return cameraPage() != nullptr && cameraPage()->isVisible(); })) return nullptr;
    return cameraPage();
  }
  // A notice that exists but is hidden counts as absent, so the same lookup serves for waiting
  // until it appears and until it has gone.
  QWidget* notice() const {
    QWidget* found = root->findChild<QWidget*>(QStringLiteral("cameraFirstUseNotice"));
    return found != nullptr && found->isVisible() ? found : nullptr;
  }

  // Optional so that the fill can begin in SetUp and end in TearDown; as a plain member it would
  // last until the fixture's destructor, after the base TearDown.
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> staff;
};

// The first visit tells the user that camera connection is still in testing
// and where the camera report is; "Got it" closes it for good.
TEST_F(CameraRemotePagePathTest, TheFirstVisitShowsTheTestingNoticeOnce) {
  // Takes back the mark SetUp stored. The app is already running, but the camera page has not been
  // opened yet.
  platform::Preferences::instance().remove(camera::kCameraFirstUseNoticeShownKey);
  camera::CameraRemotePage* page = openFromMenu();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settleUntil([this] { return notice() != nullptr; }));
  auto* title = notice()->findChild<QLabel*>(QStringLiteral("cameraFirstUseNoticeTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Camera connection");
  auto* body = notice()->findChild<QLabel*>(QStringLiteral("cameraFirstUseNoticeBody"));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->text().count(QStringLiteral("\n\n")), 2) << "three paragraphs";
  EXPECT_TRUE(body->text().contains(QStringLiteral("upper-left corner")));
  // The report button it points to is in the upper-left corner.
  auto* report = page->findChild<QWidget*>(QStringLiteral("reportButton"));
  ASSERT_NE(report, nullptr);
  // The button's origin is mapped into the page's coordinates, since its own x is relative to its
  // parent. On a page 480 wide it must start left of 240.
  EXPECT_LT(report->mapTo(page, QPoint(0, 0)).x(), page->width() / 2);
  snapshot("app_camera_first_use_notice");
  QTest::mouseClick(notice()->findChild<QPushButton*>(QStringLiteral("cameraFirstUseNoticeClose")), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return notice() == nullptr; }));
  // The stored value is an optional, so a key that was not written fails here just as a stored
  // false would.
  EXPECT_EQ(platform::Preferences::instance().getBool(camera::kCameraFirstUseNoticeShownKey), std::optional(true));

  // The second visit shows the page alone.
  root->navigator().pop();
  // The old page must be off the navigator before the menu is used again, or openFromMenu's wait
  // could be met by the page from the first visit.
  ASSERT_TRUE(settleUntil([this] { return cameraPage() == nullptr; }));
  ASSERT_NE(openFromMenu(), nullptr);
  // The first visit had to wait for the notice, so a check made at once could pass merely because
  // a notice was late. Ten rounds of settling give it time to show.
  for (int frame = 0; frame < 10; ++frame) settle();
  EXPECT_EQ(notice(), nullptr);
}

// Takes the same steps as openFromMenu but asserts each one, so a failure names the step that
// broke.
TEST_F(CameraRemotePagePathTest, TheMenusCameraEntryOpensThePageThatShowsAndShootsTheVirtualCamera) {
  home::HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
  settle();
  auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
  ASSERT_NE(menu, nullptr);
  auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("shooting.remote"));
  ASSERT_NE(entry, nullptr);
  menu->body()->ensureWidgetVisible(entry);
  settle();
  QAbstractButton* tap = entry->tapArea();
  QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
  ASSERT_TRUE(settleUntil([this] { return cameraPage() != nullptr && cameraPage()->isVisible(); }));
  camera::CameraRemotePage* page = cameraPage();
  EXPECT_TRUE(page->connectPanel()->isVisible());
  snapshot("app_camera_remote_connect");

  // The Hardware button's sheet offers the virtual camera to a staff user.
  auto* hardware = page->findChild<QWidget*>(QStringLiteral("hardwareButton"));
  ASSERT_NE(hardware, nullptr);
  QTest::mouseClick(hardware, Qt::LeftButton, {}, hardware->rect().center());
  QPushButton* virtualCamera = nullptr;
  // The button is looked up anew on each round because it may not exist until the sheet is built;
  // the successful round leaves it in virtualCamera for the click.
  ASSERT_TRUE(settleUntil([&] {
    virtualCamera = root->findChild<QPushButton*>(QStringLiteral("hardwareKind_virtual"));
    return virtualCamera != nullptr && virtualCamera->isVisible();
  }));
  EXPECT_EQ(virtualCamera->text(), "Virtual Camera");
  snapshot("app_camera_remote_hardware");
  QTest::mouseClick(virtualCamera, Qt::LeftButton);
  camera::LiveViewImage* image = page->liveView()->panel()->frame()->image();
  // Visibility alone is not enough: the area can be on screen before its first frame, and the
  // snapshot should hold a picture.
  ASSERT_TRUE(settleUntil([&] { return page->liveView()->isVisible() && image->showsFrame(); }));
  snapshot("app_camera_remote_live_view");

  auto& manager = camera::CameraConnectionManager::instance();
  // The cast also proves that the connected driver is the virtual one. This is a raw pointer to an
  // object the driver handle owns, so its last use comes before the disconnect at the end.
  auto* body = dynamic_cast<camera::VirtualCamera*>(manager.driver().get());
  ASSERT_NE(body, nullptr);
  // The shot is detected by a change from this value, so the test does not depend on where the
  // camera starts counting.
  const std::optional<std::int64_t> before = body->captureCount();
  camera::RoundCaptureButton* shutter = page->shutterButton()->round();
  QTest::mouseClick(shutter, Qt::LeftButton, {}, shutter->rect().center());
  ASSERT_TRUE(settleUntil([&] { return body->captureCount() != before; }));

  // The dock under the live view: the exposure values, then each panel from the bar.
  camera::CameraControlDock* dock = page->dock();
  EXPECT_EQ(dock->shownPanel(), camera::DockPanelShown::exposure);
  // ASSERT_NE leaves only this lambda, not the test: a null view is recorded as a failure and not
  // clicked, and the wait after each tap then checks the outcome.
  const auto tapInDock = [&](QWidget* view) {
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
  };
  camera::CameraSettingsStrip* strip = nullptr;
  // The strip is recognised by its C++ type, not by an object name; were there several, the last
  // one found would be used.
  for (QWidget* child : dock->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<camera::CameraSettingsStrip*>(child)) strip = found;
  }
  tapInDock(strip);
  ASSERT_TRUE(settleUntil([&] { return dock->findChild<QWidget*>(QStringLiteral("ridizu_wheel_iso")) != nullptr; }));
  snapshot("app_camera_remote_exposure");
  // Each row gives the tooltip that identifies a toggle, the panel the dock must then report, and
  // the snapshot's name. The last row's panel is the one still open when the loop ends.
  const struct {
    const char* tooltip;
    camera::DockPanelShown shown;
    const char* picture;
  } panels[] = {
      {"Camera", camera::DockPanelShown::camera, "app_camera_remote_cameras"},
      {"Focus", camera::DockPanelShown::focus, "app_camera_remote_focus"},
      {"Video", camera::DockPanelShown::video, "app_camera_remote_video"},
      {"Settings", camera::DockPanelShown::settings, "app_camera_remote_settings"},
      {"Interval Shooting", camera::DockPanelShown::interval, "app_camera_remote_interval"},
  };
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.tooltip);
    camera::CameraRoundToggle* toggle = nullptr;
    // The toggles are searched for in the whole page, not just the dock, and told apart by
    // tooltip. With no match toggle stays null and tapInDock reports it under the traced tooltip.
    for (QWidget* child : page->findChildren<QWidget*>()) {
      auto* found = dynamic_cast<camera::CameraRoundToggle*>(child);
      if (found != nullptr && found->fields().tooltip == panel.tooltip) toggle = found;
    }
    tapInDock(toggle);
    ASSERT_TRUE(settleUntil([&] { return dock->shownPanel() == panel.shown; }));
    snapshot(panel.picture);
  }
  // Closes whichever panel is shown, here the interval one, and the dock must fall back to the
  // exposure values it started with.
  tapInDock(dock->panel()->findChild<QWidget*>(QStringLiteral("panel_close")));
  ASSERT_TRUE(settleUntil([&] { return dock->shownPanel() == camera::DockPanelShown::exposure; }));

  // An interval run of three frames, started by dragging the shutter up once
  // the single shot has ended: a shot holds the camera until its frame is done.
  ASSERT_TRUE(settleUntil([&] { return !manager.isCameraBusy(); }));
  // Stored before the drag, so that the run the drag starts finds it. No start delay and a
  // one-second gap keep the run short.
  page->state().storeIntervalSchedule({.startDelaySeconds = 0, .gapSeconds = 1, .frameCount = 3});
  // Read once the single shot has ended, so that its frame is not counted as part of the run.
  const std::optional<std::int64_t> beforeRun = body->captureCount();
  const QPoint centre = shutter->rect().center();
  QTest::mousePress(shutter, Qt::LeftButton, {}, centre);
  // Widget y grows downwards, so subtracting 40 moves up: a centre at y 30 gives -10. The release
  // is at the same point, so the gesture ends with its full travel.
  QTest::mouseMove(shutter, centre - QPoint(0, 40));
  QTest::mouseRelease(shutter, Qt::LeftButton, {}, centre - QPoint(0, 40));
  const std::shared_ptr<camera::CaptureRunController>& runs = page->state().captureRuns();
  ASSERT_NE(runs, nullptr);
  // Counts from the start of the run: 1 before and 4 now gives 3. A camera that reports no count
  // is taken as 0.
  const auto framesTaken = [&] { return body->captureCount().value_or(0) - beforeRun.value_or(0); };
  // On a loaded machine one settling may outlast the whole run: its frames tell it ran.
  ASSERT_TRUE(settleUntil([&] { return runs->phase != camera::IntervalShootPhase::idle || framesTaken() >= 3; }));
  // The wait above may also end because the run is already over, and then there is no running
  // state to picture.
  if (runs->phase != camera::IntervalShootPhase::idle) snapshot("app_camera_remote_interval_running");
  // Idle alone would also hold before the run starts, and three frames alone could be reached
  // before the run has wound up, so both are required. The exact count is checked afterwards,
  // which catches a fourth frame.
  ASSERT_TRUE(settleUntil([&] { return runs->phase == camera::IntervalShootPhase::idle && framesTaken() >= 3; }));
  EXPECT_EQ(framesTaken(), 3);

  QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("disconnectButton")), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return page->connectPanel()->isVisible(); }));
  EXPECT_EQ(manager.driver(), nullptr);
}

}  // namespace
}  // namespace orvane::root
