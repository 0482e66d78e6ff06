#pragma once

#include <QPointF>
#include <QSize>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "platform/ui/theme.h"

class QEvent;
class QObject;
class QWidget;

namespace orvane::map {

class HomeMapController;
class MapOverlayStack;

// What the layers need of the map view they draw over.
struct SkyLayerMap {
  // The view position of a WGS-84 point; none before the map is ready.
  std::function<std::optional<QPointF>(const common::GeoPoint&)> screenOf;
  // The map camera's bearing and tilt, degrees.
  std::function<double()> bearing;
  std::function<double()> tilt;
  // The widget whose size, pixel ratio, messages and text scale apply.
  const QWidget* view = nullptr;
  // The widget that receives the map's pointer events (the camera fan takes its
  // drags there); none when the owner hands the drags to the layers itself, as
  // the home map host does for whichever engine widget gets the pointer.
  QWidget* pointerSource = nullptr;
};

// Where a registered layer lives: on the overlay stack of every map that has
// one, once with each home map host (it writes into the controller, which
// every engine draws), among the home page map's layer hosts (invisible
// hosts and the views over its engine, map/state/home_map_views.h), or once for
// the run on the process's controller, made after the application's first
// frame (startLayerAfterFirstFrame) whether or not a map shows.
enum class MapLayerPlace { overlayStack, mapHost, layerHost, afterFirstFrame };

// The map's camera as one snapshot saw it.
struct MapLayerCamera {
  // None before the map is ready.
  std::optional<common::GeoPoint> target;
  double zoom = 0;
  // Degrees.
  double bearing = 0;
  double tilt = 0;
};

// Everything a layer draws from, taken by the map at one moment and handed to
// every layer on each change (MapLayer::follow). A layer prepares what it
// draws from the last snapshot it was handed and paints that alone: while
// painting it reads none of the planning context, the pins or the map
// controller, so a frame never mixes two moments.
struct MapLayerContext {
  MapLayerCamera camera{};
  // The overlay area, in device-independent pixels, and its pixel ratio.
  QSize viewport{};
  double pixelRatio = 1;
  // The view position of a WGS-84 point for this camera and viewport; none
  // for a point off the projection or before the map is ready.
  std::function<std::optional<QPointF>(const common::GeoPoint&)> screenOf{};
  base::DateTime planningTime{};
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
  // The layer's own switch (its registration's toggle); on for a layer without one.
  bool on = true;
  platform::ui::ThemeColors theme{};
};

// What a layer is built with.
struct MapLayerSetup {
  // The stack it paints on; null for the places other than overlayStack.
  MapOverlayStack* stack = nullptr;
  SkyLayerMap map{};
  HomeMapController& controller;
  // The widget whose descendants' pointer events the owner hands to the
  // layers (takeMapEvent); none where the layers take the pointer from
  // `map.pointerSource` themselves.
  QWidget* eventArea = nullptr;
  // The map widget that builds the layers: layer hosts are its children, and
  // the pointer events count only while it shows.
  QWidget* owner = nullptr;
};

// One layer of the home map: it keeps a snapshot computed from its inputs
// (map camera, sky state, switches, data) and paints it onto the overlay
// stack, or writes it into the controller for the engines to draw. Layers are
// registered once (map_layer_registry.h); every map builds its own. UI thread.
class MapLayer {
 public:
  virtual ~MapLayer() = default;

  // The map's camera or size changed. Layers that follow the camera at once
  // recompute and repaint here; layers that wait for the map to settle
  // listen to the controller themselves and keep this.
  virtual void update() {}
  // The map's snapshot after any change of its camera, viewport, planning
  // time, pins, theme or this layer's switch. A layer that draws from the
  // snapshot keeps it and repaints from it; heavy preparation goes to a
  // worker and a newer snapshot drops an older answer.
  virtual void follow(const MapLayerContext& context) { (void)context; }
  // A pointer or key event of a widget inside the owner's event area: true
  // when the layer took it.
  virtual bool takeMapEvent(QObject* watched, QEvent* event) {
    (void)watched, (void)event;
    return false;
  }
  // The map went away: an interaction in progress ends where it began.
  virtual void cancelInteraction() {}
};

}  // namespace orvane::map
