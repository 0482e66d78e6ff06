#include "camera/report/camera_report.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/report/camera_report_button_state.h"
#include "camera/report/ports.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using platform::services::ReportIdentity;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

const base::DateTime kNow = base::DateTime::fromMicrosecondsSinceEpoch(1740852245123456, /*isUtc=*/true);

TEST(CameraReport, HeaderIdentityAndNoCamera) {
  const ReportIdentity identity{"u1", "ada", "device-7", "Debian GNU/Linux 12", "2.4.1 (311)", ""};
  EXPECT_EQ(buildCameraReport(identity, "Linux", kNow),
            "Orvane camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123456Z\n"
            "user: ada\n"
            "device: device-7  os: Debian GNU/Linux 12\n"
            "app: 2.4.1 (311)\n"
            "camera: none connected\n");
  EXPECT_EQ(buildCameraReport(std::nullopt, "Linux", kNow),
            "Orvane camera report\nplatform: Linux\nwhen: 2025-03-01T18:04:05.123456Z\ncamera: none connected\n");
  const ReportIdentity unresolved{"unresolved (no account service)", "", "", "", "", ""};
  EXPECT_EQ(buildCameraReport(unresolved, "Linux", kNow),
            "Orvane camera report\nplatform: Linux\nwhen: 2025-03-01T18:04:05.123456Z\n"
            "user: unresolved (no account service)\ncamera: none connected\n");
  const ReportIdentity osOnly{"", "", "", "macOS 14", "", ""};
  EXPECT_NE(buildCameraReport(osOnly, "Linux", kNow).find("\ndevice:   os: macOS 14\n"), std::string::npos);
}

TEST(CameraReport, AConnectedCameraIsNamedWithItsBrand) {
  const std::pair<CameraBrand, const char*> brands[] = {
      {CameraBrand::sony, "sony"},           {CameraBrand::nikon, "nikon"}, {CameraBrand::canon, "canon"},
      {CameraBrand::fuji, "fuji"},           {CameraBrand::panasonic, "panasonic"},
      {CameraBrand::olympus, "olympus"},
  };
  for (const auto& [brand, name] : brands) EXPECT_EQ(cameraBrandMemberName(brand), name);
  const std::string report =
      buildCameraReport(std::nullopt, "Linux", kNow, ConnectedCamera{"X-T5", "Fujifilm", CameraBrand::fuji});
  EXPECT_TRUE(report.ends_with("\ncamera: X-T5  brand: fuji\n")) << report;
  EXPECT_EQ(report.find("none connected"), std::string::npos);
}

TEST(CameraReport, FileNameCarriesTheUtcInstantWithoutColons) {
  EXPECT_EQ(cameraReportFileName(kNow), "camera-report-2025-03-01T18-04-05.123456Z.txt");
  EXPECT_EQ(cameraReportFileName(base::DateTime::fromMillisecondsSinceEpoch(1740852245000, true)),
            "camera-report-2025-03-01T18-04-05.000Z.txt");
  EXPECT_EQ(cameraReportFileName(kNow.toLocal()).find(':'), std::string::npos);
}

struct Sent {
  std::string report, fileName, brand, model;
};

class CameraReportSending : public ::testing::Test {
 protected:
  void SetUp() override { previous = cameraReportPort.exchange(std::nullopt); }
  void TearDown() override { cameraReportPort.exchange(std::move(previous)); }

  // A sender that records what it got and answers after `delayMs`, failing when asked to.
  void installSender(int delayMs, bool fail = false) {
    cameraReportPort.fill(CameraReportPort{
        .cameraReportSender = [this, delayMs, fail](QWidget*, std::string report, std::string fileName,
                                                    std::string brand, std::string model) -> QCoro::Task<> {
          sent.push_back({std::move(report), std::move(fileName), std::move(brand), std::move(model)});
          co_await platform::delay(std::chrono::milliseconds(delayMs));
          if (fail) throw std::runtime_error("the feedback flow broke");
        }});
  }

  std::optional<CameraReportPort> previous;
  std::vector<Sent> sent;
};

TEST_F(CameraReportSending, TwoQuickTapsSendOnceAndANewTapSendsAgain) {
  installSender(50);
  QWidget page;
  CameraReportButtonState button(&page);
  EXPECT_TRUE(CameraReportButtonState::reportSenderAvailable());
  std::vector<SendState> states;
  auto listening = button.state().addListener([&] { states.push_back(button.state().value()); });
  auto first = button.sendCameraReport();
  auto second = button.sendCameraReport();
  runTask(std::move(second));
  runTask(std::move(first));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(states, (std::vector<SendState>{SendState::sending, SendState::sent}));
  EXPECT_TRUE(sent[0].report.starts_with("Orvane camera report\n"));
  EXPECT_NE(sent[0].report.find("camera: none connected"), std::string::npos);
  EXPECT_TRUE(sent[0].fileName.starts_with("camera-report-"));
  EXPECT_EQ(sent[0].fileName.find(':'), std::string::npos);
  EXPECT_EQ(sent[0].brand, "") << "no camera connected";
  EXPECT_EQ(sent[0].model, "");

  runTask(button.sendCameraReport());
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(button.state().value(), SendState::sent);
}

TEST_F(CameraReportSending, TheConnectedCameraTravelsWithTheReport) {
  installSender(1);
  QWidget page;
  CameraReportButtonState button(&page, [] { return ConnectedCamera{"A7 IV", "Sony", CameraBrand::sony}; });
  runTask(button.sendCameraReport());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].brand, "Sony");
  EXPECT_EQ(sent[0].model, "A7 IV");
  EXPECT_NE(sent[0].report.find("\ncamera: A7 IV  brand: sony\n"), std::string::npos);
}

TEST_F(CameraReportSending, AFailingSenderEndsFailedWithALogLine) {
  installSender(1, /*fail=*/true);
  QWidget page;
  CameraReportButtonState button(&page);
  orvane::testing::LogCapture log;
  runTask(button.sendCameraReport());
  EXPECT_EQ(button.state().value(), SendState::failed);
  EXPECT_TRUE(log.contains("ridizu: sending the report failed — the feedback flow broke"));

  cameraReportPort.exchange(std::nullopt);
  EXPECT_FALSE(CameraReportButtonState::reportSenderAvailable());
  runTask(button.sendCameraReport());
  EXPECT_EQ(button.state().value(), SendState::failed) << "no sender: the send fails";
}

TEST_F(CameraReportSending, APageClosedDuringTheSendShowsNoResult) {
  installSender(50);
  auto page = std::make_unique<QWidget>();
  CameraReportButtonState button(page.get());
  auto sending = button.sendCameraReport();
  ASSERT_TRUE(runLoopUntil([&] { return !sent.empty(); }, std::chrono::seconds(5)));
  page.reset();
  runTask(std::move(sending));
  EXPECT_EQ(button.state().value(), SendState::sending) << "the result is not shown";
}

}  // namespace
}  // namespace orvane::camera
