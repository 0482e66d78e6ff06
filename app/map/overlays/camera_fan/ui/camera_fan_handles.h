#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/overlays/camera_fan/core/camera_fan_drag.h"
#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The camera fan's three drag handles over the web map, whose page draws
// the fan itself: one on the camera direction and one beyond each edge,
// 150 px from the camera pin. Dragging the direction handle turns the
// camera; dragging an edge handle pivots the fan around the other edge and
// sets the focal length. Shown only while the web map is live, the fan
// switch is on, the map is flat and the camera pin is placed; pointer
// events elsewhere reach the map. Fills its parent. UI thread.
class CameraFanHandles : public QWidget {
 public:
  explicit CameraFanHandles(QWidget* parent, HomeMapController& controller = HomeMapController::instance());
  ~CameraFanHandles() override;

  // Where the handles stand (direction, first edge, second edge); none while hidden.
  std::vector<QPointF> handleCentres() const;
  const CameraFanDrag& drag() const { return drag_; }
  const std::optional<QPointF>& pinScreen() const { return pin_; }
  // Asks the map engine for the camera pin's screen point again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<> runRefresh();
  FanCameraValues cameraValues() const;
  bool shown() const;
  // Shows or hides the handles, sets the touch areas and repaints.
  void relayout();
  void finish(const std::optional<FanDragFinish>& finish);

  HomeMapController& controller_;
  CameraFanDrag drag_;
  std::optional<QPointF> pin_;
  int refreshGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
