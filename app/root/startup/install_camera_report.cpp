/*
 * Routes a camera report into the feedback flow and starts the capability sweeper on the shared
 * connection manager. The sender packs the report text, its file name and the camera's maker and
 * model into one feedback request, then awaits the task that opens the flow.
 */
#include "root/startup/install_camera_report.h"

#include <optional>
#include <string>
#include <utility>

#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/report/capability_sweeper.h"
#include "camera/report/ports.h"
#include "community/feedback/ui/open_feedback.h"

namespace orvane::root {

namespace {

// The camera the report is about; none when neither maker nor model is known.
std::optional<community::FeedbackCameraDetails> cameraDetails(std::string brand, std::string model) {
  // One known part is enough: an empty brand with a known model still yields details, with the
  // brand left empty.
  if (brand.empty() && model.empty()) return std::nullopt;
  return community::FeedbackCameraDetails{std::move(brand), std::move(model)};
}

}  // namespace

void installCameraReportPorts() {
  camera::cameraReportPort.fill(camera::CameraReportPort{
      .cameraReportSender = [](QWidget* context, std::string report, std::string fileName, std::string brand,
                               std::string model) -> QCoro::Task<> {
        // The coroutine takes its strings by value and owns them, so each can be moved into the
        // request, once.
        community::FeedbackRequest request{
            .kind = community::FeedbackType::cameraReport,
            .camera = cameraDetails(std::move(brand), std::move(model)),
            .attachments = {community::FeedbackAttachment{
                .name = std::move(fileName), .url = {}, .bytes = std::move(report), .mediaType = "text/plain"}},
            .source = "camera_report"};
        auto opening = community::openFeedback(context, std::move(request));
        co_await std::move(opening);
      }});
  // Every camera that connects gets its properties swept for the report.
  camera::installCapabilitySweeper(camera::CameraConnectionManager::instance(), camera::loopCameraClock());
}

}  // namespace orvane::root
