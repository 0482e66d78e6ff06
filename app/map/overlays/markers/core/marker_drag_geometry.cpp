/*
 * Holds the calculations behind moving markers: distances and bearings on a sphere, the quick zoom
 * about a marker, snapping, and the split of an external move between marker and map. The
 * functions keep no state, so the caller carries the QuickZoomGeometry made at the start into each
 * quickZoomCamera call. The sphere functions take and return degrees and metres and use radians
 * inside. Snapping and the view tests pass over points that are absent or not finite.
 */
#include "map/overlays/markers/core/marker_drag_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kEarthRadius = 6'371'009.0;
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kQuickZoomDeadZone = 5;
constexpr double kQuickZoomMin = 3;
constexpr double kQuickZoomMax = 21;
constexpr double kSafeSide = 52;
constexpr double kSafeTop = 96;
constexpr double kSafeBottomMinimum = 156;

bool finite(common::PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

double sphereDistance(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double lat1 = a.latitude * kRad;
  const double lat2 = b.latitude * kRad;
  const double dLat = lat2 - lat1;
  const double dLng = (b.longitude - a.longitude) * kRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // For opposite points rounding can lift h slightly above 1, where asin would return NaN.
  return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

double sphereInitialBearing(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double lat1 = a.latitude * kRad;
  const double lat2 = b.latitude * kRad;
  const double dLng = (b.longitude - a.longitude) * kRad;
  const double y = std::sin(dLng) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLng);
  // atan2 keeps the quadrant: the result runs from -180 to 180, with 0 for north and 90 for east.
  return std::atan2(y, x) / kRad;
}

common::GeoPoint sphereDestination(const common::GeoPoint& from, double distanceMetres, double bearingDegrees) {
  const double lat1 = from.latitude * kRad;
  const double lng1 = from.longitude * kRad;
  const double b = bearingDegrees * kRad;
  const double d = distanceMetres / kEarthRadius;
  const double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b));
  // The sum is not wrapped: one degree east of 179.5 on the equator comes out as 180.5.
  const double lng2 =
      lng1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * std::sin(lat2));
  return {lat2 / kRad, lng2 / kRad};
}

std::optional<std::string> userMarkerIdOf(std::string_view markerId) {
  // The prefix alone yields an empty id, not none.
  if (!markerId.starts_with("um_")) return std::nullopt;
  return std::string(markerId.substr(3));
}

// Taken once, so that each later step is computed from the same start and rounding errors do not
// add up.
QuickZoomGeometry makeQuickZoomGeometry(double startZoom, const common::GeoPoint& markerPosition,
                                        const common::GeoPoint& cameraTarget) {
  return {startZoom, markerPosition, sphereDistance(markerPosition, cameraTarget),
          sphereInitialBearing(markerPosition, cameraTarget)};
}

std::optional<QuickZoomCamera> quickZoomCamera(const QuickZoomGeometry& zoom, double accumulated, double viewHeight) {
  if (!std::isfinite(accumulated) || std::abs(accumulated) <= kQuickZoomDeadZone) return std::nullopt;
  const double h = viewHeight > 0 ? viewHeight : kFallbackLayerHeight;
  // Taking the dead zone off lets the zoom begin at its start value instead of jumping: 105 pixels
  // down in a view 1200 high count as 100, and 100 x 12 / 1200 zooms out one level.
  const double e = accumulated > 0 ? accumulated - kQuickZoomDeadZone : accumulated + kQuickZoomDeadZone;
  const double z = std::clamp(zoom.startZoom - e * 12 / h, kQuickZoomMin, kQuickZoomMax);
  // The target's distance from the marker scales with the ground size of a pixel.
  const double f = std::exp2(z - zoom.startZoom);
  return QuickZoomCamera{z, sphereDestination(zoom.markerPosition, zoom.distance / f, zoom.bearing)};
}

std::optional<SnapCandidate> nearestSnapCandidate(const std::vector<SnapCandidate>& candidates,
                                                  common::PlanePoint pointer, double threshold) {
  const SnapCandidate* best = nullptr;
  double bestDistance = 0;
  for (const auto& candidate : candidates) {
    if (!candidate.screenPoint || !finite(*candidate.screenPoint)) continue;
    const double d = std::hypot(candidate.screenPoint->x - pointer.x, candidate.screenPoint->y - pointer.y);
    if (!best || d < bestDistance) {
      best = &candidate;
      bestDistance = d;
    }
  }
  // A candidate exactly at the threshold still counts.
  if (!best || bestDistance > threshold) return std::nullopt;
  return *best;
}

MarkerScreenBox externalDragSafeRect(double width, double height, double bottomObstruction) {
  // With a height of 800, an obstruction of 300 puts the bottom at 448. One of 600 would put it at
  // 148, under the minimum of 156, so the bottom becomes 748.
  double bottom = height - bottomObstruction - kSafeSide;
  if (bottom < kSafeBottomMinimum) bottom = height - kSafeSide;
  return {kSafeSide, kSafeTop, width - kSafeSide, bottom};
}

bool markerOverlapsView(const MapMarker& marker, const std::optional<common::PlanePoint>& point, double width,
                        double height) {
  if (!point || !finite(*point)) return false;
  const MarkerScreenBox box = markerBox(marker, *point);
  // Strict comparisons: a box that only touches an edge does not overlap.
  return box.right > 0 && width > box.left && box.bottom > 0 && height > box.top;
}

bool pointInView(const std::optional<common::PlanePoint>& point, double width, double height) {
  if (!point || !finite(*point)) return false;
  return point->x >= 0 && point->x < width && point->y >= 0 && point->y < height;
}

ExternalDragStep externalDragStep(const MapMarker& marker, common::PlanePoint pointerPoint, common::PlanePoint aimed,
                                  const MarkerScreenBox& safe, double width, double height) {
  // This tests the pointer, not the aimed point, which can lie elsewhere.
  const bool pointerInside = pointerPoint.x >= safe.left && pointerPoint.x < safe.right &&
                             pointerPoint.y >= safe.top && pointerPoint.y < safe.bottom;
  common::PlanePoint point = aimed;
  if (pointerInside || !markerOverlapsView(marker, aimed, width, height)) {
    // std::clamp needs a lower bound no greater than the upper one. In a layer narrower than 104
    // the safe right edge falls left of the left one, and std::max then pins the marker to the
    // left edge.
    point = {std::clamp(aimed.x, safe.left, std::max(safe.left, safe.right)),
             std::clamp(aimed.y, safe.top, std::max(safe.top, safe.bottom))};
  }
  // Aiming at x = 30 with a safe left edge of 52 holds the marker at 52 and leaves a pan of -22.
  return {point, {aimed.x - point.x, aimed.y - point.y}};
}

}  // namespace orvane::map
