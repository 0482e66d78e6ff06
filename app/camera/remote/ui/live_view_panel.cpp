/*
 * Joins the page's inputs, the camera's live-view subscription and the widget that draws the
 * frame. Inputs arrive through setInputs and frames through showFrame; both update the stored
 * state and then call rebuild, which composes the whole content afresh from it. The newest frame
 * and its size are kept apart, since the size may outlive the frame and still sets the
 * proportions.
 */
#include "camera/remote/ui/live_view_panel.h"

#include <string>

#include "camera/camera_driver.h"
#include "camera/camera_live_view.h"
#include "camera/remote/live_view_subscription.h"
#include "camera/remote/ui/live_view_frame.h"
#include "platform/core/log.h"

namespace orvane::camera {

std::optional<CameraMagnifierState> liveViewMagnifier(const CameraDriver* camera,
                                                      std::function<void(std::int64_t)> onLevel,
                                                      std::function<void(NormalisedPoint)> onPosition) {
  CameraMagnifierReadings readings;
  if (camera != nullptr) {
    if (const CameraLiveView* live = camera->liveView()) readings = live->magnifierReadings();
  }
  std::optional<CameraMagnifierState> state = cameraMagnifierState(readings, std::move(onLevel), std::move(onPosition));
  // Once per change in this process: a rebuild happens on every frame.
  static std::string lastLogged;
  const std::string text = magnifierText(readings);
  if (text != lastLogged) {
    lastLogged = text;
    platform::logLine("ridizu: camera magnifier " + std::string(state ? "available" : "absent") + " — " + text);
  }
  return state;
}

LiveViewPanel::LiveViewPanel(QWidget* parent, SharedLiveView* holds) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewPanel"));
  frame_ = new LiveViewFrame(this);
  // Made after frame_, because a delivered frame runs showFrame and so rebuild, which needs that
  // widget.
  subscription_ = std::make_unique<LiveViewSubscription>(
      [this](const QByteArray& jpeg, std::optional<QSize> size) { showFrame(jpeg, size); }, holds);
  rebuild();
}

// Defined here, where LiveViewSubscription is a complete type, as the unique_ptr needs it to
// delete the subscription.
LiveViewPanel::~LiveViewPanel() = default;

void LiveViewPanel::setInputs(LiveViewPanelInputs inputs) {
  // Compared before inputs_ is overwritten, or no change would be seen. If only the place of the
  // live view changes, the size stays, so the box keeps its proportions until the next frame.
  if (inputs.camera != inputs_.camera) {
    newestFrame_.reset();
    newestSize_.reset();
  } else if (inputs.liveViewOnCamera != inputs_.liveViewOnCamera) {
    newestFrame_.reset();
  }
  inputs_ = std::move(inputs);
  frame_->setOverlays(inputs_.overlays);
  subscription_->follow(inputs_.camera, inputs_.liveViewOnCamera);
  rebuild();
}

void LiveViewPanel::showFrame(const QByteArray& frame, std::optional<QSize> size) {
  newestFrame_ = frame;
  // A frame without a size keeps the last known one, and the callback runs only when the size
  // differs from it.
  if (size && size != newestSize_) {
    newestSize_ = size;
    if (inputs_.sizeCallback) inputs_.sizeCallback(*size);
  }
  if (inputs_.frameSink) inputs_.frameSink(frame);
  rebuild();
}

void LiveViewPanel::clearFrame() {
  newestFrame_.reset();
  newestSize_.reset();
  rebuild();
}

void LiveViewPanel::rebuild() {
  LiveViewFrameContent content;
  content.frame = inputs_.liveViewOnCamera ? std::nullopt : newestFrame_;
  content.hasLiveView = inputs_.camera != nullptr && inputs_.camera->liveView() != nullptr;
  content.placeholderText = inputs_.placeholderText;
  content.aspectRatio = liveViewAspectRatio(
      newestSize_ ? std::optional<std::array<int, 2>>({newestSize_->width(), newestSize_->height()}) : std::nullopt);
  // Keeps the turns within 0 to 3, negative ones too: 5 becomes 1 and -1 becomes 3.
  content.quarterTurns = inputs_.quarterTurns & 3;
  content.mirror = inputs_.mirror;
  if (inputs_.liveViewOnCamera && inputs_.onShowHere) {
    // The tapped position is dropped: anywhere on the placeholder counts. The callback is copied,
    // so the content does not depend on inputs_ staying as it is.
    content.onTapPoint = [show = inputs_.onShowHere](NormalisedPoint) { show(); };
  }
  content.magnifier = liveViewMagnifier(inputs_.camera.get(), inputs_.onMagnifierLevel, inputs_.onMagnifierPosition);
  content.alignTop = true;
  frame_->setContent(std::move(content));
}

void LiveViewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->setGeometry(rect());
}

}  // namespace orvane::camera
