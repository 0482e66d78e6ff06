#pragma once

#include <QPointF>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"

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
// every engine draws), or among the host's invisible layer hosts.
enum class MapLayerPlace { overlayStack, mapHost, layerHost };

// What a layer is built with.
struct MapLayerContext {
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
