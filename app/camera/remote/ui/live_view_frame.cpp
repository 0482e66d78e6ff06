/*
 * Shows the live-view image with its overlays, touches and navigator, and routes zooming to one of
 * two places. With a camera magnifier, gestures become requests through its callbacks and the
 * image stays at scale 1; without one, they change the view's own zoom and redraw at once.
 * setContent is the entry point: it stores the content, hands the image its data, installs
 * matching gestures, then refreshes zoom and layout. The handlers read the stored content when
 * they run, not a copy made when they were installed.
 */
#include "camera/remote/ui/live_view_frame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "camera/remote/ui/live_view_gesture_layer.h"
#include "camera/remote/ui/live_view_image.h"
#include "camera/remote/ui/live_view_navigator.h"

namespace orvane::camera {

namespace {

constexpr int kNavigatorTop = 8;

}  // namespace

LiveViewFrame::LiveViewFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewFrame"));
  // This promises Qt that every pixel is painted, which paintEvent keeps by filling the whole
  // widget with black.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_ = new LiveViewImage(this);
  gestures_ = new LiveViewGestureLayer(this);
  navigator_ = new LiveViewNavigator(this);
  // The child widgets must exist by now, because setContent uses the image, the gesture layer and
  // the navigator.
  setContent({});
}

void LiveViewFrame::setContent(LiveViewFrameContent content) {
  // This is read before the content is replaced, so the zoom resets only when a magnifier appears.
  // Further frames from a camera without one keep the user's zoom.
  const bool hadMagnifier = content_.magnifier.has_value();
  content_ = std::move(content);
  // The view's own zoom belongs to a camera without a magnifier.
  if (content_.magnifier && !hadMagnifier) zoom_.reset();
  image_->setPlaceholder(content_.hasLiveView, content_.placeholderText);
  image_->setOrientation(content_.quarterTurns, content_.mirror);
  // The frame is set before refreshZoom, which passes the image's current picture on to the
  // navigator.
  image_->setFrame(content_.frame);
  applyGestures();
  refreshZoom();
  layoutChildren();
}

void LiveViewFrame::setOverlays(const std::vector<QWidget*>& overlays) {
  for (QWidget* old : overlays_) {
    if (std::find(overlays.begin(), overlays.end(), old) == overlays.end()) old->hide();
  }
  overlays_ = overlays;
  for (QWidget* overlay : overlays_) {
    overlay->setParent(this);
    overlay->show();
  }
  // Newly adopted overlays land on top of their siblings, so the touch layer has to be raised over
  // them again, and the navigator over the touch layer so that it receives its own touches.
  gestures_->raise();
  navigator_->raise();
  layoutChildren();
}

QRect LiveViewFrame::frameBox() const {
  // A ratio of zero or less falls back to 1.5, which also keeps the division below from failing.
  const double aspect = content_.aspectRatio > 0 ? content_.aspectRatio : 1.5;
  double w = width(), h = width() / aspect;
  // The full width is tried first, then the height limits it. A 400 by 200 view at ratio 1.5 would
  // need a height of about 267, so the box becomes 300 by 200 with x at 50.
  if (h > height()) {
    h = height();
    w = h * aspect;
  }
  const double x = (width() - w) / 2;
  const double y = content_.alignTop ? 0 : (height() - h) / 2;
  // toAlignedRect rounds outwards to whole pixels, so the result is cut back to the widget's own
  // area.
  return QRectF(x, y, w, h).toAlignedRect().intersected(rect());
}

void LiveViewFrame::layoutChildren() {
  const QRect box = frameBox();
  image_->setGeometry(box);
  for (QWidget* overlay : overlays_) overlay->setGeometry(box);
  gestures_->setGeometry(box);
  navigator_->move(box.x() + (box.width() - navigator_->width()) / 2, box.y() + kNavigatorTop);
}

