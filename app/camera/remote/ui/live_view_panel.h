#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "camera/core/preview_mirror_mode.h"
#include "camera/remote/core/camera_magnifier.h"

namespace orvane::camera {

class CameraDriver;
class LiveViewFrame;
class LiveViewSubscription;
class SharedLiveView;

// What the page hands the live view on each build.
struct LiveViewPanelInputs {
  std::shared_ptr<CameraDriver> camera;  // the connected camera; none while there is none
  QString placeholderText;
  bool liveViewOnCamera = false;
  std::function<void()> onShowHere;
  // The magnifier commands to the body (level; the area's new centre).
  std::function<void(std::int64_t)> onMagnifierLevel;
  std::function<void(NormalisedPoint)> onMagnifierPosition;
  // Told of each new frame and of its size, for the page's frame waiters.
  std::function<void(const QByteArray&)> frameSink;
  std::function<void(QSize)> sizeCallback;
  std::vector<QWidget*> overlays;
  int quarterTurns = 0;
  PreviewMirrorMode mirror = PreviewMirrorMode::none;
};

// The live-view panel: follows the camera's live-view frames while they show
// here, and chooses what the frame shows on each build (the newest frame, or
// the placeholder while live view is on the camera), its box's proportions
// from the newest frame, and the body's magnifier. A tap while live view is
// on the camera brings it back here. Another camera forgets the newest frame
// and its size; live view moving to the camera and back forgets the frame.
class LiveViewPanel : public QWidget {
 public:
  // `holds`: the process's shared live view unless given.
  explicit LiveViewPanel(QWidget* parent = nullptr, SharedLiveView* holds = nullptr);
  ~LiveViewPanel() override;

  void setInputs(LiveViewPanelInputs inputs);
  // A new frame from the camera's live view (encoded) and its pixel size from
  // its header (none when it gives none).
  void showFrame(const QByteArray& frame, std::optional<QSize> size);
  // Forgets the newest frame, as when the camera goes.
  void clearFrame();

  const std::optional<QByteArray>& newestFrame() const { return newestFrame_; }
  std::optional<QSize> newestFrameSize() const { return newestSize_; }
  LiveViewFrame* frame() const { return frame_; }
  const LiveViewSubscription& subscription() const { return *subscription_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();

  LiveViewPanelInputs inputs_;
  LiveViewFrame* frame_ = nullptr;
  std::unique_ptr<LiveViewSubscription> subscription_;
  std::optional<QByteArray> newestFrame_;
  std::optional<QSize> newestSize_;
};

// The magnifier state of the camera's live view, logging the body's
// magnifier readings whenever they differ from the last ones logged in this
// process; none when the body has no usable magnifier.
std::optional<CameraMagnifierState> liveViewMagnifier(const CameraDriver* camera,
                                                      std::function<void(std::int64_t)> onLevel,
                                                      std::function<void(NormalisedPoint)> onPosition);

}  // namespace orvane::camera
