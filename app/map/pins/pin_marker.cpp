#include "map/pins/pin_marker.h"

#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_items.h"
#include "map/state/pin_bitmaps.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {
namespace {

constexpr double kPinWidth = 48;
constexpr double kPinHeight = 56;
// The foot disc's centre, as a share of the height.
constexpr double kFootAnchorY = 44.0 / 56.0;

}  // namespace

void refreshPinMarker(HomeMapPinKind kind) {
  const std::optional<common::GeoPoint> point = pinLocationNotifier(kind).value();
  if (!point) {
    homeMapItems().removeMarker(pinMarkerId(kind));
    return;
  }
  const bool selected = selectedPin().value() == kind;
  MapMarker marker{.id = pinMarkerId(kind),
                   .position = *point,
                   .title = kind == HomeMapPinKind::camera ? "Camera" : "Scene"};
  const map::PinBitmaps& bitmaps = map::pinBitmaps();
  marker.width = kPinWidth;
  marker.height = kPinHeight;
  if (const auto found = bitmaps.pinDrawnBitmaps.find({kind, selected}); found != bitmaps.pinDrawnBitmaps.end()) {
    marker.bitmap = found->second.toStdString();
    marker.pixelRatio = bitmaps.pinPixelRatio.value_or(1);
    marker.anchorY = kFootAnchorY;
  } else {
    // The engine's default marker stands on its tip.
    marker.anchorY = 1.0;
  }
  marker.draggable = true;
  // The move is measured from where the drag began: a map may show the pin
  // at the finger while it is dragged.
  marker.onDragEnd = [kind, from = *point](common::GeoPoint dropped) {
    placeHomeMapPin(kind, dropped, {.checkRooftop = true, .previousPoint = from});
  };
  marker.onTap = [kind] { togglePinSelection(kind); };
  marker.drawingOrder = kind == HomeMapPinKind::camera ? 1000 : 1001;
  marker.hue = pinMarkerHue(kind);
  homeMapItems().putMarker(std::move(marker));
}

void startPinMarkers() {
  static bool started = false;
  if (started) return;
  started = true;
  // The notifier lives for the process, so the registration is never removed.
  selectedPin()
      .addListener([] {
        refreshPinMarker(HomeMapPinKind::camera);
        refreshPinMarker(HomeMapPinKind::scene);
      })
      .release();
}

}  // namespace orvane::map
