#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

class CameraDirectionArrowPainter;
class CameraFanOverlay;
class EphemerisDomeOverlay;
class CameraFieldOfViewPainter;
class CameraSceneLinePainter;
class HorizonDomeGridView;
class MapOverlayStack;
class PinSkyOverlayPainter;
class SightLineReprojection;

// The home map's layers around the pins, on the map's overlay stack, bottom
// to top: the line between the camera pin and the scene pin, the horizon
// dome grid, the sky dome (EphemerisDomeOverlay) and the camera pin's fan
// or direction (CameraFanOverlay). They rebuild
// their painters whenever the map moves (rebuild) or a sky input changes, and
// repaint only when a painter draws something new. Under the home map host
// they also take the camera fan's drags from any widget of the host's event
// area. UI thread.
class HomeMapSkyLayers : public MapLayer {
 public:
  static constexpr const char* kPinSkyLayer = "pin_sky_overlay";
  // Painted by the camera fan overlay.
  static constexpr const char* kCameraDirectionLayer = "home_map_camera_direction";
  static constexpr const char* kCameraSceneLineLayer = "home_map_camera_scene_line";

  HomeMapSkyLayers(MapOverlayStack& stack, SkyLayerMap map, QWidget* eventArea = nullptr,
                   const QWidget* owner = nullptr);
  ~HomeMapSkyLayers() override;
  HomeMapSkyLayers(const HomeMapSkyLayers&) = delete;
  HomeMapSkyLayers& operator=(const HomeMapSkyLayers&) = delete;

  // Rebuilds every layer from the current map camera and sky state.
  void rebuild();

  // MapLayer: the camera moved (rebuild, then the pins are projected by the
  // view again), and the fan's drags of the event area.
  void update() override;
  bool takeMapEvent(QObject* watched, QEvent* event) override;
  void cancelInteraction() override;

  const PinSkyOverlayPainter* pinSkyPainter() const;
  EphemerisDomeOverlay& dome() const { return *dome_; }
  const HorizonDomeGridView& horizonGrid() const { return *grid_; }
  const CameraDirectionArrowPainter* arrowPainter() const;
  const CameraFieldOfViewPainter* fanPainter() const;
  CameraFanOverlay& cameraFan() const { return *fan_; }
  const CameraSceneLinePainter* linePainter() const { return line_.get(); }
  const SightLineReprojection& reprojection() const { return *reprojection_; }

 private:
  // The line from the pins' current screen points (a dragged pin's from the drag).
  void updateCameraSceneLine();
  void rebuildCameraSceneLine(std::optional<QPointF> cameraPin, std::optional<QPointF> scenePin);
  void clearCameraSceneLine();
  // Recomputes the terrain-clearance colours of the line when the pins or
  // their heights changed (key of sightLineKey); a newer refresh or the
  // layer's end drops an answer still under way.
  QCoro::Task<> refreshSightLineColours();

  MapOverlayStack& stack_;
  SkyLayerMap map_;
  QWidget* eventArea_;
  const QWidget* owner_;
  std::unique_ptr<HorizonDomeGridView> grid_;
  std::unique_ptr<EphemerisDomeOverlay> dome_;
  std::unique_ptr<CameraFanOverlay> fan_;
  std::shared_ptr<const CameraSceneLinePainter> line_;
  // The pins' points from the view itself, where the camera cannot place them.
  std::unique_ptr<SightLineReprojection> reprojection_;
  std::optional<std::vector<QColor>> colours_;
  std::optional<std::string> colourKey_;
  std::uint64_t colourGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
