/*
 * Converts between points on the earth and pixel offsets in the home map view, and uses both
 * directions to bring a covered point back into sight. keepPointInView finds the point's offset,
 * asks keepPointVisible for a new centre, and turns that centre back into a point for the camera.
 */
#include "planning/ephemeris/map_view_offsets.h"

#include <cmath>
#include <numbers>

#include "map/overlays/controller/core/camera_projection.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_obstructions.h"
#include "planning/ephemeris/core/ephemeris_panel_rules.h"
#include "planning/ephemeris/ports.h"

namespace orvane::planning {

std::optional<MapViewSize> homeMapViewSize() {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (!hooks.mapViewSize) return std::nullopt;
  const std::optional<std::pair<double, double>> size = hooks.mapViewSize();
  if (!size) return std::nullopt;
  return MapViewSize{size->first, size->second};
}

std::optional<common::PlanePoint> screenOffsetOf(const common::GeoPoint& point, MapViewSize viewSize) {
  if (auto offset = map::homeMapCamera().projectLatLngOnCamera(point, viewSize.width, viewSize.height)) return offset;
  const map::MapEngineView* view = map::homeMapCamera().attachedMapView();
  if (!view) return std::nullopt;
  return view->viewOffsetOf(point);
}

std::optional<common::GeoPoint> pointAtViewOffset(common::PlanePoint offset, MapViewSize viewSize) {
  const map::MapEngineView* view = map::homeMapCamera().attachedMapView();
  if (!view || !std::isfinite(offset.x) || !std::isfinite(offset.y)) return std::nullopt;
  const std::optional<common::GeoPoint> target = view->cameraTarget();
  const std::optional<double> zoom = view->cameraZoom();
  const auto orientation = map::homeMapCamera().cameraOrientation().value();
  // The inverse below has no perspective term, so it holds only for a camera that is practically
  // flat.
  if (!target || !zoom || std::abs(orientation.tilt) >= 0.001) return std::nullopt;
  // The inverse of projectOnCamera for a flat camera: undo the bearing, then
  // the Web Mercator world pixel.
  const double size = map::worldSizeAtZoom(*zoom);
  // Offsets are now counted from the middle of the view, where the camera target lies.
  const double rx = offset.x - viewSize.width / 2;
  const double ry = offset.y - viewSize.height / 2;
  const double b = orientation.bearing * std::numbers::pi / 180;
  // With a bearing of 90 degrees, 10 pixels to the right become dx 0 and dy 10, which is south, as
  // world y grows downwards.
  const double dx = std::cos(b) * rx - std::sin(b) * ry;
  const double dy = std::sin(b) * rx + std::cos(b) * ry;
  const common::PlanePoint centre = common::worldPixelOf(*target, size);
  const double x = centre.x + dx;
  const double y = centre.y + dy;
  double longitude = x / size * 360 - 180;
  // Brings a longitude past the date line back into −180 to 180: 190 becomes −170.
  longitude = std::remainder(longitude, 360.0);
  // Inverse Mercator: at y = size / 2 the argument is 0, which gives the equator.
  const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y / size))) * 180 / std::numbers::pi;
  return common::GeoPoint{latitude, longitude};
}

double coveredMapHeight() { return map::homeMapObstructions().bottomInset().value(); }

void keepPointInView(const common::GeoPoint& point, std::optional<MapViewSize> viewSize,
                     std::optional<common::GeoPoint> cameraPin) {
  const double covered = coveredMapHeight();
  // An offset exists only when the view size does, so the size can be dereferenced once the check
  // below has passed.
  const std::optional<common::PlanePoint> offset = viewSize ? screenOffsetOf(point, *viewSize) : std::nullopt;
  if (!offset) {
    map::homeMapCamera().moveCamera({.target = point, .animate = true});
    return;
  }
  std::optional<common::PlanePoint> anchor;
  if (cameraPin) {
    if (const std::optional<common::PlanePoint> pin = screenOffsetOf(*cameraPin, *viewSize)) anchor = *pin;
  }
  const std::optional<common::PlanePoint> centre =
      keepPointVisible(*offset, viewSize->width, viewSize->height, covered, anchor);
  // No new centre means the map stays where it is.
  if (!centre) return;
  // With a tilted camera the centre has no inverse, so the map moves to the point itself.
  const common::GeoPoint target = pointAtViewOffset(*centre, *viewSize).value_or(point);
  map::homeMapCamera().moveCamera({.target = target, .animate = true});
}

}  // namespace orvane::planning
