/*
 * Checks that the installed camera report port turns a report's text into a share request with one
 * text file, and puts the camera's maker and model in the subject. A recording share sheet is set
 * before the ports are installed; the test then calls the sender through the port and reads what
 * the sheet was given. Both the sheet and the port are process-wide, so the test puts them back at
 * its end.
 */
#include "root/startup/install_camera_report.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "camera/report/ports.h"
#include "platform/services/share_sheet.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

using platform::services::ShareOutcome;
using platform::services::ShareRequest;

// Keeps the requests for the test to read and answers at once as if the user had closed the sheet,
// so the sender's task can finish without a window.
class RecordingShare final : public platform::services::ShareSheet {
 public:
  QCoro::Task<ShareOutcome> share(ShareRequest request) override {
    requests.push_back(std::move(request));
    co_return ShareOutcome{ShareOutcome::Status::dismissed, {}};
  }
  std::vector<ShareRequest> requests;
};

TEST(InstallCameraReport, TheReportReachesTheFeedbackFlowAsATextFile) {
  // Emptied first, so that filled() below can only be true through the install call.
  auto previous = camera::cameraReportPort.exchange(std::nullopt);
  auto share = std::make_shared<RecordingShare>();
  platform::services::setShareSheet(share);
  installCameraReportPorts();
  ASSERT_TRUE(camera::cameraReportPort.filled());

  QWidget page;
  orvane::testing::runTask(camera::cameraReportPort.get().cameraReportSender(
      &page, "Orvane camera report\n", "camera-report-2025-03-01T18-04-05.123Z.txt", "Sony", "A7 IV"));
  ASSERT_EQ(share->requests.size(), 1u);
  const ShareRequest& request = share->requests.front();
  EXPECT_EQ(request.subject, "Sony A7 IV") << "the camera record: maker, then model";
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(request.files[0].fileName, "camera-report-2025-03-01T18-04-05.123Z.txt");
  EXPECT_EQ(request.files[0].mimeType, "text/plain");
  EXPECT_EQ(request.files[0].bytes, QByteArray("Orvane camera report\n"));

  // Empty maker and model must give an empty subject, not the lone space that joining them would
  // leave.
  orvane::testing::runTask(camera::cameraReportPort.get().cameraReportSender(&page, "r", "f.txt", "", ""));
  EXPECT_EQ(share->requests.back().subject, "") << "no camera, no record";

  platform::services::setShareSheet(nullptr);
  camera::cameraReportPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::root
