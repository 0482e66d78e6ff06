#include "common/geo/map_view_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline geo {

double greatCircleDistanceMm(const GeoPoint& a, const GeoPoint& b) {
  return haversineDistance(a.latitude, a.longitude, b.latitude, b.longitude, kSphereDiameterMetres) * 1000.0;
}

std::optional<PlanePoint> offsetToScreenWithTilt(PlanePoint offset, double width, double height, double tiltDegrees) {
  if (std::fabs(tiltDegrees) < 0.001) return PlanePoint{width / 2 + offset.x, height / 2 + offset.y};
  const double tilt = base::toRadians(tiltDegrees);
  // Focal length of the tilted view: half the height over tan of half the vertical field of view.
  const double f = (height / 2) / std::tan(0.3217505543966422);
  const double s = f - std::sin(tilt) * offset.y;
  if (s <= 0.001 * f) return std::nullopt;
  return PlanePoint{width / 2 + offset.x * f / s, height / 2 + offset.y * std::cos(tilt) * f / s};
}

std::optional<PlanePoint> cameraScreenPoint(const MapViewSnapshot& view, const GeoPoint& point) {
  if (!view.centre || !view.zoom) return std::nullopt;
  const double world = 256.0 * std::exp2(*view.zoom);
  const PlanePoint p = webMercatorFraction(point);
  const PlanePoint c = webMercatorFraction(*view.centre);
  double dx = (p.x - c.x) * world;
  // The short way round the world.
  if (dx > world / 2) dx -= world;
  if (dx < -world / 2) dx += world;
  const double dy = (p.y - c.y) * world;
  const double rho = base::toRadians(view.bearingDegrees);
  const PlanePoint rotated{std::cos(rho) * dx + std::sin(rho) * dy, -std::sin(rho) * dx + std::cos(rho) * dy};
  return offsetToScreenWithTilt(rotated, view.width, view.height, view.tiltDegrees);
}

bool isPointVisibleOnMap(const MapViewSnapshot& view, const GeoPoint& point) {
  if (!view.centre || !view.zoom) return true;
  const double visibleHeight = std::clamp(view.height - view.bottomInset, 0.0, std::max(view.height, 0.0));
  std::optional<PlanePoint> screen;
  if (view.engineProjection) screen = view.engineProjection(point);
  if (!screen) screen = cameraScreenPoint(view, point);
  if (!screen) return false;
  return screen->x >= 0 && screen->x < view.width && screen->y >= 0 && screen->y < visibleHeight;
}

HomeMapPinAlert pinAlertFor(const MapViewSnapshot& view, const std::optional<GeoPoint>& point,
                            const PinAlertContext& pins) {
  if (!point || isPointVisibleOnMap(view, *point)) return HomeMapPinAlert::none;
  if (!view.centre) return HomeMapPinAlert::outsideView;
  double nearest = greatCircleDistanceMm(*point, *view.centre);
  for (const auto& pin : {pins.cameraPin, pins.scenePin}) {
    if (pin) nearest = std::min(nearest, greatCircleDistanceMm(*point, *pin));
  }
  const double threshold = std::max(3 * pins.visibleRadiusMm.value_or(0.0), 4e8);
  return nearest > threshold || std::isnan(nearest) ? HomeMapPinAlert::farAway : HomeMapPinAlert::outsideView;
}

GeoPoint bearingRayFarPoint(const GeoPoint& origin, double bearingDegrees) {
  return destinationPoint(origin, kBearingRayFarDistanceMetres, bearingDegrees);
}

PlanePoint bearingRayScreenPoint(PlanePoint originScreen, double bearingDegrees, double mapBearingDegrees,
                                 PlanePoint farScreen) {
  const double angle = base::toRadians(bearingDegrees - mapBearingDegrees);
  const double ux = std::sin(angle), uy = -std::cos(angle);
  const double unitLength = std::hypot(ux, uy);
  if (unitLength == 0) return originScreen;
  const double length = std::hypot(farScreen.x - originScreen.x, farScreen.y - originScreen.y);
  return {originScreen.x + ux / unitLength * length, originScreen.y + uy / unitLength * length};
}

}  // namespace orvane::common::geo
