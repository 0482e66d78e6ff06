#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "map/overlays/camera_fan/core/camera_fan_drag.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

class CameraDirectionArrowPainter;
class CameraFieldOfViewPainter;
class MapOverlayStack;

// True from the start of a camera fan drag until it ends or is cancelled;
// views that redo heavy work on every camera change wait for it to fall.
platform::ValueNotifier<bool>& fanDragActive();

// The camera pin's field of view on the home map: the fan of the lens's
// horizontal angle of view from the camera pin (with the fan switch on, on a
// flat map), or a short direction arrow (switch off, any tilt). Dragging
// the fan turns the camera; dragging near an edge widens or narrows the
// angle of view, which sets the focal length. A pin off the view gets its
// two edges traced 50 to 750 km out. Paints one layer of the overlay stack
// and takes pointer presses that hit the fan from `map.pointerSource`. UI thread.
class CameraFanOverlay : public QObject {
 public:
  static constexpr const char* kLayer = "home_map_camera_direction";

  CameraFanOverlay(MapOverlayStack& stack, SkyLayerMap map, HomeMapController& controller = HomeMapController::instance());
  ~CameraFanOverlay() override;

  // Decides what shows from the current state and repaints when it changed.
  void rebuild();
  // Asks the map engine for the pin's screen point (500 ms retries while it has none).
  void refreshPinScreenPosition();

  const CameraDirectionArrowPainter* arrowPainter() const { return arrow_.get(); }
  const CameraFieldOfViewPainter* fanPainter() const { return fan_.get(); }
  const std::optional<std::vector<QPointF>>& fanEdgePath() const { return fanEdgePath_; }
  const CameraFanDrag& drag() const { return drag_; }
  std::optional<QPointF> pinScreenPosition() const;

  // Pointer steps of a fan drag in overlay-local positions (the event filter
  // feeds them; tests call them directly). begin returns whether the fan took the press.
  bool beginDrag(QPointF local);
  void moveDrag(QPointF local);
  void endDrag();
  void cancelDrag();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<> runPinRefresh();
  QCoro::Task<> traceOffscreenEdges(std::optional<QPointF> pinScreen);
  void updateOffscreenFanEdges(std::optional<QPointF> pinScreen = std::nullopt);
  FanCameraValues cameraValues() const;
  std::optional<QSizeF> overlaySize() const;
  void showNothing();

  MapOverlayStack& stack_;
  SkyLayerMap map_;
  HomeMapController& controller_;
  CameraFanDrag drag_;
  std::optional<QPointF> lastPinScreen_;
  std::optional<std::vector<QPointF>> fanEdgePath_;
  bool refreshBusy_ = false;
  bool refreshAgain_ = false;
  int refreshGeneration_ = 0;
  int edgeGeneration_ = 0;
  QTimer retryTimer_;
  std::shared_ptr<const CameraDirectionArrowPainter> arrow_;
  std::shared_ptr<const CameraFieldOfViewPainter> fan_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QPointer<QWidget> pointerSource_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
