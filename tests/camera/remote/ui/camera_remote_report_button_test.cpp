/*
 * Checks the report button of the remote page inside the window and messenger of the shared view
 * fixture. The report port is filled before the page opens, because the presence of a sender
 * decides whether there is a button. A click then either shows a message, as long as no camera was
 * connected, or passes a report to the sender, which here just notes the file name.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <string>
#include <vector>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "camera/report/ports.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runLoopUntil;

class CameraRemoteReportButtonTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({390, 720}, new common::testing::SizedPage);
    // The texts are attached to the window, so it has to be opened first.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  // The page is a child of the fixture's home widget. It is deleted before the base class tears
  // the window down, as the pointer would otherwise refer to a widget already destroyed with its
  // parent.
  void TearDown() override {
    delete page;
    orvane::testing::runTask(manager.disconnectAllCameras());
    MessengerViewTest::TearDown();
  }
  void open() {
    page = new CameraRemotePage(false, {.manager = &manager, .clock = &clock}, home);
    page->resize(home->size());
    // A child added to a parent that is already visible stays hidden until it is shown.
    page->show();
    settle();
  }
  // Looked up afresh on each call; null means that the page has no such button.
  QAbstractButton* reportButton() const { return page->findChild<QAbstractButton*>(QStringLiteral("reportButton")); }

  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraRemotePage* page = nullptr;
};

TEST_F(CameraRemoteReportButtonTest, TheButtonSaysWhenThereIsNoReportAndSendsOneForTheConnectedCamera) {
  // Declared before the port fill, whose sender holds a reference to it, so it is destroyed after
  // the fill.
  std::vector<std::string> fileNames;
  const orvane::testing::ScopedPortFill<CameraReportPort> sender{
      cameraReportPort, [&](CameraReportPort& port) {
        port.cameraReportSender = [&](QWidget*, std::string, std::string fileName, std::string,
                                      std::string) -> QCoro::Task<> {
          fileNames.push_back(std::move(fileName));
          co_return;
        };
      }};
  open();
  ASSERT_NE(reportButton(), nullptr);
  EXPECT_EQ(reportButton()->toolTip(), "Camera report");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/camera_remote_report_button.png"));

  QTest::mouseClick(reportButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return messenger->current() != nullptr; }));
  EXPECT_EQ(messenger->current()->text(), "A camera report hasn't been generated yet.");
  EXPECT_TRUE(fileNames.empty());

  // Connected through the manager behind the open page, so the button has to notice a camera that
  // the page did not connect itself.
  orvane::testing::runTask(manager.connectWithDriver(
      [this] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
      CameraLink::usb));
  QTest::mouseClick(reportButton(), Qt::LeftButton);
  // Waiting for the enabled button as well makes sure the click has been dealt with to the end,
  // not just that the sender was called.
  ASSERT_TRUE(runLoopUntil([&] { return fileNames.size() == 1 && reportButton()->isEnabled(); }));
  // Only the ending is compared. It is the camera's name in lower case with a hyphen for the
  // space.
  EXPECT_TRUE(fileNames[0].ends_with("-virtual-camera.txt")) << fileNames[0];
}

TEST_F(CameraRemoteReportButtonTest, WithoutAReportSenderThereIsNoButton) {
  // Assigning a fresh port clears the sender whatever was registered before.
  const orvane::testing::ScopedPortFill<CameraReportPort> none{cameraReportPort,
                                                               [](CameraReportPort& port) { port = {}; }};
  // An empty sender counts as none.
  open();
  EXPECT_EQ(reportButton(), nullptr);
}

}  // namespace
}  // namespace orvane::camera
