/*
 * Projects one far point on the bearing through the attached map view and hands its screen
 * position, with both bearings, to the map geometry that places the ray's point.
 */
#include "common/markers/map_bearing_ray.h"

#include "common/geo/map_view_geometry.h"

namespace orvane::common::inline markers {

QCoro::Task<std::optional<PlanePoint>> screenPointAlongBearing(GeoPoint origin, PlanePoint originScreen,
                                                               double bearingDegrees, double mapBearingDegrees,
                                                               ScreenPointQuery screenPointForLatLng) {
  // Calling an empty std::function would throw, so it is tested first.
  if (!screenPointForLatLng) co_return std::nullopt;
  const std::optional<PlanePoint> farScreen = co_await screenPointForLatLng(bearingRayFarPoint(origin, bearingDegrees));
  if (!farScreen) co_return std::nullopt;
  co_return bearingRayScreenPoint(originScreen, bearingDegrees, mapBearingDegrees, *farScreen);
}

}  // namespace orvane::common::markers
