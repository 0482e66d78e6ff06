#include "camera/astro_capture/capture_source_status.h"

#include "camera/search/camera_command_feedback.h"

namespace orvane::camera {

std::optional<common::CameraStatusSource> cameraStatusOf(const std::shared_ptr<AstroCaptureSource>& source) {
  if (!source) return std::nullopt;
  const std::weak_ptr<AstroCaptureSource> weak = source;
  return common::CameraStatusSource{
      .connected = source->connected(),
      .displayName = QString::fromStdString(source->displayName()),
      .linkLabel = QString::fromStdString(source->linkLabel()),
      .batteryLevel = source->batteryPercent(),
      .disconnect =
          [weak](QWidget* control) {
            // A source replaced since the row was built has nothing left to end.
            const auto shown = weak.lock();
            if (!shown) return;
            runCameraAction(control, [shown] { return shown->disconnect(); });
          },
  };
}

}  // namespace orvane::camera
