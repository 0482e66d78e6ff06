#pragma once

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::common::inline geo {

// A snapshot of the home map's camera and view, as the map controller sees it.
struct MapViewSnapshot {
  std::optional<GeoPoint> centre;  // none while no map view is attached
  std::optional<double> zoom;
  double width = 0;                // logical pixels
  double height = 0;
  double bottomInset = 0;          // pixels of the map covered by a sheet
  double bearingDegrees = 0;       // map rotation
  double tiltDegrees = 0;
  // The engine's own projection of a point onto the screen, where the engine
  // offers one; none or an empty answer falls back to the camera arithmetic.
  std::function<std::optional<PlanePoint>(const GeoPoint&)> engineProjection;
};

// Alert colour of an off-screen pin button.
enum class HomeMapPinAlert { none, farAway, outsideView };

// Haversine distance in millimetres on the 12,742 km-diameter sphere.
double greatCircleDistanceMm(const GeoPoint& a, const GeoPoint& b);

// Places an offset from the map centre (world pixels, already rotated by the
// map bearing) on the screen of a view `width` x `height` with a tilt (degrees);
// none when the point lies behind the tilted horizon.
std::optional<PlanePoint> offsetToScreenWithTilt(PlanePoint offset, double width, double height, double tiltDegrees);

// The screen point of `point` by camera arithmetic: offset from the centre the
// short way round the world, rotated by the bearing, placed with the tilt.
// None without centre or zoom, or behind the horizon.
std::optional<PlanePoint> cameraScreenPoint(const MapViewSnapshot& view, const GeoPoint& point);

// True when `point` lies in the visible part of the map (the view less the
// bottom inset; left and top inclusive). Every point counts as visible while
// the centre or zoom is not available.
bool isPointVisibleOnMap(const MapViewSnapshot& view, const GeoPoint& point);

// What pinAlertFor needs besides the view.
struct PinAlertContext {
  std::optional<GeoPoint> cameraPin;
  std::optional<GeoPoint> scenePin;
  // Radius of the visible map at the centre, millimetres (none counts as 0).
  std::optional<double> visibleRadiusMm;
};

// Alert of a pin at `point`: none for no point or a visible one; otherwise
// farAway when the nearest of the map centre and the camera and scene pins is
// farther than max(3 x visible radius, 400 km), else outsideView.
HomeMapPinAlert pinAlertFor(const MapViewSnapshot& view, const std::optional<GeoPoint>& point,
                            const PinAlertContext& pins);

// How far along a bearing the ray's far point is taken (metres).
inline constexpr double kBearingRayFarDistanceMetres = 400000.0;

// The far point of a bearing ray from `origin` (destinationPoint 400 km along `bearingDegrees`).
GeoPoint bearingRayFarPoint(const GeoPoint& origin, double bearingDegrees);

// The screen end of a bearing ray: from `originScreen` along the bearing's screen
// direction (bearing less the map bearing), as long as the distance to the far
// point's screen position `farScreen`.
PlanePoint bearingRayScreenPoint(PlanePoint originScreen, double bearingDegrees, double mapBearingDegrees,
                                 PlanePoint farScreen);

}  // namespace orvane::common::geo
