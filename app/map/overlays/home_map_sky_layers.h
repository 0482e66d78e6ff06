#pragma once

#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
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

// What the sky layers need of the map view they draw over.
struct SkyLayerMap {
  // The view position of a WGS-84 point; none before the map is ready.
  std::function<std::optional<QPointF>(const common::GeoPoint&)> screenOf;
  // The map camera's bearing and tilt, degrees.
  std::function<double()> bearing;
  std::function<double()> tilt;
  // The widget whose size, pixel ratio, messages and text scale apply.
  const QWidget* view = nullptr;
  // The widget that receives the map's pointer events (the camera fan takes its
  // drags there); none when the owner hands the drags to the fan itself, as the
  // home map host does for whichever engine widget gets the pointer.
  QWidget* pointerSource = nullptr;
};

// The home map's layers around the pins, on the map's overlay stack, bottom
// to top: the line between the camera pin and the scene pin, the horizon
// dome grid, the sky dome (EphemerisDomeOverlay) and the camera pin's fan
// or direction (CameraFanOverlay). They rebuild
// their painters whenever the map moves (rebuild) or a sky input changes, and
// repaint only when a painter draws something new. UI thread.
class HomeMapSkyLayers {
 public:
  static constexpr const char* kPinSkyLayer = "pin_sky_overlay";
  // Painted by the camera fan overlay.
  static constexpr const char* kCameraDirectionLayer = "home_map_camera_direction";
  static constexpr const char* kCameraSceneLineLayer = "home_map_camera_scene_line";

  HomeMapSkyLayers(MapOverlayStack& stack, SkyLayerMap map);
  ~HomeMapSkyLayers();
  HomeMapSkyLayers(const HomeMapSkyLayers&) = delete;
  HomeMapSkyLayers& operator=(const HomeMapSkyLayers&) = delete;

  // Rebuilds every layer from the current map camera and sky state.
  void rebuild();

  const PinSkyOverlayPainter* pinSkyPainter() const;
  EphemerisDomeOverlay& dome() const { return *dome_; }
  const HorizonDomeGridView& horizonGrid() const { return *grid_; }
  const CameraDirectionArrowPainter* arrowPainter() const;
  const CameraFieldOfViewPainter* fanPainter() const;
  CameraFanOverlay& cameraFan() const { return *fan_; }
  const CameraSceneLinePainter* linePainter() const { return line_.get(); }

 private:
  void rebuildCameraSceneLine(std::optional<QPointF> cameraPin, std::optional<QPointF> scenePin);

  MapOverlayStack& stack_;
  SkyLayerMap map_;
  std::unique_ptr<HorizonDomeGridView> grid_;
  std::unique_ptr<EphemerisDomeOverlay> dome_;
  std::unique_ptr<CameraFanOverlay> fan_;
  std::shared_ptr<const CameraSceneLinePainter> line_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
