/*
 * Joins the attached camera to a live preview controller and the view that draws its frames. The
 * current driver is wrapped as a preview camera in camera_, which the controller reads through a
 * pointer, and a listener swaps it when another driver is attached. The owner places the view and
 * then starts the preview with start().
 */
#include "viewfinder/page/ui/camera_preview_background.h"

#include "camera/connections/active_camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/preview_settings.h"
#include "viewfinder/ar/connected_camera_preview.h"
#include "viewfinder/ar/ui/live_preview_view.h"

namespace orvane::viewfinder {
namespace {

// Gives the driver behind a preview camera, or null for no camera or one of another kind.
const camera::CameraDriver* driverOf(const std::shared_ptr<LivePreviewCamera>& camera) {
  const auto* connected = dynamic_cast<const ConnectedCameraPreview*>(camera.get());
  return connected != nullptr ? connected->driver().get() : nullptr;
}

}  // namespace

CameraPreviewSources appCameraPreviewSources() {
  return {.drivers = &camera::activeCameraDriverValue(), .connections = &camera::CameraConnectionManager::instance()};
}

CameraPreviewBackground::CameraPreviewBackground(CameraPreviewSources sources, std::function<void()> ended,
                                                 QObject* parent)
    : QObject(parent), camera_(previewCameraOf(sources.drivers != nullptr ? sources.drivers->value() : nullptr)) {
  // The preview follows the attached driver: another one replaces the camera.
  if (sources.drivers != nullptr) {
    following_ = sources.drivers->addListener([this, drivers = sources.drivers] {
      // Compares driver identity, so a notification for the same driver keeps the running preview
      // camera instead of replacing it.
      if (driverOf(camera_.value()) != drivers->value().get()) camera_.setValue(previewCameraOf(drivers->value()));
    });
  }
  // The controller keeps a pointer to camera_, which is declared before it and so is destroyed
  // after it.
  controller_ = std::make_unique<LivePreviewController>(
      LivePreviewServices{.connectionManager = sources.connections,
                          .activeCamera = &camera_,
                          .sharpCapClient = nullptr,
                          .rotationQuarterTurns = &camera::previewRotationSetting(),
                          .mirror = &camera::previewMirrorSetting(),
                          .logTag = "vr"},
      std::move(ended));
  view_ = new LivePreviewView(*controller_);
  view_->setObjectName(QStringLiteral("cameraPreviewBackground"));
  view_->setFitsViewOrientation(true);
}

// view_ is a QPointer: if the widget that took the view has already deleted it, it is null and the
// delete does nothing.
CameraPreviewBackground::~CameraPreviewBackground() {
  // The view goes first: it listens to the controller.
  delete view_.data();
  controller_->dispose();
}

QCoro::Task<bool> CameraPreviewBackground::start() { return controller_->start(); }

QWidget* CameraPreviewBackground::view() const { return view_.data(); }

}  // namespace orvane::viewfinder
