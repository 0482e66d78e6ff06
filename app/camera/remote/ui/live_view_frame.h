#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "camera/core/preview_mirror_mode.h"
#include "camera/remote/core/camera_magnifier.h"

namespace orvane::camera {

class LiveViewGestureLayer;
class LiveViewImage;
class LiveViewNavigator;

// What the live-view frame shows on one build.
struct LiveViewFrameContent {
  std::optional<QByteArray> frame;  // encoded; none shows the placeholder
  bool hasLiveView = false;
  QString placeholderText;
  double aspectRatio = 1.5;  // width ÷ height of the box the frame fills
  int quarterTurns = 0;
  PreviewMirrorMode mirror = PreviewMirrorMode::none;
  std::function<void(NormalisedPoint)> onTapPoint;
  // The body's magnifier; none gives the view's own zoom (×1 to ×12, with pan).
  std::optional<CameraMagnifierState> magnifier;
  bool alignTop = true;
};

// The live-view frame: the image in a box of the frame's proportions on
// black (at the top centre, or centred), turned and mirrored; the overlay
// layers over it; the touches on it; and the zoom navigator 8 px below the
// box's top. With a camera magnifier, a pinch steps the body's level once per
// gesture, a drag moves the magnified area (above level 10) and a double tap
// goes to the first level; without one, the view zooms itself and a double
// tap resets it to ×1.
class LiveViewFrame : public QWidget {
 public:
  explicit LiveViewFrame(QWidget* parent = nullptr);

  void setContent(LiveViewFrameContent content);
  // Layers drawn over the frame, in order, below the touch layer; the frame
  // takes them as children.
  void setOverlays(const std::vector<QWidget*>& overlays);

  // The box the frame fills, in this view.
  QRect frameBox() const;
  double zoomScale() const { return zoom_.scale(); }
  LiveViewImage* image() const { return image_; }
  LiveViewNavigator* navigator() const { return navigator_; }
  LiveViewGestureLayer* gestureLayer() const { return gestures_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void layoutChildren();
  void applyGestures();
  void refreshZoom();
  void pinchStep(double scale, bool finished);

  LiveViewFrameContent content_;
  LiveViewImage* image_ = nullptr;
  LiveViewGestureLayer* gestures_ = nullptr;
  LiveViewNavigator* navigator_ = nullptr;
  std::vector<QWidget*> overlays_;
  InAppZoom zoom_;
  bool zoomPinching_ = false;
  MagnifierPinchStepper magnifierSteps_;
  std::optional<NormalisedPoint> dragAnchor_;
};

}  // namespace orvane::camera
