#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "camera/camera_driver.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/ar/live_preview_controller.h"

namespace orvane::viewfinder {

class LivePreviewView;

// Where the camera background finds its camera: the attached driver (none
// without one) and the connection changes that can take its live view away.
struct CameraPreviewSources {
  platform::ValueNotifier<std::shared_ptr<camera::CameraDriver>>* drivers = nullptr;
  platform::Listenable* connections = nullptr;
};
CameraPreviewSources appCameraPreviewSources();

// The live preview of the attached camera behind the viewfinder's overlays:
// its frames decoded one at a time (those that come during a decode are
// dropped), the newest drawn whole and centred, turned a quarter when it and
// the view disagree in orientation. `ended` is told when the preview stops
// by itself (the camera went, lost its live view or its stream ended).
class CameraPreviewBackground : public QObject {
 public:
  CameraPreviewBackground(CameraPreviewSources sources, std::function<void()> ended, QObject* parent = nullptr);
  ~CameraPreviewBackground() override;

  // Opens the camera's preview: false when no attached camera can preview,
  // it gave none or its opening failed (logged).
  QCoro::Task<bool> start();
  // The view of the frames, made without a parent for its owner to place.
  QWidget* view() const;
  const LivePreviewController& controller() const { return *controller_; }

 private:
  platform::ValueNotifier<std::shared_ptr<LivePreviewCamera>> camera_;
  platform::ListenerHandle following_;
  std::unique_ptr<LivePreviewController> controller_;
  QPointer<LivePreviewView> view_;
};

}  // namespace orvane::viewfinder
