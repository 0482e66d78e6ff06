#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

#include "camera/camera_driver.h"
#include "viewfinder/ar/live_preview_controller.h"

namespace orvane::viewfinder {

// An attached photographic camera as the live preview sees it: its driver's
// live view, held through the shared live-view holds while the preview is
// open, its frames as JPEG.
class ConnectedCameraPreview final : public LivePreviewCamera {
 public:
  explicit ConnectedCameraPreview(std::shared_ptr<camera::CameraDriver> driver) : driver_(std::move(driver)) {}

  std::string displayName() const override { return driver_->cameraName(); }
  bool supportsLiveView() const override { return driver_->connected() && driver_->liveView() != nullptr; }
  // Fails as the live-view hold does ("camera has no live view").
  QCoro::Task<std::unique_ptr<OpenCameraPreview>> openPreview() override;

  const std::shared_ptr<camera::CameraDriver>& driver() const { return driver_; }

 private:
  std::shared_ptr<camera::CameraDriver> driver_;
};

// The preview camera of an attached driver: none without a driver.
std::shared_ptr<LivePreviewCamera> previewCameraOf(std::shared_ptr<camera::CameraDriver> driver);

}  // namespace orvane::viewfinder