void LiveViewFrame::pinchStep(double scale, bool finished) {
  if (content_.magnifier) {
    // The stepper also gets the end of the pinch, and an empty result means there is no level to
    // request.
    const std::optional<std::int64_t> level = magnifierSteps_.step(*content_.magnifier, scale, finished);
    if (level && content_.magnifier->onLevel) content_.magnifier->onLevel(*level);
    return;
  }
  if (finished) {
    zoomPinching_ = false;
    return;
  }
  // beginPinch runs once per pinch, before its first scale is applied. The finishing call clears
  // the flag, so the next pinch starts afresh.
  if (!zoomPinching_) {
    zoomPinching_ = true;
    zoom_.beginPinch();
  }
  zoom_.pinch(scale);
  refreshZoom();
}

void LiveViewFrame::applyGestures() {
  LiveViewGestures gestures;
  gestures.onTapPoint = content_.onTapPoint;
  gestures.onPinchStep = [this](double scale, bool finished) { pinchStep(scale, finished); };
  if (content_.magnifier) {
    gestures.onDoubleTap = [this] {
      // setContent installs new gestures with each new content, so this handler belongs to content
      // that has a magnifier.
      const CameraMagnifierState& magnifier = *content_.magnifier;
      if (magnifier.onLevel && !magnifier.levels.empty()) magnifier.onLevel(magnifier.levels.front());
    };
    if (content_.magnifier->onPosition) {
      gestures.onDragStart = [this] { dragAnchor_ = content_.magnifier->position.value_or(NormalisedPoint{}); };
      gestures.onDragMove = [this](QPointF movement, QSizeF size) {
        if (!content_.magnifier || !content_.magnifier->onPosition) return;
        // Each movement continues from the last requested point, not from the reported position,
        // so a drag keeps adding up while the camera's position has yet to catch up.
        const NormalisedPoint from = dragAnchor_.value_or(content_.magnifier->position.value_or(NormalisedPoint{}));
        const std::optional<NormalisedPoint> to = draggedMagnifierAnchor(from, movement.x(), movement.y(), size.width(),
                                                                         size.height(), content_.magnifier->level);
        // No request goes out when there is no target or the point has not moved, for instance
        // when a drag pushes against an edge that holds it.
        if (!to || *to == from) return;
        dragAnchor_ = to;
        content_.magnifier->onPosition(*to);
      };
      gestures.onGestureEnd = [this] { dragAnchor_.reset(); };
    }
  } else {
    gestures.onDoubleTap = [this] {
      zoom_.reset();
      refreshZoom();
    };
    gestures.onDragMove = [this](QPointF movement, QSizeF size) {
      // At ×1 the whole picture is already visible, so there is nothing to pan.
      if (zoom_.scale() <= 1.0) return;
      zoom_.pan(movement.x(), movement.y(), size.width(), size.height());
      refreshZoom();
    };
  }
  gestures_->setGestures(std::move(gestures));
}

void LiveViewFrame::refreshZoom() {
  // With a magnifier the enlarging is left to the camera, and scaling here as well would zoom
  // twice.
  image_->setZoom(content_.magnifier ? 1.0 : zoom_.scale(), zoom_.centre());
  if (content_.magnifier) {
    const CameraMagnifierState& magnifier = *content_.magnifier;
    navigator_->setContent(image_->image(), content_.aspectRatio, magnifierVisibleFraction(magnifier.level),
                           magnifier.position, magnifier.onPosition);
  } else {
    // Moving the navigator changes the view's own zoom here, and refreshZoom then brings the image
    // and the navigator back in step.
    navigator_->setContent(image_->image(), content_.aspectRatio, zoom_.visibleFraction(), zoom_.centre(),
                           [this](NormalisedPoint point) {
                             zoom_.moveTo(point);
                             refreshZoom();
                           });
  }
  // The navigator is centred by its current width, so it is placed again once its content is set.
  layoutChildren();
}

void LiveViewFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void LiveViewFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

}  // namespace orvane::camera
