#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/core/listener_handle.h"
#include "viewfinder/ar/ar_camera_start.h"

namespace orvane::viewfinder {

// The live picture of the device's back camera under the AR overlays, or a
// message panel saying why there is none: "message_starting_camera" while the
// camera starts, "ar_no_camera" without one, and the permission message with
// "text_open_settings" and "action_retry" when the permission was refused.
// Returning to the application after a refusal starts the camera again. The
// camera is released when the view goes.
class ArCameraPreview : public QWidget {
 public:
  explicit ArCameraPreview(ArCameraPreviewConfig config, QWidget* parent = nullptr);
  ~ArCameraPreview() override;

  const ArCameraPreviewState& state() const { return *state_; }
  // The message panel on show, or none while the picture shows.
  QWidget* messagePanel() const;
  // Clears the error and starts the camera again (the panel's "action_retry").
  void retry();
  // The button that takes an AR photo while the picture shows, else none.
  QWidget* shutterButton() const { return shutter_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> start();
  void rebuild();
  void placePicture();

  ArCameraPreviewConfig config_;
  std::shared_ptr<ArCameraPreviewState> state_ = std::make_shared<ArCameraPreviewState>();
  QPointer<QWidget> content_;
  QPointer<QWidget> picture_;
  QPointer<QWidget> shutter_;
  platform::ListenerHandle lifecycleObserver_;
};

}  // namespace orvane::viewfinder
