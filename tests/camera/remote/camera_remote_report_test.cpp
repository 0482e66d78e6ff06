/*
 * Checks what a camera report contains, how its file is named and when it is handed over. The
 * sender port is filled with a recorder or a failing sender, and the user identity comes from a
 * provider installed by the fixture. A send marks the page busy, waits for the identity, builds
 * the text from the connected camera or the last failed attempt, passes it to the sender and
 * clears the busy mark on success and on failure. The port and the provider lie outside the page
 * state, so tests put their own in place before they send.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/remote/camera_remote_page_state.h"
#include "camera/report/ports.h"
#include "platform/services/report_identity.h"
#include "support/manual_camera_clock.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;

// One hand-over to the report sender.
struct Handed {
  QWidget* context = nullptr;
  std::string report, fileName, brand, model;
  // Whether the page was busy at the moment of the hand-over, which cannot be seen once the send
  // has returned.
  bool busyMeanwhile = false;
};

class CameraRemoteReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::services::setReportIdentityProvider([]() -> QCoro::Task<platform::services::ReportIdentity> {
      co_return platform::services::ReportIdentity{.userName = "ada", .deviceId = "dev-1", .appVersion = "2.4.1 (311)"};
    });
  }
  void TearDown() override {
    // The provider is not part of the fixture object and would outlive the test, so it is taken
    // out again.
    platform::services::setReportIdentityProvider({});
    runTask(manager.disconnectAllCameras());
  }
  CameraRemotePageServices services() {
    // Connection errors go to a callback that does nothing; the tests read them from the page
    // state.
    return {.manager = &manager, .clock = &clock, .showConnectionError = [](CameraErrorText, const std::string&) {}};
  }
  // Fills the report sender with one that records what it is handed.
  orvane::testing::ScopedPortFill<CameraReportPort> recordingSender(CameraRemotePageState& state,
                                                                    std::vector<Handed>& handed) {
    // The sender keeps references to the page state and the record, so callers declare both before
    // the guard returned here and hold the guard while they send.
    return {cameraReportPort, [&state, &handed](CameraReportPort& port) {
              port.cameraReportSender = [&state, &handed](QWidget* context, std::string report, std::string fileName,
                                                          std::string brand, std::string model) -> QCoro::Task<> {
                handed.push_back({context, std::move(report), std::move(fileName), std::move(brand), std::move(model),
                                  state.reportBusy()});
                co_return;
              };
            }};
  }
  // Passes the manager's task straight on, so the caller has to run it.
  QCoro::Task<> connectVirtualCamera() {
    return manager.connectWithDriver(
        [this] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
        CameraLink::usb);
  }

  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  QWidget page;
};

TEST_F(CameraRemoteReportTest, AFailedAttemptGoesIntoTheReportWithoutItsCredentialsAndNamesTheFile) {
  CameraRemotePageState state(services());
  state.initPage();
  std::vector<Handed> handed;
  const auto sender = recordingSender(state, handed);
  const SavedCamera camera{.id = "wifi:10.0.0.9",
                           .model = "ILCE-7M4",
                           .brand = CameraBrand::sony,
                           .link = CameraLink::wifi,
                           .host = "10.0.0.9",
                           .bleRemoteId = "AA:BB:CC:DD:EE:FF",
                           .accessAuthUsername = "admin-user",
                           .accessAuthPassword = "Tr0ub4dor-pass"};
  // The manager of the test has no way to open a saved camera.
  runTask(state.connectSavedFromPage(camera));
  // The report can only carry this error if the attempt failed as expected, so the test stops here
  // otherwise.
  ASSERT_EQ(state.connectionError(), "not available");
  EXPECT_TRUE(state.reportAvailable());

  runTask(state.sendCameraReport(&page));
  ASSERT_EQ(handed.size(), 1u);
  const Handed& h = handed[0];
  EXPECT_EQ(h.context, &page);
  // Busy during the hand-over and no longer afterwards: the mark spans the whole send.
  EXPECT_TRUE(h.busyMeanwhile);
  EXPECT_FALSE(state.reportBusy());
  EXPECT_NE(h.report.find("connectionAttempt: ILCE-7M4  brand: sony  link: Wi-Fi AP · 10.0.0.9  endpoint: 10.0.0.9\n"),
            std::string::npos)
      << h.report;
  EXPECT_NE(h.report.find("connectionError: not available\n"), std::string::npos);
  EXPECT_NE(h.report.find("user: ada\n"), std::string::npos) << "the identity is waited for";
  EXPECT_NE(h.report.find("app: 2.4.1 (311)\n"), std::string::npos);
  // Only a part of the password is searched for, so a shortened form of it would be found as well.
  EXPECT_EQ(h.report.find("Tr0ub4dor"), std::string::npos) << "no password in the report";
  EXPECT_EQ(h.report.find("admin-user"), std::string::npos) << "no access user name in the report";
  // The sender gets the brand as a display name, while the report text carries the lower-case
  // `sony`.
  EXPECT_EQ(h.brand, "Sony");
  EXPECT_EQ(h.model, "ILCE-7M4");
  EXPECT_TRUE(h.fileName.starts_with("camera-report-")) << h.fileName;
  // The model is lower-cased for the name, ILCE-7M4 becoming ilce-7m4, and follows a time stamp
  // that ends in Z.
  EXPECT_TRUE(h.fileName.ends_with("Z-ilce-7m4.txt")) << h.fileName;
  // A time usually contains colons, which Windows does not allow in file names.
  EXPECT_EQ(h.fileName.find(':'), std::string::npos) << h.fileName;
}

TEST_F(CameraRemoteReportTest, AConnectedCameraGivesBrandAndModelAndNoAttemptBlock) {
  CameraRemotePageState state(services());
  state.initPage();
  std::vector<Handed> handed;
  const auto sender = recordingSender(state, handed);
  EXPECT_FALSE(state.reportAvailable()) << "nothing connected, nothing tried";
  runTask(connectVirtualCamera());
  EXPECT_TRUE(state.reportAvailable());

  runTask(state.sendCameraReport(&page));
  ASSERT_EQ(handed.size(), 1u);
  // The attempt block describes a connection that failed, so a camera connected without one leaves
  // it out.
  EXPECT_EQ(handed[0].report.find("connectionAttempt:"), std::string::npos);
  EXPECT_EQ(handed[0].brand, "Sony");
  EXPECT_EQ(handed[0].model, "Virtual Camera");
  // Spaces turn into hyphens, so "Virtual Camera" ends up as virtual-camera.
  EXPECT_TRUE(handed[0].fileName.ends_with("Z-virtual-camera.txt")) << handed[0].fileName;
}

TEST_F(CameraRemoteReportTest, WithNoCameraTheFileEndsInCameraAndTheModelIsEmpty) {
  CameraRemotePageState state(services());
  state.initPage();
  std::vector<Handed> handed;
  const auto sender = recordingSender(state, handed);
  // reportAvailable is false in this state, yet the send goes through: it is information for the
  // page and does not block the call.
  runTask(state.sendCameraReport(&page));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed[0].fileName.ends_with("Z-camera.txt")) << handed[0].fileName;
  EXPECT_EQ(handed[0].model, "");
  EXPECT_EQ(handed[0].brand, "");
}

TEST_F(CameraRemoteReportTest, ATapWhileBusyOrWithoutASenderDoesNothingAndAFailureClearsBusy) {
  CameraRemotePageState state(services());
  state.initPage();
  {
    // Resets the whole port, which leaves it without a sender. The block ends this before the
    // failing sender is put in.
    const orvane::testing::ScopedPortFill<CameraReportPort> none{cameraReportPort,
                                                                 [](CameraReportPort& port) { port = {}; }};
    runTask(state.sendCameraReport(&page));
    // A send that has nobody to hand the report to must not leave the page locked as busy.
    EXPECT_FALSE(state.reportBusy());
  }
  int calls = 0;
  int nestedCalls = 0;
  const orvane::testing::ScopedPortFill<CameraReportPort> failing{
      cameraReportPort, [&](CameraReportPort& port) {
        port.cameraReportSender = [&](QWidget*, std::string, std::string, std::string, std::string) -> QCoro::Task<> {
          ++calls;
          // A second tap while this one is being prepared.
          if (calls == 1) {
            // Runs inside the first send, while the page is still busy. If it did get through,
            // `calls` would be 2, and the condition above would keep it from nesting further.
            runTask(state.sendCameraReport(&page));
            nestedCalls = calls;
          }
          throw std::runtime_error("composer failed");
          // Never reached, but it makes the lambda a coroutine, so the exception is stored in the
          // task and surfaces when the task is awaited.
          co_return;
        };
      }};
  int notified = 0;
  // Added after the send without a sender, so only the failing send is counted. The ignored tap
  // adds no notification of its own.
  const auto listening = state.addListener([&] { ++notified; });
  EXPECT_THROW(runTask(state.sendCameraReport(&page)), std::runtime_error);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(nestedCalls, 1) << "the tap while busy was ignored";
  EXPECT_FALSE(state.reportBusy());
  EXPECT_EQ(notified, 2) << "busy set and cleared, each with a rebuild";
  // The failure left nothing behind: the next tap sends again.
  EXPECT_THROW(runTask(state.sendCameraReport(&page)), std::runtime_error);
  // A busy mark left behind by the failure would have swallowed this tap and kept the count at 1.
  EXPECT_EQ(calls, 2);
}

TEST_F(CameraRemoteReportTest, APageClosedWhileTheIdentityResolvesSendsNothing) {
  CameraRemotePageState state(services());
  state.initPage();
  std::vector<Handed> handed;
  const auto sender = recordingSender(state, handed);
  // Created with new because the provider deletes it in the middle of the send; a local widget
  // would be destroyed twice.
  auto* closing = new QWidget;
  // Replaces the fixture's provider. It still returns an identity, so the vanished widget is the
  // only thing that can stop the send.
  platform::services::setReportIdentityProvider([&closing]() -> QCoro::Task<platform::services::ReportIdentity> {
    delete closing;  // the page goes while the report is prepared
    closing = nullptr;
    co_return platform::services::ReportIdentity{};
  });
  // The pointer is passed by value, so clearing `closing` does not reach the send, which has to
  // notice the deletion by itself.
  runTask(state.sendCameraReport(closing));
  EXPECT_TRUE(handed.empty());
  // The page state outlives the widget here, so its busy mark has to be cleared on this path too.
  EXPECT_FALSE(state.reportBusy());
}

}  // namespace
}  // namespace orvane::camera
