#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "camera/remote/core/camera_magnifier.h"

namespace orvane::camera {

// The zoom navigator: a 96 px wide thumbnail of the frame with the visible
// region outlined; a touch or drag on it moves the view there. Hidden while
// the whole frame shows or there is no frame.
class LiveViewNavigator : public QWidget {
 public:
  explicit LiveViewNavigator(QWidget* parent = nullptr);

  // `frame` null when there is no frame (or it could not be decoded).
  void setContent(const QImage& frame, double aspectRatio, double visibleFraction,
                  std::optional<NormalisedPoint> centre, std::function<void(NormalisedPoint)> onMoveTo);
  const std::optional<NavigatorGeometry>& geometryShown() const { return geometry_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void moveTo(QPointF point);

  QImage frame_;
  std::optional<NavigatorGeometry> geometry_;
  std::function<void(NormalisedPoint)> onMoveTo_;
};

}  // namespace orvane::camera
