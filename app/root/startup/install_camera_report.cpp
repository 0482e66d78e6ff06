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

// The camera record of the report: maker and model, in that order.
std::optional<std::string> cameraRecord(const std::string& brand, const std::string& model) {
  if (brand.empty() && model.empty()) return std::nullopt;
  if (brand.empty() || model.empty()) return brand + model;
  return brand + " " + model;
}

}  // namespace

void installCameraReportPorts() {
  camera::cameraReportPort.fill(camera::CameraReportPort{
      .cameraReportSender = [](QWidget* context, std::string report, std::string fileName, std::string brand,
                               std::string model) -> QCoro::Task<> {
        community::FeedbackRequest request{
            .kind = community::FeedbackType::cameraReport,
            .subject = cameraRecord(brand, model),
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
